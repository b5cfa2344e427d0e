/*
 * Drives buttons with made-up touches and checks which touches a button takes, what its listener
 * hears and which picture it shows. Touches come back as name:PHASE strings in a journal, and a
 * listener behind the buttons, written as back, shows which ones got through. Most cases use a 100
 * x 50 button centred on (320, 500), which covers x 270 to 370 and y 475 to 525. Posted touches
 * are handled when a frame runs, so a picture is looked at only after runFrames.
 */
#include "WidgetTestBase.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/ui/Label.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace mk;

namespace {

using Journal = std::vector<std::string>;

class ButtonTest : public WidgetTest {
protected:
    // A button without a picture gives a null frame; the word returned for it matches no file
    // name, so a comparison fails instead of reading through null.
    static std::string pathOf(SpriteFrame* frame) {
        return frame ? frame->getTexture()->getPath() : std::string("none");
    }
    static bool endsWith(const std::string& s, const std::string& tail) {
        // The length is tested first because the sizes are unsigned: for "none" and a 14 letter
        // tail, 4 - 14 would wrap round and compare would throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(ButtonTest, TapInsideBeginsAndEnds) {
    Button* b = button("ok", scene, 320, 500);
    EXPECT_EQ(b->getContentSize(), Size(100, 50));
    tap(365, 520); // near the top-right corner, still inside
    EXPECT_EQ(journal, (Journal{"ok:BEGAN", "ok:ENDED"}));
}

TEST_F(ButtonTest, ReleaseOutsideCancels) {
    button("ok", scene, 320, 500);
    // The release at y 600 is 75 above the top edge. How many moves the drag makes is not fixed
    // here, so only the first two entries, the last one and the absence of ENDED are checked.
    drag(320, 500, 320, 600, 0.1);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "ok:BEGAN");
    EXPECT_EQ(journal[1], "ok:MOVED");
    EXPECT_EQ(journal.back(), "ok:CANCELED");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "ok:ENDED"), 0);
}

TEST_F(ButtonTest, MovingOutAndBackInStillEnds) {
    button("ok", scene, 320, 500);
    post(TouchPhase::BEGAN, 320, 500);
    // This point is outside, yet the button still hears the move: having taken the touch, it gets
    // the rest of it. The point of release decides between ENDED and CANCELED, and (330, 505) is
    // inside. All four touches are handled in order within one frame.
    post(TouchPhase::MOVED, 320, 700);
    post(TouchPhase::MOVED, 330, 505);
    post(TouchPhase::ENDED, 330, 505);
    runFrames(1);
    EXPECT_EQ(journal, (Journal{"ok:BEGAN", "ok:MOVED", "ok:MOVED", "ok:ENDED"}));
}

TEST_F(ButtonTest, TouchesOutsideTheRectangleAreNotTaken) {
    button("ok", scene, 320, 500);
    listenBehind();
    // Each point lies one unit past one edge: left of 270, right of 370, below 475 and above 525.
    for (Vec2 p : {Vec2(269, 500), Vec2(371, 500), Vec2(320, 474), Vec2(320, 526)}) {
        tap(p.x, p.y);
    }
    EXPECT_EQ(journal, (Journal{"back:BEGAN", "back:ENDED", "back:BEGAN", "back:ENDED", "back:BEGAN",
                                "back:ENDED", "back:BEGAN", "back:ENDED"}));
}

TEST_F(ButtonTest, SwallowsTouchesSoNothingBehindHearsThem) {
    listenBehind();
    button("under", scene, 320, 500);
    // This one covers x 290 to 390 and y 485 to 535, so (330, 505) lies in both buttons. Neither
    // the lower button nor the listener behind may hear the tap.
    button("over", scene, 340, 510); // overlaps, drawn later: in front
    tap(330, 505);
    EXPECT_EQ(journal, (Journal{"over:BEGAN", "over:ENDED"}));
}

TEST_F(ButtonTest, DisabledTakesNoTouchesAndShowsItsDisabledPicture) {
    listenBehind();
    Button* b = button("ok", scene, 320, 500);
    // A disabled button does not swallow touches either: the tap passes through it to the listener
    // behind.
    b->setEnabled(false);
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_disabled.png"));
    tap(320, 500);
    EXPECT_EQ(journal, (Journal{"back:BEGAN", "back:ENDED"}));

    journal.clear();
    b->setEnabled(true);
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_normal.png"));
    tap(320, 500);
    EXPECT_EQ(journal, (Journal{"ok:BEGAN", "ok:ENDED"}));
}

TEST_F(ButtonTest, DisabledWithoutADisabledPictureKeepsItsNormalLookButTakesNoTouches) {
    Button* b = Button::create("btn_normal.png");
    b->setPosition(320, 500);
    scene->addChild(b);
    int touches = 0;
    b->addTouchEventListener([&](Ref*, TouchEventType) { ++touches; });
    b->setEnabled(false);
    // The draw list shows what is really drawn: a single quad with the normal picture, its red
    // channel not dimmed.
    DrawList list;
    Director::getInstance()->buildDrawList(list);
    ASSERT_EQ(list.getQuads().size(), 1u);
    EXPECT_TRUE(endsWith(list.getQuads()[0].texture->getPath(), "btn_normal.png"));
    EXPECT_EQ(list.getQuads()[0].color.r, 255);
    tap(320, 500);
    EXPECT_EQ(touches, 0);
}

TEST_F(ButtonTest, PicturesFollowPressBrightAndHighlight) {
    Button* b = button("ok", scene, 320, 500);
    post(TouchPhase::BEGAN, 320, 500);
    runFrames(1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_pressed.png"));
    post(TouchPhase::MOVED, 320, 800); // dragged off: shows released
    runFrames(1);
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_normal.png"));
    post(TouchPhase::ENDED, 320, 800);
    runFrames(1);

    // The switch built on one button: on is bright and highlighted, off neither.
    b->setBright(true);
    b->setHighlighted(true);
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_pressed.png"));
    b->setBright(false);
    b->setHighlighted(false);
    EXPECT_TRUE(endsWith(pathOf(b->getShownFrame()), "btn_disabled.png"));
    journal.clear();
    tap(320, 500); // not bright still takes touches
    EXPECT_EQ(journal, (Journal{"ok:BEGAN", "ok:ENDED"}));
}

TEST_F(ButtonTest, PicturesFromSpriteFramesAndSwappedAtRunTime) {
    Texture2D* sheet =
        Director::getInstance()->getTextureCache()->addImage(writeImage("sheet.png", 200, 100));
    ASSERT_NE(sheet, nullptr);
    // With PLIST a name is looked up among the cached sprite frames, so both frames go into the
    // cache before a button asks for them.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect(0, 0, 80, 40)),
                                                   "btn_onoff01.png");
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, Rect(80, 0, 120, 60)),
                                                   "btn_onoff02.png");
    Button* b = Button::create("btn_onoff01.png", "", "", TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(80, 40));
    EXPECT_EQ(b->getShownFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("btn_onoff01.png"));
    // The content size follows the new picture, from 80 x 40 to 120 x 60. The shown frame is the
    // cached object itself, so the pointers can be compared.
    b->loadTextureNormal("btn_onoff02.png", TextureResType::PLIST);
    EXPECT_EQ(b->getContentSize(), Size(120, 60));
    EXPECT_EQ(b->getShownFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("btn_onoff02.png"));
    // The cache is a single shared instance; emptying it keeps these frames out of later tests.
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
}

TEST_F(ButtonTest, EmptyNamesLoadNothingAndMissingOnesAreLogged) {
    Button* b = Button::create("", "", "");
    EXPECT_EQ(b->getShownFrame(), nullptr);
    EXPECT_EQ(b->getContentSize(), Size());
    // This must be read before the missing name is asked for, which leaves such a line in the log.
    EXPECT_FALSE(logContains("missing content"));
    b->loadTextureNormal("nothere.png", TextureResType::PLIST);
    EXPECT_TRUE(logContains("missing content: nothere.png"));
    EXPECT_EQ(b->getShownFrame(), nullptr);
}

TEST_F(ButtonTest, HitTestGoesThroughTheWorldTransform) {
    Node* parent = Node::create();
    parent->setPosition(100, 300);
    parent->setScale(2.0f);
    parent->setRotation(90); // clockwise: the button's +x points down on screen
    scene->addChild(parent);
    button("turned", parent, 50, 0); // on screen: x 50..150, y 100..300
    listenBehind();
    // The button's centre (50, 0) doubles to (100, 0), turns to (0, -100) and lands on (100, 200).
    // Scaled but not turned, the button would cover x 0 to 200 and y 150 to 250, so it would miss
    // (100, 290) and wrongly take (160, 200).
    tap(100, 290);
    tap(140, 200);
    tap(160, 200);
    EXPECT_EQ(journal, (Journal{"turned:BEGAN", "turned:ENDED", "turned:BEGAN", "turned:ENDED", "back:BEGAN",
                                "back:ENDED"}));
}

TEST_F(ButtonTest, ListenerMayRemoveTheButton) {
    Button* b = button("ok", scene, 320, 500);
    // The button leaves the scene from inside its own callback, while its touch is still being
    // handled. The two frames afterwards let the pool drain, and the last tap only has to go by
    // without trouble.
    b->addTouchEventListener([b](Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) {
            b->removeFromParent();
        }
    });
    tap(320, 500);
    runFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(320, 500); // nothing there any more
}

TEST_F(ButtonTest, TitleIsALabelCentredOnTheButton) {
    Button* b = button("ok", scene, 320, 500);
    // No label exists until a title is set. From then on the button keeps the same one, so the
    // pointer taken below still serves after the font is changed.
    EXPECT_EQ(b->getTitleLabel(), nullptr);
    b->setTitleText("はい");
    b->setTitleFontName("Helvetica Bold");
    b->setTitleFontSize(30);
    b->setTitleColor(Color3B{0, 102, 255});
    Label* title = b->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "はい");
    EXPECT_TRUE(title->isSystemFont());
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor(), (Color4B{0, 102, 255, 255}));
    // Half of the button's 100 x 50, in the button's own space.
    EXPECT_EQ(title->getPosition(), Vec2(50, 25));
    EXPECT_GT(title->getContentSize().width, 30);
    // The file has to be there before the name is set, since its presence decides how the name is
    // read. copy_file throws if the source font is not installed or the target already exists.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", contentDir() + "title.ttf");
    b->setTitleFontName("title.ttf"); // a file of that name exists: a font file, not a system name
    EXPECT_FALSE(title->isSystemFont());
    EXPECT_EQ(title->getFontName(), "title.ttf");
    tap(320, 500); // the title does not get in the way of the touch
    EXPECT_EQ(journal, (Journal{"ok:BEGAN", "ok:ENDED"}));
}

} // namespace
