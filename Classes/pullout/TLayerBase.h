#pragma once

#include "mk/base/Vec2.h"
#include "toolkit/QxBaseLayer.h"

#include <string>
#include <vector>

namespace mk {
class Layer;
}

class TCumberBase;
class TMimige001;
class TMimikaki001;

/// The pull-out game: the player drags the ear pick with its lump of ear wax up through a
/// scrolling course of moving obstacles and sweeping ear hairs. This layer owns everything every
/// course shares (the prize decision, the first-play manual, the drag and scrolling, the
/// collision and goal tests, success and failure); one subclass per member adds the course's
/// obstacles through the four virtual steps `initMimige`, `initCumber`, `startAction`, `stopAction`.
class TLayerBase : public QxBaseLayer {
public:
    static constexpr int TAG_BACK = 1;
    static constexpr int TAG_GE_LAYER = 2;
    static constexpr int TAG_MANUAL = 3;
    static constexpr int TAG_FUKIDASI = 4;
    static constexpr int TAG_MIMIKAKI = 5;
    static constexpr int TAG_TXT_READY = 6;

    static constexpr int Z_BACK = 0;
    static constexpr int Z_MIMIKAKI = 20;
    static constexpr int Z_GE_LAYER = 30;
    static constexpr int Z_FUKIDASI = 60;
    static constexpr int Z_TXT_READY = 60;
    static constexpr int Z_MANUAL = 100;
    static constexpr int Z_ANDROID_KEY = 500;
    /// The z-order of every hair in the ge layer.
    static constexpr int Z_MIMIGE = 20;

    ~TLayerBase() override;

    /// Builds the whole scene in its fixed order; false only if the base layer fails.
    bool init() override;

    /// Adds the pull-out's two sprite sheets to the frame cache.
    void loadTexture();
    /// Takes them out again (run when the layer is destroyed).
    void removeTexture();
    /// The course's background; sets `scrollMax`.
    void initBackLayer();
    /// The pick, held 130 left and 120 right of its start.
    void initMimikaki();
    /// The empty layer that holds hairs and obstacles and scrolls with the background.
    void initGeLayer();
    /// The hidden failure balloon "ポロッ！".
    void initFukidasi();
    /// The ready text shown until the start.
    void initTxtReady();
    /// Swaps the ready text for its second picture and slides it out to the left.
    void removeTxtReady();
    /// Attaches the back-key controller.
    void initAndrodKey();

    /// Creates the hairs; every course makes two or three.
    virtual void initMimige();
    /// Creates the course's obstacles; the base has none.
    virtual void initCumber();
    /// Starts the course's obstacles; the base has none.
    virtual void startAction();
    /// Stops them at the goal or the failure; the base has none.
    virtual void stopAction();
    /// Starts the obstacle tagged `tag` in the ge layer, if there is one.
    void startCumber(int tag, bool loop = true);
    /// Stops the obstacle tagged `tag` in the ge layer, if there is one.
    void stopCumber(int tag);

    /// Creates min (when min == max) or a drawn number in min..max of hairs in the ge layer.
    void createMimige(int min, int max);
    /// Decides the prize kind and the look of the lump on the pick.
    void drawingMimikuso();

    /// Run when the entry transition has finished: the manual on first play, else the start.
    void TreasureInitialize();
    /// Shows the pull-out manual; its closing starts the pull-out. Saves the shown flag at once.
    void showManualPopup();
    /// Starts the pull-out: drag accepted, per-frame tests on, obstacles moving.
    void startTreasure();

    /// The per-frame step: scroll, goal, then obstacles, then hairs.
    void update(float dt) override;
    /// Places background and ge layer from `scrollPos`.
    void setScroll();
    /// One drag step (previous minus current touch position) for scrolling and the pick.
    void move(const mk::Vec2& delta);

    /// Leaves for the result screen when the pick is above the goal line.
    bool checkGoal();
    /// True when an obstacle ends the pull-out this frame.
    bool checkCollisionCumber();
    /// True when a hair ends the pull-out this frame.
    bool checkCollisionMimige();
    /// Spends the pick's protection on obstacle `index`; true when it was spent.
    bool checkFailCancelCumber(int index);
    /// Spends the pick's protection on hair `index`; true when it was spent.
    bool checkFailCancelMimige(int index);
    /// Takes the collectible hair `index` in place of the wax.
    void getMimigeAction(int index);

    /// The lost pull-out: the lump drops, the balloon shows, back to the main game.
    void startFailed();
    /// Timer 0.8 s after the failure: shows the balloon.
    void failedAction(float dt);
    /// Timer 0.5 s after the balloon: back to the main game with the fail face.
    void tranMainScene(float dt);
    /// The won pull-out: hands prize kind and hair index to the result screen.
    void transSuccessScene();

    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;
    void onTouchMoved(mk::Touch* touch, mk::Event* event) override;
    void onTouchEnded(mk::Touch* touch, mk::Event* event) override;
    void onEnterTransitionDidFinish() override;

    /// The layer holding hairs and obstacles (ge-layer coordinates), or null before `initGeLayer`.
    mk::Layer* getGeLayer() const;
    /// The pick, or null before `initMimikaki`.
    TMimikaki001* getMimikaki() const;
    int getItemState() const { return itemState; }
    int getGeIndex() const { return geIndex; }
    bool isStarted() const { return isStart == 1; }
    bool isEnded() const { return isEnd; }
    float getScrollPos() const { return scrollPos; }
    float getScrollMax() const { return scrollMax; }
    const std::vector<TMimige001*>& getMimigeList() const { return mimigeList; }
    const std::vector<TCumberBase*>& getCumberList() const { return cumberList; }

protected:
    TLayerBase();

    /// Hairs still in play, in creation order (borrowed: the ge layer owns them).
    std::vector<TMimige001*> mimigeList;
    /// Obstacles that can still collide, in the course's order (borrowed: the ge layer owns them).
    std::vector<TCumberBase*> cumberList;
    int mimiPain = 0;
    /// Upward finger travel so far; never below 0, not capped.
    float scrollPos = 0.0f;
    /// Background height minus visible height.
    float scrollMax = 0.0f;
    /// The prize kind, a `SuccessLayer::ItemState`.
    int itemState = 0;
    /// The caught hair's index, -1 while none.
    int geIndex = -1;
    /// 0 until the pull-out has started, then 1.
    int isStart = 0;
    /// Set once the pull-out is lost; nothing is tested afterwards.
    bool isEnd = false;
    mk::Vec2 touchPos;

private:
    /// The hair sheet loaded for this stage, unloaded with the layer.
    std::string mimigeSheet_;
};

// A course adds its obstacles in `initCumber` and lists those that collide:
//
//     void TLayer09::initCumber() {
//         auto* rock = TCumberFall::create("t_cumber0901.png");
//         getGeLayer()->addChild(rock, 30, 40);
//         cumberList.push_back(rock);
//     }
//     void TLayer09::startAction() { getGeLayer()->getChildByTag<TCumberBase>(40)->startAction(true); }
//
// A course that ends the pull-out by itself (an expiring gauge) does what a lost collision test
// does: unless `isEnd` is already set, set it, `unscheduleUpdate()` and `startFailed()`.
