/*
 * Opens the tutorial popup on its own, without the main layer, and reads its three page sets as a
 * player would. The left and right buttons change the page number, and the picture and the visible
 * buttons follow from it. The close button appears on the last page, and a tap on it runs the
 * close listener and takes the popup out of its scene.
 */
#include "MenusTestBase.h"

#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "toolkit/ManualPop.h"

#include <cstdio>
#include <string>
#include <vector>

using earclean_test::MenusTestBase;

class ManualPopTest : public MenusTestBase {
protected:
    /// The tutorial of page set `n`, opened in a scene of its own.
    ManualPop* openPopup(int n) {
        // init() takes the number of the page set and has to come before the popup is shown. The
        // listener is added before the opening starts, so a close cannot be missed. The 0.5 s let
        // the opening animation end, as positions and taps are checked afterwards.
        ManualPop* popup = ManualPop::create();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup->init(n));
        popup->addCloseEventListener([this](QxBasePopup*) { ++closed_; });
        scene_ = show(popup, 170, 22);
        popup->startShowPopup();
        runSeconds(0.5);
        return popup;
    }

    static mk::Node* widget(ManualPop* popup, int tag) { return popup->getPopup()->getChildByTag(tag); }
    static bool shown(mk::Node* node) { return node && node->isVisible(); }

    /// Page `page` of the set on show, with its buttons as a reader of that page expects them.
    void expectPage(ManualPop* popup, int set, int page, int count) {
        char name[32];
        std::snprintf(name, sizeof name, "tutorial%02d%02d.png", set, page);
        SCOPED_TRACE(name);
        EXPECT_EQ(popup->getPageNo(), page);
        EXPECT_TRUE(showsImage(static_cast<mk::Sprite*>(widget(popup, ManualPop::TAG_PAGE)), name));
        EXPECT_EQ(shown(popup->getCloseButton()), page == count);
        EXPECT_EQ(shown(widget(popup, ManualPop::TAG_LEFT)), page > 1);
        EXPECT_EQ(shown(widget(popup, ManualPop::TAG_RIGHT)), page < count);
    }

    // Counts the close events, so a test can tell no close, one close and a repeated one apart.
    int closed_ = 0;
    mk::Scene* scene_ = nullptr;
};

TEST_F(ManualPopTest, APopupOfTheGuidePictureOverADarkBack) {
    ManualPop* popup = openPopup(1);
    EXPECT_EQ(popup->getModalType(), QxBasePopup::ModalType::MODAL);
    EXPECT_EQ(popup->getShowType(), QxBasePopup::ShowType::CENTER);
    auto* back = popup->getChildByTag<mk::LayerColor>(QxBasePopup::TAG_BACK_LAYER);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getColor(), (mk::Color3B{0, 0, 0}));
    EXPECT_EQ(back->getOpacity(), 150);
    EXPECT_TRUE(showsImage(static_cast<mk::Sprite*>(popup->getPopup()), "pop_guide.png"));

    mk::Node* page = widget(popup, ManualPop::TAG_PAGE);
    EXPECT_EQ(at(page), mk::Vec2(7, 112));
    // With the anchor at the corner, the position of the page is its lower left corner and not its
    // centre.
    EXPECT_EQ(page->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_EQ(page->getLocalZOrder(), 10);
    EXPECT_EQ(at(popup->getCloseButton()), mk::Vec2(275, 56.5f));
    EXPECT_EQ(popup->getCloseButton()->getShownFrame(),
              mk::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_close.png"));
    EXPECT_EQ(at(widget(popup, ManualPop::TAG_LEFT)), mk::Vec2(84.5f, 57));
    EXPECT_EQ(at(widget(popup, ManualPop::TAG_RIGHT)), mk::Vec2(421.5f, 57));
    EXPECT_EQ(widget(popup, ManualPop::TAG_LEFT)->getLocalZOrder(), 50);
    EXPECT_EQ(widget(popup, ManualPop::TAG_RIGHT)->getLocalZOrder(), 50);
    EXPECT_FALSE(logContains("missing content"));
}

// Sets 1 and 2 have three pages and set 3 has one, so the last case checks the close button on the
// opening page and skips the walk back.
TEST_F(ManualPopTest, EachPageSetIsReadPageByPageToTheCloseButtonOnItsLastPage) {
    struct Case {
        int set, count;
    };
    for (Case c : {Case{1, 3}, Case{2, 3}, Case{3, 1}}) {
        SCOPED_TRACE(c.set);
        ManualPop* popup = openPopup(c.set);
        EXPECT_EQ(popup->getManualNo(), c.set);
        EXPECT_EQ(popup->getPageCount(), c.count);
        expectPage(popup, c.set, 1, c.count);
        for (int page = 2; page <= c.count; ++page) {
            clearSounds();
            tapOn(widget(popup, ManualPop::TAG_RIGHT));
            EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
            expectPage(popup, c.set, page, c.count);
        }
        // Back one page and on again: the same page picture is swapped, not stacked.
        if (c.count > 1) {
            tapOn(widget(popup, ManualPop::TAG_LEFT));
            expectPage(popup, c.set, c.count - 1, c.count);
            tapOn(widget(popup, ManualPop::TAG_RIGHT));
            expectPage(popup, c.set, c.count, c.count);
            // A page added on top of the old one would look right to expectPage(), so the nodes
            // with the page tag are counted.
            int pages = 0;
            for (mk::Node* child : popup->getPopup()->getChildren()) {
                pages += child->getTag() == ManualPop::TAG_PAGE;
            }
            EXPECT_EQ(pages, 1);
        }
        EXPECT_EQ(closed_, 0);
        popup->closePopup();
    }
}

TEST_F(ManualPopTest, TheHiddenCloseButtonCannotBeTappedButTheShownOneClosesThePopup) {
    ManualPop* popup = openPopup(1);
    // The place is taken while the button is still hidden and is tapped twice: on page 1, where
    // nothing may happen, and on page 3, where it closes the popup. The same point with two
    // outcomes shows that visibility decides.
    mk::Vec2 close = centreOf(popup->getCloseButton());
    tap(close.x, close.y);
    runSeconds(0.5);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(popup->getPageNo(), 1);

    tapOn(widget(popup, ManualPop::TAG_RIGHT));
    tapOn(widget(popup, ManualPop::TAG_RIGHT));
    clearSounds();
    tap(close.x, close.y);
    runSeconds(0.3);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
    // 22 is the tag the popup was given in openPopup(), so it has left the scene and is not merely
    // hidden.
    EXPECT_EQ(scene_->getChildByTag(22), nullptr);
}
