#pragma once

#include "HostOptions.h"

class WindowLoop;

/// A whole scripted run: the game started, the script carried out, the game sent to the background
/// at the end. Without a window the devices are silent and nothing leaves the machine; in a window
/// the frames are drawn there, sound plays on the real device and the host bridge is the window's.
class HeadlessRun {
public:
    /// Keeps SDL (used inside the engine's backends) away from any real display or sound device.
    /// Call before anything touches SDL.
    static void useNoDevices();
    /// Runs the script `options.scriptPath` and returns the exit status: 0 at its end, at `quit`, at
    /// SIGINT or SIGTERM, when the window is closed (these four send the game to the background
    /// first) or when the game ends, 2 for a script that cannot be read or carried out, 1 when the
    /// game refuses to start. `window`, when given, is open and outlives the run.
    static int run(const HostOptions& options, WindowLoop* window = nullptr);
};
