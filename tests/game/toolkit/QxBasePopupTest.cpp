/*
 * Follows a QxBasePopup from its hidden parts through opening and closing to its removal from the
 * scene, and checks whether it blocks touches below. The popup's end hooks, the close listener and
 * a touch listener on a node underneath all write into the one events_ list, so a test can compare
 * order as well as content. Tests that close a popup first let it finish opening, usually clear
 * the list, and then move time on with runSeconds.
 */
#include "toolkit/QxBasePopup.h"

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/ui/Button.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog that writes down its end hooks (and may keep itself on screen at the end of a close).
class RecordingPopup : public QxBasePopup {
public:
    // The list belongs to the fixture and must outlive the popup. It is set after
    // initWithModalType, so no hook may run during that call.
    static RecordingPopup* create(ModalType type, std::vector<std::string>* events) {
        auto* popup = new RecordingPopup();
        popup->initWithModalType(type);
        popup->events_ = events;
        popup->autorelease();
        return popup;
    }

    void endShowPopup() override { events_->push_back("endShowPopup"); }
    // The entry is written before the base version runs, so it is recorded whatever that version
    // does with the popup.
    void endClosePopup() override {
        events_->push_back("endClosePopup");
        QxBasePopup::endClosePopup();
    }

private:
    std::vector<std::string>* events_ = nullptr;
};

class QxBasePopupTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        mk_test::GameTest::SetUp();
        writeImage("pop_mimi_test.png", 400, 300);
        screen_ = mk::Scene::create();
        mk::Node* below = mk::Node::create();
        auto* listener = mk::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](mk::Touch*, mk::Event*) {
            events_.push_back("below");
            return true;
        };
        // The node gets the default z-order and the popup is added at 10, so a touch is offered to
        // the popup first.
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  below);
        screen_->addChild(below);
        runScene(screen_);
    }

    // A darkened popup with the test picture and a close button 180 right and 130 up of its centre.
    RecordingPopup* open(QxBasePopup::ShowType showType,
                         QxBasePopup::ModalType modal = QxBasePopup::ModalType::MODAL) {
        RecordingPopup* popup = RecordingPopup::create(modal, &events_);
        popup->setBackLayerColor(mk::Color4B{0, 0, 0, 150});
        popup->setPopup("pop_mimi_test.png", false, showType);
        // The position is measured inside the picture. The picture is 400 by 300 with its centre
        // at (200, 150), so (380, 280) lies 180 right and 130 up of it.
        popup->setCloseButton(mk::Vec2(380, 280), "btn_WDMsgbox00101.png", "btn_WDMsgbox00102.png");
        popup->setClosetButtonSE("se_count.mp3");
        popup->addCloseEventListener([this](QxBasePopup* sender) {
            // The listener must be told while the popup is still a child of the screen; removal
            // comes later.
            EXPECT_EQ(sender->getParent(), screen_);
            events_.push_back("listener");
        });
        screen_->addChild(popup, 10);
        return popup;
    }

    // Compares addresses only and never looks inside the popup, so it can be asked after the popup
    // has left the scene.
    bool onScreen(QxBasePopup* popup) const {
        for (mk::Node* child : screen_->getChildren()) {
            if (child == popup) {
                return true;
            }
        }
        return false;
    }

    // The screen is 640 by 1136 with its centre at (320, 568). The sum holds only once the picture
    // has reached scale 1, as the button's offset grows and shrinks with it.
    static constexpr float CLOSE_X = 320 + 180, CLOSE_Y = 568 + 130;

    mk::Scene* screen_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(QxBasePopupTest, PartsAreBuiltHiddenUnderTheirTags) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    mk::Node* back = popup->getChildByTag(QxBasePopup::TAG_BACK_LAYER);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_EQ(back->getContentSize(), mk::Size(640, 1136));
    EXPECT_EQ(back->getOpacity(), 150);
    EXPECT_FALSE(back->isVisible());
    mk::Node* picture = back->getChildByTag(QxBasePopup::TAG_POPUP);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, popup->getPopup());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getPosition(), mk::Vec2(320, 568));
    // A centre popup waits at a tenth of its size, from which the opening grows it.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.1f);
    EXPECT_EQ(picture->getChildByTag(QxBasePopup::TAG_CLOSE_BUTTON), popup->getCloseButton());
    EXPECT_NE(popup->getCloseButton(), nullptr);
}

TEST_F(QxBasePopupTest, CentrePopupGrowsTo13AndSettlesAt1In04Seconds) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    popup->startShowPopup();
    mk::Node* picture = popup->getPopup();
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(popup->getChildByTag(QxBasePopup::TAG_BACK_LAYER)->isVisible());

    // The samples add up to 0.1, 0.2, 0.35 and 0.45 seconds. They fall in the growth, at its peak,
    // in the settling and after the end, and the hook may be heard only at the last one.
    runSeconds(0.1);
    EXPECT_GT(picture->getScale(), 0.1f);
    EXPECT_LT(picture->getScale(), 1.3f);
    runSeconds(0.1);
    // The tolerance allows for a frame that doesn't land exactly on the peak.
    EXPECT_NEAR(picture->getScale(), 1.3f, 0.05f);
    runSeconds(0.15);
    EXPECT_GT(picture->getScale(), 1.0f);
    EXPECT_TRUE(events_.empty());
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(events_, std::vector<std::string>{"endShowPopup"});
}

TEST_F(QxBasePopupTest, TopPopupDropsFromAboveToTheCentreIn15Seconds) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::TOP);
    mk::Node* picture = popup->getPopup();
    // 1136 * 1.5 is 1704, exactly one screen height above the centre at 568, so the picture starts
    // out of sight.
    EXPECT_EQ(picture->getPosition(), mk::Vec2(320, 1136 * 1.5f));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);

    popup->startShowPopup();
    // At 1.4 seconds the drop is still running; at 1.55 it must have ended.
    runSeconds(1.4);
    EXPECT_TRUE(events_.empty());
    runSeconds(0.15);
    EXPECT_EQ(picture->getPosition(), mk::Vec2(320, 568));
    EXPECT_EQ(events_, std::vector<std::string>{"endShowPopup"});
}

TEST_F(QxBasePopupTest, CloseButtonShrinksThePopupThenTellsTheListenerAndRemovesIt) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    popup->startShowPopup();
    runSeconds(0.5);
    events_.clear();

    tap(CLOSE_X, CLOSE_Y);
    // The sound comes with the press, whereas the listener and the hook wait until the shrinking
    // is over.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_count.mp3"});
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(onScreen(popup));

    runSeconds(0.2);
    EXPECT_EQ(events_, (std::vector<std::string>{"listener", "endClosePopup"}));
    // This log line marks the animated way of closing; the test for closing at once checks that it
    // is absent.
    EXPECT_TRUE(logContains("[QxBasePopup::endClosePopupPre]"));
    EXPECT_FALSE(onScreen(popup));
}

TEST_F(QxBasePopupTest, ATapTwiceOnCloseClosesOnce) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    popup->startShowPopup();
    runSeconds(0.5);
    events_.clear();

    tap(CLOSE_X, CLOSE_Y);
    // Asks again while the popup is already shrinking. The second request must add neither a
    // second round of events nor another sound.
    popup->startClosePopup();
    runSeconds(1.0);

    EXPECT_EQ(events_, (std::vector<std::string>{"listener", "endClosePopup"}));
    EXPECT_EQ(playedSounds().size(), 1u);
}

TEST_F(QxBasePopupTest, ATopPopupClosesByShrinkingInPlace) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::TOP);
    popup->startShowPopup();
    runSeconds(1.6);
    mk::Node* picture = popup->getPopup();
    // Keeps the picture alive after the popup is removed, because its scale and visibility are
    // read after that. The release at the end balances it.
    picture->retain();

    popup->startClosePopup();
    runSeconds(0.1);
    // Though this popup came in by falling, its position must not change during the close; only
    // the scale does.
    EXPECT_EQ(picture->getPosition(), mk::Vec2(320, 568));
    EXPECT_LT(picture->getScale(), 1.0f);
    EXPECT_GT(picture->getScale(), 0.1f);
    runSeconds(0.15);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.1f);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(onScreen(popup));
    picture->release();
}

TEST_F(QxBasePopupTest, ClosingAtOnceNeverCallsTheListener) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    popup->startShowPopup();
    runSeconds(0.5);
    events_.clear();

    // Closing this way takes effect within the call and skips the listener, both hooks and the
    // sound. The second that passes afterwards would bring out any late event.
    popup->closePopup();
    EXPECT_FALSE(onScreen(popup));
    runSeconds(1.0);

    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(logContains("[QxBasePopup::endClosePopupPre]"));
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(QxBasePopupTest, AModalPopupKeepsEveryTouchFromWhatLiesBelow) {
    open(QxBasePopup::ShowType::CENTER); // not even opened yet
    // One tap lies far from the picture and one at its centre; both are held back even while the
    // parts are invisible.
    tap(20, 20);
    tap(320, 568);
    EXPECT_TRUE(events_.empty());
}

TEST_F(QxBasePopupTest, APopupWithoutModalLetsTouchesThrough) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER, QxBasePopup::ModalType::NONE);
    EXPECT_EQ(popup->getModalType(), QxBasePopup::ModalType::NONE);
    tap(20, 20);
    EXPECT_EQ(events_, std::vector<std::string>{"below"});
}

TEST_F(QxBasePopupTest, WithoutASoundTheCloseIsSilent) {
    RecordingPopup* popup = open(QxBasePopup::ShowType::CENTER);
    // Replaces the sound that open() has set.
    popup->setClosetButtonSE("");
    popup->startShowPopup();
    runSeconds(0.5);
    popup->startClosePopup();
    runSeconds(0.3);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_FALSE(onScreen(popup));
}

} // namespace
