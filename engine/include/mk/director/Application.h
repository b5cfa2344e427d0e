#pragma once

namespace mk {

/// The game's side of the program's life: the host calls these hooks as the program starts, goes
/// to the background and comes back.
///
/// The game derives one class from it and makes one instance; `getInstance` finds it.
class Application {
public:
    /// The instance made last, or null.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The engine is ready: set the design resolution and run the first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The program went to the background (or its window is closing): save what must survive.
    virtual void applicationDidEnterBackground() = 0;
    /// The program came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace mk
