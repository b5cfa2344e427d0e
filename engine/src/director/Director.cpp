/*
 * Runs the game frame by frame and owns the scene stack, the screen mapping and the input queue.
 * Scene calls only edit the stack; applySceneChange later compares its top with the running scene
 * and calls the enter and exit hooks. Each pass of mainLoop applies a scene change, runs posted
 * tasks, input, actions and timers, applies a change again, draws, and empties the autorelease
 * pool. Touches and tasks are queued until that pass, so their handlers run at a known point of
 * the frame.
 */
#include "mk/director/Director.h"

#include "mk/actions/ActionManager.h"
#include "mk/audio/AudioEngine.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/DrawList.h"
#include "mk/director/Renderer.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventKeyboard.h"
#include "mk/nodes/TransitionFade.h"
#include "mk/time/Scheduler.h"

#include "backends/Backend.h"

#include <algorithm>
#include <limits>

namespace mk {

namespace {
constexpr float DEFAULT_WIDTH = 640.0f;
constexpr float DEFAULT_HEIGHT = 1136.0f;
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach the services.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()), textureCache_(std::make_unique<TextureCache>()),
      frameSize_(DEFAULT_WIDTH, DEFAULT_HEIGHT), requestedDesignSize_(DEFAULT_WIDTH, DEFAULT_HEIGHT) {
    // Scale and visible size are derived from the two sizes, so they must be worked out before
    // anything converts a point.
    updateScreen();
}

// Scenes ---------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!stack_.empty()) {
        logTagged(Log::Priority::WARN, "engine", "runWithScene refused: a scene is running already");
        return;
    }
    // The scene is entered at the next applySceneChange, not here.
    stack_.emplace_back(scene);
}

void Director::pushScene(Scene* scene) {
    if (scene) {
        stack_.emplace_back(scene);
    }
}

void Director::popScene() {
    // The last scene is not popped; the request is passed on as a wish to end.
    if (stack_.size() <= 1) {
        logTagged(Log::Priority::INFO, "engine", "popScene: no scene below the last one; ending");
        end();
        return;
    }
    stack_.pop_back();
}

// Changes only the top of the stack, so scenes below it stay. On an empty stack it starts the
// first scene.
void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        stack_.back() = scene;
    }
}

void Director::finishTransition(TransitionFade* transition) {
    // A fade that is no longer on top has been overtaken by another scene change, and its incoming
    // scene must not displace that one.
    if (!stack_.empty() && stack_.back().get() == transition) {
        stack_.back() = transition->getInScene();
    }
}

bool Director::isInStack(const Scene* scene) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
}

// Brings the running scene in line with the top of the stack. Several stack edits between two
// calls count as one change: a scene pushed and replaced before this runs is never entered. Edits
// made by the hooks themselves wait for the next call.
void Director::applySceneChange() {
    Scene* next = stack_.empty() ? nullptr : stack_.back().get();
    if (next == running_.get()) {
        return;
    }
    // Both stay alive through the hooks, whatever the hooks do to the stack.
    RefPtr<Scene> previous = running_;
    RefPtr<Scene> incoming = next;
    running_ = incoming;
    auto* nextFade = dynamic_cast<TransitionFade*>(next);
    auto* previousFade = dynamic_cast<TransitionFade*>(previous.get());
    if (previousFade) {
        // True means that the fade gives way to its own incoming scene; false means that something
        // else cut it short.
        previousFade->leave(next == previousFade->getInScene());
    } else if (previous && !nextFade) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        // A scene covered by a push is still in the stack and will come back, so it exits without
        // cleanup; a popped or replaced one is cleaned up.
        if (!isInStack(previous.get())) {
            previous->cleanup();
        }
    }
    if (nextFade) {
        // A fade that interrupts a fade starts from its colour.
        Scene* outgoing = previousFade ? nullptr : previous.get();
        // The outgoing scene is handed to the fade without its exit hooks having been called here.
        // The flag tells the fade whether that scene remains in the stack.
        nextFade->begin(outgoing, outgoing && isInStack(outgoing));
        nextFade->onEnter();
    } else if (next && !next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

// Screen ---------------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateScreen();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateScreen();
}

// Derives scale, offset and visible size from the frame and the requested design. The plain values
// set first remain if a size is unusable, so frameToDesign still has a scale of 1 to divide by.
void Director::updateScreen() {
    const Size& frame = frameSize_;
    const Size& design = requestedDesignSize_;
    designSize_ = design;
    scale_ = 1.0f;
    viewportOffset_ = Vec2();
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        logTagged(Log::Priority::WARN, "engine", "screen size not usable: frame %gx%g, design %gx%g",
                  double(frame.width), double(frame.height), double(design.width), double(design.height));
        return;
    }
    if (policy_ == ResolutionPolicy::SHOW_ALL) {
        // The smaller ratio keeps the whole design in view. A 640x1136 design in a 1000x1136 frame
        // gets scale 1 and bars of 180 on the left and right.
        scale_ = std::min(frame.width / design.width, frame.height / design.height);
        viewportOffset_ =
            Vec2((frame.width - design.width * scale_) / 2, (frame.height - design.height * scale_) / 2);
    } else {
        // The width decides the scale and the visible height follows: a 640x1136 design in a
        // 1280x1920 frame gets scale 2 and a visible size of 640x960.
        scale_ = frame.width / design.width;
        designSize_ = Size(design.width, frame.height / scale_);
    }
}

Size Director::getVisibleSize() const {
    return designSize_;
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2();
}

// Frame y grows downwards and design y upwards, hence the flip. With the 180 bars of a 1000x1136
// frame, frame point (180,0) becomes (0,1136). designToFrame is the exact reverse and must change
// with it.
Vec2 Director::frameToDesign(const Vec2& framePoint) const {
    return Vec2((framePoint.x - viewportOffset_.x) / scale_,
                designSize_.height - (framePoint.y - viewportOffset_.y) / scale_);
}

Vec2 Director::designToFrame(const Vec2& designPoint) const {
    return Vec2(designPoint.x * scale_ + viewportOffset_.x,
                (designSize_.height - designPoint.y) * scale_ + viewportOffset_.y);
}

// Frame loop -----------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        animationInterval_ = seconds;
    }
}

void Director::mainLoop(float dt) {
    // While paused nothing is lost: tasks and input stay queued for the next running frame.
    if (!animating_) {
        return;
    }
    ++totalFrames_;
    deltaTime_ = dt;
    applySceneChange();
    runMainThreadTasks();
    backend::takePicturesDecodedAhead();
    dispatchInput();
    actionManager_->update(dt);
    scheduler_->update(dt);
    AudioEngine::getInstance().update(dt);
    // Applied a second time so that a scene change asked for by a task, input, action or timer
    // shows in this frame's picture.
    applySceneChange();
    if (renderer_ && renderer_->wantsFrame()) {
        DrawList list;
        buildDrawList(list);
        renderer_->render(list);
    }
    // The pool is emptied last, so an object autoreleased during the frame can be used until the
    // frame ends.
    AutoreleasePool::getInstance().clear();
}

void Director::buildDrawList(DrawList& list) const {
    if (running_) {
        running_->visit(list);
    }
    list.finish();
}

// Input and other threads ----------------------------------------------------------------------------

void Director::performInMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runMainThreadTasks() {
    // The tasks are swapped out and run without the lock, because a task may call
    // performInMainThread itself and would otherwise deadlock. What it adds runs in the next
    // frame.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) {
        task();
    }
}

// Takes no lock, unlike performInMainThread, so it belongs on the thread that runs mainLoop.
void Director::postTouch(TouchPhase phase, const Vec2& designPoint) {
    input_.push_back(Input{false, phase, designPoint});
}

void Director::postBackKey() {
    input_.push_back(Input{true, TouchPhase::BEGAN, Vec2()});
}

void Director::dispatchInput() {
    // Input posted by a handler goes into the emptied queue and waits for the next frame.
    std::deque<Input> queued;
    queued.swap(input_);
    for (const Input& input : queued) {
        // Neither scene of a running fade answers input.
        if (!running_ || dynamic_cast<TransitionFade*>(running_.get())) {
            // Input during a fade is dropped, not kept for later.
            continue;
        }
        if (input.backKey) {
            dispatchBackKey();
        } else {
            dispatchTouch(input.phase, input.location);
        }
    }
}

void Director::dispatchTouch(TouchPhase phase, const Vec2& location) {
    if (phase == TouchPhase::BEGAN) {
        // A touch can still be open here, for instance when a fade swallowed its end. Listeners
        // get a cancel for it before the new one begins.
        if (touch_) {
            eventDispatcher_->dispatchTouch(TouchPhase::CANCELLED, touch_.get());
        }
        touch_ = Touch::create(0, location);
        eventDispatcher_->dispatchTouch(phase, touch_.get());
        return;
    }
    // A move or an end without a beginning has no touch to belong to and is ignored.
    if (!touch_) {
        return;
    }
    // The local reference keeps the touch alive through the dispatch, since touch_ lets go of it
    // first on an end or a cancel.
    RefPtr<Touch> touch = touch_;
    touch->moveTo(location);
    if (phase != TouchPhase::MOVED) {
        touch_ = nullptr;
    }
    eventDispatcher_->dispatchTouch(phase, touch.get());
}

void Director::dispatchBackKey() {
    EventKeyboard press(EventKeyboard::KeyCode::BACK, true);
    eventDispatcher_->dispatchEvent(&press);
    EventKeyboard release(EventKeyboard::KeyCode::BACK, false);
    eventDispatcher_->dispatchEvent(&release);
}

// Tests ----------------------------------------------------------------------------------------------

void Director::reset() {
    // With the stack emptied first, the running scene has nothing to return to and always gets its
    // full exit and cleanup, while the local reference holds it through the hooks.
    stack_.clear();
    RefPtr<Scene> previous = running_;
    running_ = nullptr;
    if (auto* fade = dynamic_cast<TransitionFade*>(previous.get())) {
        fade->leave(false);
    } else if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    // The scene is let go before the services are emptied, so that its nodes find them still in
    // place when they are freed.
    previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    input_.clear();
    touch_ = nullptr;
    AutoreleasePool::getInstance().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    textureCache_->removeAllTextures();
    textureCache_->setByteBudget(std::numeric_limits<std::size_t>::max());
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    // Catches whatever was autoreleased during the removals above.
    AutoreleasePool::getInstance().clear();

    frameSize_ = Size(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    requestedDesignSize_ = Size(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    policy_ = ResolutionPolicy::SHOW_ALL;
    updateScreen();
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    endRequested_ = false;
    deltaTime_ = 0.0f;
    totalFrames_ = 0;
    // Frames run without drawing until a renderer is set again.
    renderer_ = nullptr;
}

} // namespace mk
