#include "AndroidPlatform.h"

#include "AndroidLogSink.h"
#include "FramePace.h"
#include "JniHostBridge.h"
#include "OfflinePages.h"

#include "app/InitScene.h"

#include "mk/director/Director.h"

#include <utility>

namespace {

// Set once the game has run in this process: the engine and the game keep their state in statics.
bool ranBefore = false;

} // namespace

AndroidPlatform::AndroidPlatform(std::string internalStorage)
    : internalStorage_(std::move(internalStorage)) {}

bool AndroidPlatform::open(std::string& error) {
    // Without it the saves would land in whatever folder the process happens to run in.
    if (internalStorage_.empty()) {
        error = std::string("the app's internal storage is unknown: ") + SDL_GetError();
        return false;
    }
    // The back key is the game's (it asks whether to quit) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game is laid out upright only.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    if (!window_.create(SDL_WINDOWPOS_UNDEFINED, 0, 0, SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        error = std::string("cannot open the screen: ") + SDL_GetError();
        return false;
    }
    if (!window_.createRenderer(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        error = std::string("cannot draw on the screen: ") + SDL_GetError();
        return false;
    }
    // The whole screen is the frame; the director learns it now, so the window draws it unscaled.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(window_.renderer(), &width, &height);
    frame_ = mk::Size(static_cast<float>(width), static_cast<float>(height));
    mk::Director::getInstance()->setFrameSize(frame_.width, frame_.height);
    window_.startDrawing();
    return true;
}

std::string AndroidPlatform::writablePath() const {
    return internalStorage_;
}

std::vector<std::string> AndroidPlatform::contentFolders() const {
    return {""};
}

mk::Size AndroidPlatform::frameSize() const {
    return frame_;
}

mk::Log::Sink AndroidPlatform::logSink() {
    return AndroidLogSink::write;
}

std::unique_ptr<mk::HostBridge> AndroidPlatform::createHostBridge() {
    return mk::JniHostBridge::toLoadedHost();
}

void AndroidPlatform::forgetEarlierRun() {
    if (!ranBefore) {
        return;
    }
    // The earlier run ended (the director still says so) and its scenes and services would answer
    // the new one's start.
    InitScene::destroyInstance();
    mk::Director::getInstance()->reset();
    ranBefore = false;
}

int AndroidPlatform::pumpFrames() {
    ranBefore = true;
    // The phone has no downloads: the information page comes from the APK's assets.
    OfflinePages::answer();
    if (!mk::Platform::launch()) {
        mk::logTagged(mk::Log::Priority::ERROR, "android", "the game refused to start");
        return 1;
    }
    FramePace pace;
    pace.start();
    while (step(pace.beginFrame())) {
        pace.waitForFrameEnd();
    }
    // The game's own end and the system's both save first, as going to the background does; no
    // frame ran since the app went there, so what it saved then stands.
    enterBackground();
    return 0;
}

bool AndroidPlatform::step(float dt) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    if (closing_ || mk::Platform::isEnding()) {
        return false;
    }
    mk::Platform::frame(dt);
    return !mk::Platform::isEnding();
}

void AndroidPlatform::handle(const SDL_Event& event) {
    if (finger_.handle(event)) {
        return;
    }
    switch (event.type) {
    case SDL_KEYUP:
        // The game asks its question when the key is let go, as a phone's back key acts.
        if (event.key.keysym.sym == SDLK_AC_BACK) {
            mk::Platform::backKey();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        finger_.cancel();
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        // A screen that was covered or restored shows its picture again, though nothing changed.
        if (window_.sceneRenderer() && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        event.window.event == SDL_WINDOWEVENT_RESTORED ||
                                        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            window_.sceneRenderer()->invalidate();
        }
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        closing_ = true;
        break;
    default:
        break;
    }
}
