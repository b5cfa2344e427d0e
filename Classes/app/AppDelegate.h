#pragma once

#include "mk/base/Size.h"
#include "mk/director/Application.h"
#include "mk/director/Director.h"

/// The game's application object: fixes the design space from the screen's shape, runs the start-up
/// scene, and saves and pauses the music when the program goes to the background.
///
/// The host makes one (on the desktop `main`, on Android the start-up hook) before the engine starts.
class AppDelegate : public mk::Application {
public:
    /// The design space for a screen and how it is fitted.
    struct DesignResolution {
        mk::Size size;
        mk::ResolutionPolicy policy;
    };

    /// The design space for a visible area of `width` x `height`: 640 x 960 show-all for shapes wider
    /// than 0.6666, 640 x 1136 show-all for shapes narrower than 0.56338, 640 x 1136 fixed-width between.
    static DesignResolution chooseDesignResolution(float width, float height);

    /// Logs the screen's sizes, sets the design space and 60 frames per second, runs `InitScene`.
    bool applicationDidFinishLaunching() override;
    /// Holds the frame loop, writes the game file and pauses the music (each service only if it exists).
    void applicationDidEnterBackground() override;
    /// Lets the frame loop run again and resumes the music unless it is muted.
    void applicationWillEnterForeground() override;
};
