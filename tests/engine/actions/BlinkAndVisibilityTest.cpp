// Blinking, showing and hiding: what visibility the player sees along the way and afterwards.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"

using namespace mk;

namespace {

// Run from both starting states, since a blink begins with the opposite of what it finds. The
// first change comes in frame 1, the way back in frame 6, the next blink in frame 12.
TEST_F(ActionTestScene, BlinkAlternatesAndEndsAsItFoundTheNode) {
    struct Case {
        bool startVisible;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        Node* node = addNode();
        node->setVisible(c.startVisible);
        node->runAction(Blink::create(1.0f, 5)); // blinks of 12 frames, 6 opposite then 6 as found
        int changes = 0;
        bool shown = c.startVisible;
        for (int frame = 1; frame <= 60; ++frame) {
            frames(1);
            // Frame 60 is left out: by the formula (60 % 12 = 0) a new blink would begin, but the
            // action is over and the node is back as found.
            if (frame < 60) {
                const bool firstHalf = (frame % 12) < 6;
                ASSERT_EQ(node->isVisible(), firstHalf ? !c.startVisible : c.startVisible)
                    << "frame " << frame << " starting visible " << c.startVisible;
            }
            changes += node->isVisible() != shown;
            shown = node->isVisible();
        }
        EXPECT_EQ(node->isVisible(), c.startVisible);
        EXPECT_EQ(changes, 10) << "five blinks, each away and back";
        node->removeFromParent();
    }
}

// Each blink takes 48 of the 240 frames. As the sign starts hidden, the opposite state is the
// visible one, so every blink is one flash.
TEST_F(ActionTestScene, WarningSignBlinksFiveTimesInFourSecondsThenIsHidden) {
    Node* sign = addNode();
    sign->setVisible(false);
    sign->runAction(Sequence::create(Blink::create(4.0f, 5), Hide::create()));
    int flashes = 0;
    bool shown = false;
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        // Counts only the change from hidden to visible, not each visible frame.
        flashes += sign->isVisible() && !shown;
        shown = sign->isVisible();
    }
    EXPECT_EQ(flashes, 5);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTestScene, StoppingABlinkEarlyPutsTheVisibilityBack) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    // Each blink lasts 30 frames with the first 15 opposite, so frame 5 is in the hidden part.
    frames(5);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTestScene, ShowHideAndPlaceActAtTheirTurn) {
    Node* node = addNode(Vec2(0, 0));
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), Place::create(Vec2(7, 8)),
                                     DelayTime::create(0.5f), Hide::create()));
    // One frame short of the 0.5 s delay. Show and Place take no time, so both must happen
    // together in frame 30, and Hide follows the second delay in frame 60.
    frames(29);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    frames(30);
    EXPECT_FALSE(node->isVisible());
}

} // namespace
