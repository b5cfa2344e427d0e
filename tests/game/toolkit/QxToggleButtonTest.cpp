/*
 * Checks a two-state button that starts on, reports changes to a listener and swaps its picture.
 * The fixture puts one toggle in a running scene and records each reported state in order, so the
 * tests compare the whole history of notifications. Changes come either from a direct call or from
 * simulated touches at the toggle's position.
 */
#include "toolkit/QxToggleButton.h"

#include "mk/nodes/Scene.h"
#include "mk/ui/Button.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class QxToggleButtonTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        mk_test::GameTest::SetUp();
        toggle_ =
            QxToggleButton::create(mk::Vec2(320, 500), mk::TextureResType::PLIST, "btn_WDMsgbox00101.png",
                                   "btn_WDMsgbox00102.png", "btn_WDMsgbox00202.png");
        // The sender is checked on each notification, so every test that causes a change also
        // covers it.
        toggle_->addTouchEventListener([this](QxToggleButton* sender, bool on) {
            EXPECT_EQ(sender, toggle_);
            heard_.push_back(on);
        });
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(toggle_);
        runScene(scene);
    }

    mk::Button* button() const { return toggle_->getButton(); }

    QxToggleButton* toggle_ = nullptr;
    std::vector<bool> heard_;
};

TEST_F(QxToggleButtonTest, AFreshToggleIsOnAndForcingItOnTellsNobody) {
    EXPECT_TRUE(toggle_->isOn());
    // Forcing the state the toggle already has is silent.
    toggle_->setForceOnOff(true);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(button()->getTag(), QxToggleButton::TAG_BUTTON);
    EXPECT_EQ(button()->getLocalZOrder(), 1);
}

TEST_F(QxToggleButtonTest, ForcingAChangeTellsTheListenerOnce) {
    toggle_->setForceOnOff(false);
    // The repeated call must add nothing to the history.
    toggle_->setForceOnOff(false);

    EXPECT_EQ(heard_, std::vector<bool>{false});
    EXPECT_FALSE(toggle_->isOn());
    EXPECT_FALSE(button()->isBright());
    EXPECT_FALSE(button()->isHighlighted());

    toggle_->setForceOnOff(true);
    EXPECT_EQ(heard_, (std::vector<bool>{false, true}));
    EXPECT_TRUE(button()->isBright());
    EXPECT_TRUE(button()->isHighlighted());
}

TEST_F(QxToggleButtonTest, EachTapFlipsTheStateAndTheShownPicture) {
    // Frames come from the shared cache, so comparing pointers is enough to tell which picture is
    // shown.
    mk::SpriteFrame* on = mk::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_WDMsgbox00102.png");
    mk::SpriteFrame* off = mk::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_WDMsgbox00202.png");

    tap(320, 500);
    EXPECT_EQ(heard_, std::vector<bool>{false});
    EXPECT_EQ(button()->getShownFrame(), off);

    tap(320, 500);
    EXPECT_EQ(heard_, (std::vector<bool>{false, true}));
    EXPECT_EQ(button()->getShownFrame(), on);
}

TEST_F(QxToggleButtonTest, ATouchLiftedOutsideChangesNothing) {
    // The press lands on the button and the release far from it. A frame runs after each so that
    // the two phases are handled separately.
    post(mk::TouchPhase::BEGAN, 320, 500);
    runFrames(1);
    post(mk::TouchPhase::ENDED, 10, 10);
    runFrames(1);

    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(toggle_->isOn());
}

} // namespace
