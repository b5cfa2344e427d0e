#pragma once

#include "mk/base/RefPtr.h"
#include "mk/base/Size.h"
#include "mk/base/Vec2.h"
#include "mk/events/Touch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mk {

class ActionManager;
class DrawList;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TransitionFade;

/// How the design space is fitted into the device's frame.
enum class ResolutionPolicy {
    /// The whole design area is visible, scaled to fit, with bars on two sides where the shapes differ.
    SHOW_ALL,
    /// The design width fills the frame; the design height follows the frame's shape.
    FIXED_WIDTH,
};

/// The one director of the program: the scene stack, the frame loop and the shared services.
///
/// Everything it does happens on the main thread, from `mainLoop`. The one entry from other threads
/// is `performInMainThread`.
class Director {
public:
    static Director* getInstance();

    // Scenes (a change takes effect at the start of the next frame or after this frame's timers) ---

    /// Starts with `scene` as the only scene; refused when a scene is running already.
    void runWithScene(Scene* scene);
    /// Puts `scene` on top of the stack; the running scene waits below (exited, not cleaned up).
    void pushScene(Scene* scene);
    /// Takes the top scene off (it is cleaned up) and runs the one below; popping the last scene ends the
    /// program.
    void popScene();
    /// Swaps the top scene for `scene`; the old one is cleaned up. A `TransitionFade` fades to its scene.
    void replaceScene(Scene* scene);
    /// The scene entered and drawn now (a transition while one runs), or null.
    Scene* getRunningScene() const { return running_.get(); }
    /// The number of scenes on the stack (a running transition counts as its incoming scene).
    std::size_t getSceneStackDepth() const { return stack_.size(); }

    // Services ----------------------------------------------------------------------------------

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    // Screen ------------------------------------------------------------------------------------

    /// The device's drawable area in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    /// The coordinate space the game lays itself out in, and how it is fitted into the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design space in use: the size asked for, its height following the frame under FIXED_WIDTH.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// The part of the design space that is on screen.
    Size getVisibleSize() const;
    /// The lower-left corner of the visible part, in design units.
    Vec2 getVisibleOrigin() const;
    /// Pixels per design unit.
    float getFrameScale() const { return scale_; }
    /// A frame point (pixels, origin top left, y down, as windows report them) in design units.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    /// A design point in frame pixels (origin top left, y down).
    Vec2 designToFrame(const Vec2& designPoint) const;

    // Frame loop --------------------------------------------------------------------------------

    /// The time between frames the host aims for, in seconds (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Lets `mainLoop` run frames again.
    void startAnimation() { animating_ = true; }
    /// Holds the frame loop: `mainLoop` does nothing until `startAnimation`.
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    /// Runs one frame of `dt` seconds (see the frame order below).
    void mainLoop(float dt);
    /// The `dt` of the frame running (or last run).
    float getDeltaTime() const { return deltaTime_; }
    /// Frames run since start or reset.
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    /// Asks the host to end the program; the host reads `isEndRequested()` after each frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    /// The backend that draws frames (borrowed; null for none). It must outlive its attachment.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    /// The running scene as quads in drawing order.
    void buildDrawList(DrawList& list) const;

    // Input and other threads -------------------------------------------------------------------

    /// Runs `task` on the main thread at the start of the next frame. Safe from any thread.
    void performInMainThread(std::function<void()> task);
    /// Queues a phase of the one finger's touch, in design units, for the next frame (main thread only).
    void postTouch(TouchPhase phase, const Vec2& designPoint);
    /// Queues a press and release of the back key for the next frame (main thread only).
    void postBackKey();

    /// Back to the state of a fresh program, for tests: scenes exited and dropped, timers, actions,
    /// listeners, caches, queues and the autorelease pool emptied, screen and loop settings at their
    /// defaults.
    void reset();

    /// Called by a fade when its time is up: its incoming scene takes its place on the stack.
    void finishTransition(TransitionFade* transition);

private:
    struct Input {
        bool backKey;
        TouchPhase phase;
        Vec2 location;
    };

    Director();
    void applySceneChange();
    void leaveScene(Scene* scene, Scene* next);
    void runMainThreadTasks();
    void dispatchInput();
    void dispatchTouch(TouchPhase phase, const Vec2& location);
    void dispatchBackKey();
    void updateScreen();
    bool isInStack(const Scene* scene) const;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;

    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scale_ = 1.0f;
    Vec2 viewportOffset_;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool endRequested_ = false;
    float deltaTime_ = 0.0f;
    std::uint64_t totalFrames_ = 0;
    Renderer* renderer_ = nullptr;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    std::deque<Input> input_;
    RefPtr<Touch> touch_;
};

/// The frame (`mainLoop(dt)`), in order:
///  1. a pending scene change takes effect;
///  2. tasks handed over by `performInMainThread` run;
///  3. queued input is dispatched (dropped while a fade runs: neither scene gets touches or keys);
///  4. actions step (`ActionManager::update(dt)`);
///  5. the scheduler runs per-frame updates, then timers;
///  6. the audio engine advances and calls the finish callbacks of sounds that ended;
///  7. a scene change asked for during this frame takes effect;
///  8. the frame is drawn if a renderer is attached and wants it;
///  9. the autorelease pool is drained.
///
/// A host drives it like this:
///
///     director->setFrameSize(720, 1280);
///     app.applicationDidFinishLaunching();          // sets the design resolution, runs the first scene
///     while (!director->isEndRequested()) {
///         director->postTouch(TouchPhase::BEGAN, director->frameToDesign(mousePixel));
///         director->mainLoop(1.0f / 60);
///     }

} // namespace mk
