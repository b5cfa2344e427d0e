#pragma once

// What the pull-out tests share: a course of their own (no obstacles, hairs only when asked for,
// counting its starts and stops) and ways to put obstacles and hairs exactly where a test needs them.

#include "mk/actions/ActionManager.h"
#include "mk/base/RefPtr.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/GameTest.h"
#include "pullout/TCumberFall.h"
#include "pullout/TLayerBase.h"
#include "pullout/TMimige001.h"
#include "pullout/TMimikaki001.h"
#include "results/SuccessLayer.h"

#include <string>

namespace pullout_test {

class TestCourse : public TLayerBase {
public:
    /// A course with `hairs` hairs of its own (autoreleased).
    static TestCourse* create(int hairs = 0) {
        auto* course = new TestCourse();
        course->hairs_ = hairs;
        if (course->init()) {
            course->autorelease();
            return course;
        }
        delete course;
        return nullptr;
    }

    void initMimige() override {
        if (hairs_ > 0) {
            createMimige(hairs_, hairs_);
        }
    }
    void startAction() override { ++starts; }
    void stopAction() override { ++stops; }

    /// Puts `cumber` into the ge layer and at the end of the obstacle list.
    void addCumber(TCumberBase* cumber) {
        getGeLayer()->addChild(cumber, 30);
        cumberList.push_back(cumber);
    }
    /// Puts `hair` into the ge layer and at the end of the hair list.
    void addMimige(TMimige001* hair) {
        getGeLayer()->addChild(hair, Z_MIMIGE);
        mimigeList.push_back(hair);
    }

    int starts = 0;
    int stops = 0;

private:
    TestCourse() = default;
    int hairs_ = 0;
};

class PullOutTest : public mk_test::GameTest {
protected:
    /// The centre of the lump on the pick at its start: inside the pick's hit box.
    static constexpr float LUMP_X = 320.0f;
    static constexpr float LUMP_Y = 355.0f;

    /// Runs a course of stage 1 as the only screen; with `manualSeen` the pull-out starts at once.
    TestCourse* openCourse(bool manualSeen = true, int hairs = 0) {
        gdm()->setShowManual(1, manualSeen);
        TestCourse* course = TestCourse::create(hairs);
        runScene(TransScenes::sceneWith(course));
        return course;
    }

    /// A motionless obstacle (a faller never started) whose figure's centre is at `pos` (ge layer).
    TCumberFall* rockAt(const mk::Vec2& pos) {
        TCumberFall* rock = TCumberFall::create("t_cumber0103.png");
        rock->getChildByTag(TCumberBase::TAG_CHARA)->setPosition(pos);
        return rock;
    }

    /// A freshly drawn hair for which `wanted` holds; the seed makes the search end the same way
    /// every run.
    template <typename Wanted> TMimige001* drawHair(Wanted wanted) {
        for (int i = 0; i < 20000; ++i) {
            TMimige001* hair = TMimige001::create();
            hair->setRandom();
            if (wanted(hair)) {
                return hair;
            }
        }
        ADD_FAILURE() << "no such hair drawn";
        return TMimige001::create();
    }
    TMimige001* collectibleHair(int geNum) {
        return drawHair([geNum](TMimige001* h) { return h->isGet() && h->getGeNum() == geNum; });
    }
    TMimige001* ordinaryHair() {
        return drawHair([](TMimige001* h) { return !h->isCharaHair(); });
    }
    /// Stops `hair` with its foot at `foot` (ge layer).
    static void park(TMimige001* hair, const mk::Vec2& foot) {
        hair->getMimigeSprite()->stopAllActions();
        hair->getMimigeSprite()->setPosition(foot);
    }

    // The finger, one frame per phase.
    void fingerDown(float x, float y) {
        post(mk::TouchPhase::BEGAN, x, y);
        runFrames(1);
    }
    void fingerTo(float x, float y) {
        post(mk::TouchPhase::MOVED, x, y);
        runFrames(1);
    }
    void fingerUp(float x, float y) {
        post(mk::TouchPhase::ENDED, x, y);
        runFrames(1);
    }

    /// The result screen now showing, or null.
    static SuccessLayer* resultScreen() {
        mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (mk::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<SuccessLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
};

} // namespace pullout_test
