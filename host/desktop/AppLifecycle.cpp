/*
 * Forwards the host's lifecycle moments to the game's application object, which is looked up again
 * on every call, so it has to exist by the time launch runs if the game is to start.
 */
#include "AppLifecycle.h"

#include "mk/director/Application.h"
#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"

bool AppLifecycle::launch() {
    if (mk::Application* app = mk::Application::getInstance()) {
        return app->applicationDidFinishLaunching();
    }
    mk::Director* director = mk::Director::getInstance();
    const mk::Size frame = director->getFrameSize();
    // With the design size equal to the frame, one design unit is one pixel.
    director->setDesignResolutionSize(frame.width, frame.height, mk::ResolutionPolicy::SHOW_ALL);
    director->runWithScene(mk::Scene::create());
    return true;
}

void AppLifecycle::enterBackground() {
    if (mk::Application* app = mk::Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void AppLifecycle::enterForeground() {
    if (mk::Application* app = mk::Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}
