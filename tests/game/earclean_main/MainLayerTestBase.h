#pragma once

// The main scene's layer on the headless scene graph, with the pick moved straight to where a test
// wants it (or dragged there by real touches), and the game file read back from disk.

#include "earclean/MainLayer.h"
#include "earclean/Mimikaki.h"
#include "earclean/PainLayer.h"
#include "mk/director/Director.h"
#include "mk/files/PropertyList.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"

#include <algorithm>
#include <string>

namespace earclean_test {

class MainLayerTestBase : public mk_test::GameTest {
protected:
    /// Creates the layer in a scene of its own and runs one frame (the stage entry starts).
    MainLayer* openLayer(bool afterFail = false) {
        MainLayer* layer = MainLayer::create();
        EXPECT_NE(layer, nullptr);
        if (afterFail) {
            layer->resetStatuFail();
        }
        layer_ = enter(layer);
        return layer;
    }

    /// A layer whose entry is over and whose game runs: no walk-in, tutorial seen, the fail entry
    /// (which brings the pick in without animations).
    MainLayer* playingLayer() {
        gdm()->setCharaShow(false);
        gdm()->setShowManual(0, true);
        MainLayer* layer = openLayer(true);
        EXPECT_TRUE(layer->isPlaying());
        return layer;
    }

    /// A playing layer whose hidden target lies between `deepest` and `shallowest`. Each entry draws a
    /// new target, so the scene is entered anew (as after a pull-out) until one falls there.
    MainLayer* playingLayerAimedBetween(float deepest, float shallowest) {
        for (int i = 0; i < 1000; ++i) {
            MainLayer* layer = playingLayer();
            float insert = layer->getTargetInsert();
            if (insert >= deepest && insert <= shallowest) {
                return layer;
            }
            mk::Director::getInstance()->reset();
        }
        ADD_FAILURE() << "no target between " << deepest << " and " << shallowest;
        return layer_;
    }

    Mimikaki* pick() const { return layer_->getMimikaki(); }

    /// Puts the pick at `angle` and `insert` through its relative operations.
    void placePick(float angle, float insert) {
        pick()->setAngle(angle - pick()->getAngle());
        pick()->setInsert(pick()->getInsert() - insert);
    }

    /// The pick's depth a bit off the target (the hit window is at least ±14 deep).
    void placeNearTarget(float angleOff, float insertOff) {
        placePick(layer_->getTargetAngle() + angleOff, layer_->getTargetInsert() + insertOff);
    }

    /// Moves the pick every frame well away from a target between -230 and -100 (each move draws the
    /// mystery chance once) until the mystery event's sound plays; false when it never came up.
    bool wiggleUntilMystery() {
        placeNearTarget(layer_->getTargetAngle() > 0 ? -25.0f : 25.0f, 0);
        clearSounds();
        for (int frame = 0; frame < 60000; ++frame) {
            pick()->setAngle(frame % 2 ? 0.25f : -0.25f);
            runFrames(1);
            auto sounds = playedSounds();
            if (std::find(sounds.begin(), sounds.end(), "se_wibble.mp3") != sounds.end()) {
                return true;
            }
        }
        return false;
    }

    /// The game file as it is on disk.
    mk::ValueMap gameFile() const {
        return mk::PropertyList::readFile(writableDir() + "Mimi_data_game").root;
    }
    int painOnDisk() const { return gameFile()["MimiPain"].asInt(); }
    int kusoTimeOnDisk() const { return gameFile()["KusoTime"].asInt(); }

    /// Prepares the pain and recovery moment in the store and on disk, as a previous run left them.
    void savedPain(int pain, long long secondsAgo) {
        gdm()->setMimiPain(pain);
        gdm()->setTime(int(START_EPOCH - secondsAgo));
        gdm()->saveGameData();
    }

    std::string cureTimeText() const { return layer_->getPainLayer()->getCureTimeLabel()->getString(); }
    std::string painText() const { return layer_->getPainLayer()->getPainLabel()->getString(); }

    MainLayer* layer_ = nullptr;
};

} // namespace earclean_test
