#pragma once

// What the course and obstacle tests share: the picture a sprite shows, waiting frame by frame for
// something to happen, and a course of a given member and area running as the only screen.

#include "../pullout_core/PullOutTest.h"

#include "mk/caches/Texture2D.h"
#include "mk/nodes/Sprite.h"
#include "pullout/TCumberBase.h"

#include <functional>
#include <string>

namespace courses_test {

/// The file name of the image `sprite` shows ("" for none).
inline std::string imageOf(const mk::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) {
        return "";
    }
    const std::string& path = sprite->getTexture()->getPath();
    return path.substr(path.find_last_of('/') + 1);
}

/// The colliding figure of an obstacle.
inline mk::Sprite* chara(mk::Node* cumber) {
    return cumber->getChildByTag<mk::Sprite>(TCumberBase::TAG_CHARA);
}

class CourseTest : public pullout_test::PullOutTest {
protected:
    /// Runs frames until `done` holds, at most `limit` frames; returns how many ran, or -1 if it
    /// never held.
    int framesUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) {
                return frames;
            }
            runFrames(1);
        }
        return -1;
    }

    /// Runs member `stage`'s course in `area` as the only screen, its manual already seen, so that
    /// it has started.
    template <typename Course> Course* openStage(int stage, int area) {
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
        gdm()->setShowManual(1, true);
        Course* course = Course::create();
        mk::Scene* scene = TransScenes::sceneWith(course);
        if (mk::Director::getInstance()->getRunningScene()) {
            // A test that goes through several courses swaps each for the next.
            mk::Director::getInstance()->replaceScene(scene);
            runFrames(1);
        } else {
            runScene(scene);
        }
        return course;
    }

    /// How often `file` has been played so far.
    int timesPlayed(const std::string& file) {
        int count = 0;
        for (const std::string& played : playedSounds()) {
            count += played == file ? 1 : 0;
        }
        return count;
    }
};

} // namespace courses_test
