// The attempt: hidden target, happy and hit windows, the bottom and too-deep zones, pain 100, the
// fail entry, the member draw and the drag around the pivot.

#include "MainLayerTestBase.h"

#include "earclean/Bonten.h"
#include "earclean/Face.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using earclean_test::MainLayerTestBase;

// Most tests here place the pick directly and then run a frame, because the layer judges zones and
// windows in its frame update and not at the moment the pick moves.
class MainLayerGameTest : public MainLayerTestBase {
protected:
    bool heard(const std::string& file) {
        auto sounds = playedSounds();
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }

    // The music started, without the lines' voices.
    std::vector<std::string> music() {
        // Order and repeats are kept, so a track that is started twice shows up twice.
        std::vector<std::string> tracks;
        for (const std::string& file : playedSounds()) {
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test: bgm_happy.mp3 stays, se_seikai.mp3 drops out.
            if (file.rfind("bgm_", 0) == 0) {
                tracks.push_back(file);
            }
        }
        return tracks;
    }

    mk::Button* tab(int tag) const { return layer_->getChildByTag<mk::Button>(tag); }
};

TEST_F(MainLayerGameTest, WindowsWidenWithTheGrade) {
    struct Case {
        int grade;
        float angleOff;
        float insertOff;
        bool happy;
        bool hit;
    };
    // The offsets sit close to the edges of the windows. At grade 1 a depth 14 off still hits, 15
    // is only happy and 31 is neither; at grade 2 a depth 28 off still hits. In each row a hit is
    // also happy, since the happy window encloses the hit window.
    const Case cases[] = {
        {1, 5, 0, true, false},  {1, 3, 0, true, true},    {1, 0, 14, true, true},
        {1, 0, 15, true, false}, {1, 11, 0, false, false}, {1, 0, -31, false, false},
        {2, 6, 0, true, true},   {2, 7, 0, true, false},   {2, 20, 0, true, false},
        {2, 0, 28, true, true},  {2, 0, 60, true, false},  {3, 21, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + " off " + std::to_string(c.angleOff) + " / " +
                     std::to_string(c.insertOff));
        // Each case enters a scene of its own, with the log and sounds emptied, so a sound heard
        // in an earlier case cannot satisfy a later one.
        mk::Director::getInstance()->reset();
        clearLog();
        clearSounds();
        gdm()->setMimikakiNo(c.grade);
        // A target clear of the shallow and bottom zones even with a window's width added, so only
        // the windows decide.
        playingLayerAimedBetween(-230, -100);
        runFrames(1);
        // Off towards the middle, so the pick's angle limit never cuts the offset short.
        placeNearTarget(layer_->getTargetAngle() > 0 ? -c.angleOff : c.angleOff, c.insertOff);
        runFrames(1);
        EXPECT_EQ(layer_->isHappy(), c.happy);
        EXPECT_EQ(heard("bgm_happy.mp3"), c.happy) << "the happy check runs before the hit check";
        EXPECT_EQ(layer_->isHit(), c.hit);
        EXPECT_EQ(heard("se_seikai.mp3"), c.hit);
        EXPECT_EQ(layer_->isPlaying(), !c.hit);
    }
}

TEST_F(MainLayerGameTest, HappyWindowChangesTheMusicAndThePaceOnEntryAndExit) {
    gdm()->setMimikakiNo(3);
    playingLayerAimedBetween(-230, -100);
    runFrames(1);
    // Drops the main track started on entry, so the bgm_main.mp3 expected at the end can only be
    // the return from the happy music.
    clearSounds();
    // Points from the target towards upright. For a target at 30 this is -1, so the pick goes to
    // 15 and later to 8, clear of the limit at 50.
    float away = layer_->getTargetAngle() > 0 ? -1.0f : 1.0f;
    placeNearTarget(15 * away, 0);
    // Three frames inside the window, so music restarted every frame would show up as repeated
    // entries.
    runFrames(3);
    EXPECT_TRUE(layer_->isHappy());
    EXPECT_EQ(music(), std::vector<std::string>{"bgm_happy.mp3"}) << "the music changes once on entry";
    EXPECT_TRUE(pick()->getBonten()->isFast()) << "the golden fluffy end's figures hurry";
    // Grade 3 is no longer happy at 21 degrees off, so 22 is just outside.
    placeNearTarget(22 * away, 0);
    runFrames(2);
    EXPECT_FALSE(layer_->isHappy());
    EXPECT_FALSE(pick()->getBonten()->isFast());
    EXPECT_EQ(music(), (std::vector<std::string>{"bgm_happy.mp3", "bgm_main.mp3"}));
}

TEST_F(MainLayerGameTest, AngleSpanFollowsTheTargetDepthWithStrictLimits) {
    struct Case {
        float insert;
        int upper;
        int lower;
    };
    // The pairs around -60, -160 and -260 pin down the edges: a depth exactly on an edge already
    // belongs to the deeper span, so -59.99 gives 20 and -30 while -60 gives 25 and -40.
    const Case cases[] = {{-40, 20, -30},  {-59.99f, 20, -30}, {-60, 25, -40},  {-159.9f, 25, -40},
                          {-160, 37, -50}, {-259.9f, 37, -50}, {-260, 50, -50}, {-290, 50, -50}};
    for (const Case& c : cases) {
        MainLayer::AngleSpan span = MainLayer::angleSpanFor(c.insert);
        EXPECT_EQ(span.upper, c.upper) << c.insert;
        EXPECT_EQ(span.lower, c.lower) << c.insert;
    }
}

TEST_F(MainLayerGameTest, EveryTargetLiesInItsSpan) {
    std::set<int> shallowAngles;
    for (int i = 0; i < 400; ++i) {
        // The layers are never put into a scene; the target is there as soon as create() returns.
        MainLayer* layer = MainLayer::create(); // each layer draws its first target
        float insert = layer->getTargetInsert();
        float angle = layer->getTargetAngle();
        ASSERT_GE(insert, -290);
        ASSERT_LT(insert, -40);
        MainLayer::AngleSpan span = MainLayer::angleSpanFor(insert);
        // Targets stand on whole degrees, so the conversion to int further down loses nothing.
        ASSERT_EQ(angle, std::floor(angle));
        // The span is written with the opposite sign to the target: an upper of 20 and a lower of
        // -30 allow target angles from -20 to 30.
        ASSERT_GE(angle, float(-span.upper));
        ASSERT_LE(angle, float(-span.lower));
        if (insert > -60) {
            shallowAngles.insert(int(angle));
        }
    }
    // Of the 250 units of depth, 20 are shallower than -60, so an even draw puts about 32 of the
    // 400 targets there. This guards against the range checks below having nothing to look at.
    EXPECT_FALSE(shallowAngles.empty());
    EXPECT_GE(*shallowAngles.begin(), -20);
    EXPECT_LE(*shallowAngles.rbegin(), 30);
}

TEST_F(MainLayerGameTest, ZonesByDepth) {
    struct Case {
        float insert;
        bool inZone;
    };
    // The zone's edge is strict: -290 itself is still outside and -290.5 is in.
    for (Case c : {Case{-289.9f, false}, Case{-290, false}, Case{-290.5f, true}, Case{-329.9f, true},
                   Case{-330, true}}) {
        SCOPED_TRACE(c.insert);
        mk::Director::getInstance()->reset();
        gdm()->setMimikakiNo(1);
        gdm()->setMimiPain(0);
        playingLayerAimedBetween(-200, -40); // far above the zones, out of the windows' reach
        runFrames(1);
        placePick(-45, c.insert);
        runFrames(1); // arriving is a move
        // Arriving too deep may cost pain at once. Taking the value afterwards as the baseline
        // leaves only what holding still adds, which must be nothing.
        int painAfterArrival = gdm()->getMimiPain();
        // Damage comes at most every 2 s, so 2.5 s would be long enough for another one to show.
        runSeconds(2.5); // held still past the too-deep wait
        int face = layer_->getFace()->getFaceState();
        // Either face counts as being in the zone, because too deep a pick shows the crying face
        // first and the bottom face later.
        EXPECT_EQ(face == Face::STATE_BOTTOM || face == Face::STATE_CRY, c.inZone);
        EXPECT_FALSE(layer_->isBottomDamage()) << "held still, no zone adds damage";
        EXPECT_EQ(gdm()->getMimiPain(), painAfterArrival);
    }
}

TEST_F(MainLayerGameTest, HeldStillTooDeepHurtsNothingMovingHurtsTenPerTwoSeconds) {
    gdm()->setMimikakiNo(1);
    playingLayer();
    runFrames(1);
    placePick(-45, -330);
    runFrames(1); // the frame that sees the pick arrive counts as a move
    int afterArrival = gdm()->getMimiPain();
    EXPECT_EQ(afterArrival, 10);
    runSeconds(3);
    EXPECT_EQ(gdm()->getMimiPain(), 10) << "held still at the bottom: no damage";

    // Wiggling the angle every frame for 5 s: damage at 0, 2 and 4 s only.
    for (int frame = 0; frame < 300; ++frame) {
        pick()->setAngle(frame % 2 ? 0.5f : -0.5f);
        runFrames(1);
    }
    EXPECT_EQ(gdm()->getMimiPain(), 40);
    EXPECT_EQ(painOnDisk(), 40) << "every rise is saved at once";
}

TEST_F(MainLayerGameTest, AtPainHundredHappyAndMysteryAreOffButAHitCounts) {
    gdm()->setMimikakiNo(1);
    gdm()->setShowManual(2, true);
    savedPain(100, 100);
    playingLayer();
    runFrames(1);
    EXPECT_EQ(layer_->getState(), MainLayer::PAIN);
    clearSounds();
    // 8 degrees off would be happy but no hit at grade 1, so the silence that follows is due to
    // the pain alone.
    placeNearTarget(8, 0);
    runFrames(5);
    EXPECT_FALSE(layer_->isHappy());
    EXPECT_TRUE(playedSounds().empty()) << "no happy music at pain 100";

    // Moves the clock so that the stored moment tells the two outcomes apart: START_EPOCH - 100 if
    // it were left alone, START_EPOCH + 500 once the hit rewrites it.
    mk::WallClock::advance(500);
    placeNearTarget(0, 0);
    runFrames(1);
    EXPECT_TRUE(layer_->isHit());
    // The whole list is compared, so the happy music must stay away even on the frame that hits.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_seikai.mp3"});
    runSeconds(0.1);
    EXPECT_TRUE(logContains("[[[[[引き抜き画面に遷移]]]]]]"));
    EXPECT_EQ(painOnDisk(), 100) << "capped at 100";
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH + 500)) << "the recovery wait restarts all the same";
}

TEST_F(MainLayerGameTest, AHitStopsTheGameAndHandsOverOnceATenthLater) {
    gdm()->setVibeOn(true);
    playingLayer();
    runFrames(1);
    // Set while the game is already running, so the hit has a known 30 to add its 10 to.
    savedPain(30, 0);
    placeNearTarget(0, 0);
    runFrames(1);
    EXPECT_TRUE(logInOrder({"StartGame", "StopGame"}));
    EXPECT_FALSE(layer_->isPlaying());
    // Stops the test here if the call is missing, since the next line reads the first entry.
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "vibration");
    EXPECT_FALSE(logContains("[[[[[引き抜き画面に遷移]]]]]]"));
    // Three frames are 50 ms, still short of the tenth of a second after which the pull-out takes
    // over.
    runFrames(3);
    EXPECT_FALSE(logContains("[[[[[引き抜き画面に遷移]]]]]]")) << "not at once";
    runSeconds(0.1);
    EXPECT_EQ(logCount("[[[[[引き抜き画面に遷移]]]]]]"), 1u);
    EXPECT_EQ(gdm()->getMimiPain(), 40);
    EXPECT_EQ(painOnDisk(), 40);
    // A further second on the hit target would reveal a handover or a pain rise that repeats every
    // frame.
    runSeconds(1);
    EXPECT_EQ(logCount("[[[[[引き抜き画面に遷移]]]]]]"), 1u) << "once only";
    EXPECT_EQ(logCount("[addMimiPain]"), 1u);
}

TEST_F(MainLayerGameTest, NoVibrationWhenItIsSwitchedOff) {
    gdm()->setVibeOn(false);
    playingLayer();
    runFrames(1);
    placeNearTarget(0, 0);
    runFrames(1);
    EXPECT_TRUE(layer_->isHit());
    EXPECT_TRUE(hostCalls().calls().empty());
}

TEST_F(MainLayerGameTest, TheFailEntryStartsAtOnceWithThePickInPlace) {
    gdm()->setCharaShow(false);
    gdm()->setShowManual(0, true);
    // Built by hand instead of through openLayer(), so the state between resetStatuFail() and
    // entering the scene can be checked. layer_ stays null here, so pick() cannot be used.
    MainLayer* layer = MainLayer::create();
    layer->resetStatuFail();
    EXPECT_EQ(layer->getState(), MainLayer::FAIL);
    EXPECT_EQ(layer->getMimikaki()->getPosition(), mk::Vec2(0, 0));
    auto* scene = mk::Scene::create();
    scene->addChild(layer);
    runScene(scene);
    EXPECT_TRUE(layer->isPlaying());
    EXPECT_TRUE(layer->getMimikaki()->isEnabled());
    runFrames(1);
    EXPECT_EQ(layer->getState(), MainLayer::FISHING) << "one fail frame, then fishing";
    EXPECT_FALSE(logContains("State::STANDBY"));
}

TEST_F(MainLayerGameTest, FiveDistinctMembersNeverTheCurrentOne) {
    for (int stage = 1; stage <= 7; ++stage) {
        gdm()->setStageNum(stage);
        for (int round = 0; round < 20; ++round) {
            MainLayer* layer = MainLayer::create();
            std::vector<int> picks = layer->getMemberPicks();
            ASSERT_EQ(picks.size(), 5u);
            // A set drops repeats, so its size falls below 5 if a member was drawn twice; being
            // sorted, it also gives the lowest and highest number directly.
            std::set<int> distinct(picks.begin(), picks.end());
            EXPECT_EQ(distinct.size(), 5u);
            EXPECT_EQ(distinct.count(stage), 0u);
            EXPECT_GE(*distinct.begin(), 1);
            EXPECT_LE(*distinct.rbegin(), 7);
            auto* icon = layer->getPainLayer()->getChildByTag<mk::Sprite>(PainLayer::TAG_ICON);
            char name[32];
            // Pads the number to two digits: member 4 gives btn_member04.png.
            std::snprintf(name, sizeof name, "btn_member%02d.png", picks[0]);
            EXPECT_EQ(icon->getSpriteFrame(), mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
                << "the gauge shows the first member drawn";
        }
    }
}

TEST_F(MainLayerGameTest, DraggingAroundThePivotTurnsAndPushesThePick) {
    playingLayer();
    runFrames(1);
    mk::Vec2 pivot = pick()->getAnchorPos();
    // Down on the fluffy end, straight above the pivot, 600 away.
    post(mk::TouchPhase::BEGAN, pivot.x, pivot.y + 600);
    runFrames(1);
    // A quarter of a circle's worth, counter-clockwise (to the left): the pick turns left.
    float a = 20 * 3.14159265f / 180;
    // The distance to the pivot stays 600 and only the direction changes, so the pick turns by 20
    // degrees and its depth must not move.
    post(mk::TouchPhase::MOVED, pivot.x - 600 * std::sin(a), pivot.y + 600 * std::cos(a));
    runFrames(1);
    EXPECT_NEAR(pick()->getAngle(), -20, 0.05);
    EXPECT_NEAR(pick()->getInsert(), 0, 0.05);
    // Towards the pivot by 100: 100 deeper.
    post(mk::TouchPhase::MOVED, pivot.x - 500 * std::sin(a), pivot.y + 500 * std::cos(a));
    runFrames(1);
    EXPECT_NEAR(pick()->getAngle(), -20, 0.05);
    EXPECT_NEAR(pick()->getInsert(), -100, 0.05);
    // Back clockwise past upright.
    post(mk::TouchPhase::MOVED, pivot.x + 500 * std::sin(a), pivot.y + 500 * std::cos(a));
    runFrames(1);
    EXPECT_NEAR(pick()->getAngle(), 20, 0.05);
    // Onto the pivot itself: no angle can be made of it, so the angle stays.
    post(mk::TouchPhase::MOVED, pivot.x, pivot.y);
    runFrames(1);
    EXPECT_NEAR(pick()->getAngle(), 20, 0.05);
    EXPECT_FALSE(std::isnan(pick()->getAngle()));
    post(mk::TouchPhase::ENDED, pivot.x, pivot.y);
    runFrames(1);
    EXPECT_NEAR(pick()->getAngle(), 20, 0.05) << "lifting the finger leaves the pick where it is";
}

TEST_F(MainLayerGameTest, TouchesOffThePickOrWhileStoppedAreRefused) {
    playingLayer();
    runFrames(1);
    mk::Vec2 pivot = pick()->getAnchorPos();
    // The stick covers about 311 to 401 in x, so a finger at 50 is well beside it.
    drag(50, 200, 50, 400, 0.2);
    EXPECT_EQ(pick()->getAngle(), 0) << "off the pick";
    EXPECT_EQ(pick()->getInsert(), 0);
    tapOn(tab(MainLayer::TAG_MENU_TAB)); // the open menu stops the game
    runSeconds(0.7);
    ASSERT_FALSE(layer_->isPlaying());
    // The same drag is repeated once the menu has closed and then works, which shows that the
    // stopped game, not the place touched, refuses it here.
    drag(pivot.x, pivot.y + 600, pivot.x - 200, pivot.y + 400, 0.2);
    EXPECT_EQ(pick()->getAngle(), 0) << "while stopped";
    tapOn(tab(MainLayer::TAG_MENU_CLOSE));
    runSeconds(0.7);
    ASSERT_TRUE(layer_->isPlaying());
    drag(pivot.x, pivot.y + 600, pivot.x - 200, pivot.y + 400, 0.2);
    // The drag ends 200 left of and 400 above the pivot: about 27 degrees to the left and 447
    // away, some 153 nearer than at the start. The limits of -10 leave plenty of room.
    EXPECT_LT(pick()->getAngle(), -10);
    EXPECT_LT(pick()->getInsert(), -10);
}

} // namespace
