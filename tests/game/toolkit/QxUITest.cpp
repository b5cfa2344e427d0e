/*
 * Checks the factory functions that build the game's buttons, sprites, labels and layers. Each
 * test creates a node through a factory and reads back its picture, position, size, colour or
 * font. Pictures are compared by pointer with the frame cache, so the sheets holding them must be
 * loaded before a test body runs. Several tests also search the log to confirm that no content was
 * reported missing.
 */
#include "toolkit/QxUI.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"
#include "toolkit/QxToggleButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class QxUITest : public mk_test::GameTest {
protected:
    void SetUp() override {
        mk_test::GameTest::SetUp();
        // The sheets of the screens that use the named buttons beyond the start-up ones.
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_config.plist");
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_success.plist");
    }

    // Looks up the expected picture in the same cache the buttons draw from, so a match means the
    // very same frame object and not just an equal one.
    static mk::SpriteFrame* frame(const std::string& name) {
        return mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
};

// One row of the table below: a label for failure messages, the factory to call and the frame name
// its button must show.
struct NamedButton {
    const char* name;
    // Only factories that take nothing but a position fit here. Those with more parameters have
    // tests of their own.
    mk::Button* (*create)(const mk::Vec2&);
    const char* picture;
};

// A new position-only factory is covered by adding a row. Its picture has to be in a sheet that
// the fixture has loaded, or the frame lookup in the test fails.
const NamedButton NAMED_BUTTONS[] = {
    {"MenugeFukidashi001", &QxUI::createButtonMenugeFukidashi001, "menuge_fukidashi01.png"},
    {"MenugeFukidashi002", &QxUI::createButtonMenugeFukidashi002, "menuge_fukidashi02.png"},
    {"MenugeFukidashi003", &QxUI::createButtonMenugeFukidashi003, "menuge_fukidashi03.png"},
    {"MenugeFukidashi005", &QxUI::createButtonMenugeFukidashi005, "menuge_fukidashi05.png"},
    {"MenuConfig", &QxUI::createButtonMenuConfig, "btn_menu001.png"},
    {"MenuListItem", &QxUI::createButtonMenuListItem, "btn_menu002.png"},
    {"MenuListMimige", &QxUI::createButtonMenuListMimige, "btn_menu003.png"},
    {"MenuReward", &QxUI::createButtonMenuReward, "btn_menu005.png"},
    {"OK002", &QxUI::createButtonOK002, "btn_ok.png"},
    {"ListBack", &QxUI::createButtonListBack, "btn_back02.png"},
    {"Right01", &QxUI::createButtonRight01, "btn_right01.png"},
    {"Left01", &QxUI::createButtonLeft01, "btn_left01.png"},
    {"Right02", &QxUI::createButtonRight02, "btn_right02.png"},
    {"Left02", &QxUI::createButtonLeft02, "btn_left02.png"},
    {"Back01", &QxUI::createButtonBack01, "btn_back01.png"},
    {"CureIcon", &QxUI::createButtonCureIcon, "menucure001.png"},
    {"UseItem", &QxUI::createButtonUseItem, "btn_useitem01.png"},
    {"NotUseItem", &QxUI::createButtonNotUseItem, "btn_useitem02.png"},
    {"BgmFukidasi", &QxUI::createButtonBgmFukidasi, "btn_bgmF.png"},
    {"VoiceFukidasi", &QxUI::createButtonVoiceFukidasi, "btn_voiceF.png"},
    {"VibeFukidasi", &QxUI::createButtonVibeFukidasi, "btn_vibeF.png"},
    {"Credit", &QxUI::createButtonCredit, "btn_credit.png"},
    {"Osusume", &QxUI::createButtonOsusume, "btn_osusume.png"},
    {"Official", &QxUI::createButtonOfficial, "btn_offical.png"},
    {"SnsTwitter", &QxUI::createButtonSnsTwitter, "btn_snsTwitter.png"},
    {"SnsFacebook", &QxUI::createButtonSnsFacebook, "btn_snsFB.png"},
    {"SnsLine", &QxUI::createButtonSnsLine, "btn_snsLINE.png"},
};

TEST_F(QxUITest, EveryNamedButtonShowsItsOneFrameAtItsPlace) {
    for (const NamedButton& named : NAMED_BUTTONS) {
        // Adds the row's name to any failure inside the loop, since all rows share the same
        // assertions.
        SCOPED_TRACE(named.name);
        mk::Button* button = named.create(mk::Vec2(123, 456));
        ASSERT_NE(button, nullptr);
        mk::SpriteFrame* picture = frame(named.picture);
        // Without this check, a missing frame could compare equal to a button that shows nothing,
        // and the row would pass.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(button->getShownFrame(), picture);
        EXPECT_EQ(button->getPosition(), mk::Vec2(123, 456));
        EXPECT_EQ(button->getContentSize(), picture->getOriginalSize());
        // Without pressed or disabled pictures the normal one stays on show.
        button->setHighlighted(true);
        EXPECT_EQ(button->getShownFrame(), picture);
    }
    // Read once after the loop, so a missing picture in any row fails the test.
    EXPECT_FALSE(logContains("missing content"));
}

TEST_F(QxUITest, ClosePopupButtonShowsItsPressedPictureWhenDisabled) {
    // Two pictures are passed for three button states; the second one has to serve the disabled
    // state as well.
    mk::Button* close =
        QxUI::createButtonClosePopup(mk::Vec2(10, 20), "btn_WDMsgbox00101.png", "btn_WDMsgbox00102.png");
    EXPECT_EQ(close->getShownFrame(), frame("btn_WDMsgbox00101.png"));
    close->setEnabled(false);
    EXPECT_EQ(close->getShownFrame(), frame("btn_WDMsgbox00102.png"));
}

TEST_F(QxUITest, ButtonWithTextSetsOnlyTheTitleItIsGiven) {
    // The empty strings stand for the pressed and disabled pictures, which this button does
    // without.
    mk::Button* titled =
        QxUI::createButtonPlistWithText(mk::Vec2(0, 0), "btn_WDMsgbox00101.png", "", "", "はい",
                                        "Helvetica Bold", 30, mk::Color3B{0, 102, 255});
    // Stops here if no label was made, before the title's properties are read.
    ASSERT_NE(titled->getTitleLabel(), nullptr);
    EXPECT_EQ(titled->getTitleText(), "はい");
    EXPECT_EQ(titled->getTitleFontName(), "Helvetica Bold");
    EXPECT_FLOAT_EQ(titled->getTitleFontSize(), 30);
    EXPECT_EQ(titled->getTitleColor(), (mk::Color3B{0, 102, 255}));

    // An empty title with an empty font name must still give a usable button whose title reads as
    // empty.
    mk::Button* plain =
        QxUI::createButtonWithText(mk::Vec2(0, 0), mk::TextureResType::PLIST, "btn_WDMsgbox00101.png", "", "",
                                   "", "", 20, mk::Color3B::BLACK);
    EXPECT_EQ(plain->getTitleText(), "");
}

TEST_F(QxUITest, SpriteTakesACachedFrameElseAnImageFile) {
    // Writes a 30 by 20 image under a name used as a plain file, so the second sprite has to take
    // the fallback path.
    writeImage("mimi_test.png", 30, 20);
    // The two sprites get different positions and anchors, so swapped or ignored arguments show
    // up.
    mk::Sprite* fromFrame = QxUI::createSprite("btn_WDMsgbox00101.png", mk::Vec2(5, 6), mk::Vec2(0, 1));
    mk::Sprite* fromFile = QxUI::createSprite("mimi_test.png", mk::Vec2(7, 8), mk::Vec2(1, 0));

    EXPECT_EQ(fromFrame->getSpriteFrame(), frame("btn_WDMsgbox00101.png"));
    EXPECT_EQ(fromFrame->getPosition(), mk::Vec2(5, 6));
    EXPECT_EQ(fromFrame->getAnchorPoint(), mk::Vec2(0, 1));
    // The size matches the image written above, which shows that the file was really loaded.
    EXPECT_EQ(fromFile->getContentSize(), mk::Size(30, 20));
    EXPECT_EQ(fromFile->getAnchorPoint(), mk::Vec2(1, 0));
    // Falling back from the frame cache to a file is normal and must not be logged as missing
    // content.
    EXPECT_FALSE(logContains("missing content"));
}

TEST_F(QxUITest, LabelUsesAFontFileWhenOneExistsElseTheSystemFontOfThatName) {
    // The size fixes the width at 300 and leaves the height at 0, so only the width is checked
    // below.
    mk::Label* file = QxUI::createLabel("みみ", mk::Vec2(100, 200), 35, "pomelle.ttf", mk::Color3B{255, 0, 0},
                                        mk::Vec2(0.5f, 0), mk::Size(300, 0), mk::TextHAlignment::CENTER,
                                        mk::TextVAlignment::TOP);
    // This name matches no font file, so it has to be taken as a system font name.
    mk::Label* system =
        QxUI::createLabel("OK", mk::Vec2(1, 2), 26, "Helvetica", mk::Color3B::BLACK, mk::Vec2(0.5f, 0.5f),
                          mk::Size(), mk::TextHAlignment::LEFT, mk::TextVAlignment::TOP);

    EXPECT_FALSE(file->isSystemFont());
    EXPECT_EQ(file->getFontName(), "pomelle.ttf");
    // The colour passed in has no alpha; the label's text colour comes back fully opaque.
    EXPECT_EQ(file->getTextColor(), (mk::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(file->getPosition(), mk::Vec2(100, 200));
    EXPECT_EQ(file->getAnchorPoint(), mk::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(file->getContentSize().width, 300);
    EXPECT_EQ(file->getHorizontalAlignment(), mk::TextHAlignment::CENTER);
    EXPECT_TRUE(system->isSystemFont());
    EXPECT_EQ(system->getFontName(), "Helvetica");
    // The height depends on the font in use, so the test only asks that the text was laid out at
    // all.
    EXPECT_GT(system->getContentSize().height, 0);
}

TEST_F(QxUITest, FullColourLayerCoversTheVisibleArea) {
    // The frame's shape differs from the design's on purpose. Holding the width at 640 scales by
    // 800 / 640 = 1.25, so 1280 / 1.25 = 1024 units of height are visible, not 1136. A layer sized
    // from the design figures would not match.
    mk::Director::getInstance()->setFrameSize(800, 1280);
    mk::Director::getInstance()->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::FIXED_WIDTH);
    mk::LayerColor* cover = QxUI::createColorLayerFull(mk::Color4B{0, 0, 0, 128});

    EXPECT_EQ(cover->getContentSize(), mk::Director::getInstance()->getVisibleSize());
    EXPECT_EQ(cover->getPosition(), mk::Vec2(0, 0));
    EXPECT_EQ(cover->getAnchorPoint(), mk::Vec2(0, 0));
    // The alpha of the colour passed in becomes the layer's opacity.
    EXPECT_EQ(cover->getOpacity(), 128);
}

TEST_F(QxUITest, SettingsToggleShowsOnAndOffPictures) {
    QxToggleButton* toggle = QxUI::createToggleButtonConfig(mk::Vec2(400, 300));
    mk::Button* button = toggle->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), mk::Vec2(400, 300));
    EXPECT_EQ(button->getShownFrame(), frame("btn_onoff01.png"));
    // Each call flips the state, so two calls must bring back the first picture.
    toggle->setOnOff();
    EXPECT_EQ(button->getShownFrame(), frame("btn_onoff02.png"));
    toggle->setOnOff();
    EXPECT_EQ(button->getShownFrame(), frame("btn_onoff01.png"));
}

} // namespace
