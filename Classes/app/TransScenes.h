#pragma once

#include "mk/nodes/Node.h"
#include "results/CatchRecord.h"

namespace mk {
class Scene;
}

/// Every change of screen: builds the new screen's scene around its root layer, fades to it and puts
/// it on the scene stack. A service object (never added to a scene); the shared one is reached through
/// `InitScene::sharedInstance()->gts()`.
///
/// Screens call the operations whose names begin with "to": they empty the texture cache and write
/// the game file, then replace the running screen. The one push of a run is `initMainScene`, from the
/// title, so the stack always holds the start-up scene and exactly one screen above it.
class TransScenes : public mk::Node {
public:
    /// How a new scene goes on the stack.
    enum TransType {
        /// On top; the running scene waits below.
        PUSH = 0,
        /// In place of the running scene.
        REPLACE = 1,
    };

    /// A new service (autoreleased).
    static TransScenes* create();

    // Operations the screens call ---------------------------------------------------------------

    /// The title's hand-over: pushes the main game with a 0.5 s fade (no cache clearing, no save).
    void initMainScene();
    /// Back to the main game (list, reward and settings back buttons).
    void toMainScene();
    /// Back to the main game after a failed pull-out, with the fail face.
    void toMainSceneFromTreasureScene();
    /// The pull-out game of the current stage, after a hit.
    void toTreasureScene();
    /// The result screen with the prize (`state` is the prize kind, 0 to 3), without a fade.
    void toSccessScene(int state, int index);
    /// The ear-wax list, showing the catch that `shown` recorded; without one, just the collection.
    void toListItemScene(const CatchRecord& shown = CatchRecord());
    /// The ear-hair list, showing the hair that `shown` recorded; without one, just the collection.
    void toListMimigeScene(const CatchRecord& shown = CatchRecord());
    /// The rewards.
    void toRewardScene();
    /// The settings.
    void toConfigScene();
    /// The step every "to" operation begins with: writes the game file. The texture cache keeps what
    /// fits its budget for the screens to come.
    void removeAllCacheData();

    // Building operations (each logs the destination's line first) -----------------------------

    /// The main game; `resetFail` shows it with the fail face.
    void transMainScene(TransType type, float duration, bool resetFail);
    /// The pull-out game whose layer belongs to the current stage (stage 1 and any unknown value: the first).
    void transTreasureScene(TransType type, float duration);
    /// The result screen with its prize set before it is shown; at once, `duration` is not used.
    void transSccessScene(TransType type, float duration, int state, int index);
    /// The ear-wax list; the effect is set when `shown` holds a weight or a new piece.
    void transListItemScene(TransType type, float duration, const CatchRecord& shown);
    /// The ear-hair list; the effect is set when `shown` holds a new hair.
    void transListMimigeScene(TransType type, float duration, const CatchRecord& shown);
    void transRewardScene(TransType type, float duration);
    void transConfigScene(TransType type, float duration);

    // The parts every building operation is made of -------------------------------------------

    /// A fresh scene holding `layer` as its only child; null for a null layer.
    static mk::Scene* sceneWith(mk::Node* layer);
    /// Puts `scene` on the stack at once by `type`. A null scene changes nothing.
    static void putScene(mk::Scene* scene, TransType type);
    /// Puts `scene` on the stack by `type` through a fade through black of `duration` seconds.
    static void putSceneWithFade(mk::Scene* scene, TransType type, float duration);

private:
    TransScenes() = default;
};

// Destinations and their root layers: main game MainLayer, pull-out TLayer01..TLayer07 by stage,
// result SuccessLayer, ear-wax list ListItemLayer, ear-hair list ListMimigeLayer, rewards
// RewardLayer, settings ConfigLayer. A destination whose layer is not part of the game yet logs its
// line and stays on the current screen.
