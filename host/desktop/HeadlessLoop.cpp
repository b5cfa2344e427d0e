#include "HeadlessLoop.h"

#include "mk/director/Director.h"

bool HeadlessLoop::runFrame() {
    mk::Director* director = mk::Director::getInstance();
    if (director->isEndRequested())
        return false;
    director->mainLoop(kFrameSeconds);
    ++frames_;
    return !director->isEndRequested();
}

bool HeadlessLoop::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!runFrame())
            return false;
    }
    return !hasEnded();
}

bool HeadlessLoop::hasEnded() const {
    return mk::Director::getInstance()->isEndRequested();
}

void HeadlessLoop::postTouch(mk::TouchPhase phase, mk::Vec2 location) {
    mk::Director::getInstance()->postTouch(phase, location);
}

void HeadlessLoop::postBackKey() {
    mk::Director::getInstance()->postBackKey();
}

bool HeadlessLoop::screenshot(const std::string& path, std::string& error) {
    // The desktop backend's off-screen drawing plugs in here, as one call: draw the running scene
    // (Director::buildDrawList) into a software surface of the frame size and save it as PNG at `path`.
    error = "cannot write screenshot '" + path + "': this build has no off-screen drawing yet";
    return false;
}
