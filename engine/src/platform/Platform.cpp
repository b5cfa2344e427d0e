#include "mk/platform/Platform.h"

#include "mk/base/WallClock.h"
#include "mk/director/Application.h"
#include "mk/director/Director.h"
#include "mk/files/FilePath.h"
#include "mk/files/FileUtils.h"
#include "mk/host/HostBridge.h"
#include "mk/nodes/Scene.h"
#include "mk/platform/ContentReader.h"

#include "backends/Backend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mk {

namespace {

Platform* installed = nullptr;

void tellBackground() {
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

/// Makes freed large blocks go back to the system. glibc maps each large block from the system and
/// unmaps it when freed, but what counts as large climbs to the largest such block freed (a decoded
/// sheet: up to 32 MB); from then on pictures and tables come from its heap, whose freed pages it
/// keeps: a long session held 14 MB more at its peak. A fixed threshold never climbs.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

Platform::~Platform() {
    if (installed == this) {
        installed = nullptr;
    }
}

ContentReader& Platform::contentReader() {
    return backend::contentReader();
}

bool Platform::install(Platform& platform, std::string& error) {
    returnLargeBlocksToTheSystem();
    installed = &platform;
    Log::setSink(platform.logSink());
    if (std::optional<std::int64_t> start = platform.wallClockStart()) {
        WallClock::set(*start);
    } else {
        WallClock::useSystemClock();
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string writable = platform.writablePath();
    files.setWritablePath(writable);
    if (!FilePath::isFolder(files.getWritablePath())) {
        error = "cannot create the data folder '" + writable + "'";
        return false;
    }
    files.setContentReader(&platform.contentReader());
    files.setSearchPaths(platform.contentFolders());
    const Size frame = platform.frameSize();
    Director::getInstance()->setFrameSize(frame.width, frame.height);
    HostBridge::set(platform.createHostBridge());
    return true;
}

Platform* Platform::current() {
    return installed;
}

bool Platform::launch() {
    if (Application* app = Application::getInstance()) {
        return app->applicationDidFinishLaunching();
    }
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    director->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::SHOW_ALL);
    director->runWithScene(Scene::create());
    return true;
}

void Platform::frame(float dt) {
    Director::getInstance()->mainLoop(dt);
}

bool Platform::isEnding() {
    return Director::getInstance()->isEndRequested();
}

void Platform::touch(TouchPhase phase, const Vec2& framePoint) {
    Director* director = Director::getInstance();
    director->postTouch(phase, director->frameToDesign(framePoint));
}

void Platform::backKey() {
    Director::getInstance()->postBackKey();
}

void Platform::enterBackground() {
    if (inBackground_) {
        return;
    }
    inBackground_ = true;
    tellBackground();
}

void Platform::enterForeground() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

void Platform::closing() {
    tellBackground();
}

} // namespace mk
