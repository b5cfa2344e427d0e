#pragma once

#include "HostOptions.h"

/// A whole run without a display: silent devices, the game started, the script carried out, the
/// game sent to the background at the end.
class HeadlessRun {
public:
    /// Keeps SDL (used inside the engine's backends) away from any real display or sound device.
    /// Call before anything touches SDL.
    static void useNoDevices();
    /// Runs the script `options.scriptPath` and returns the exit status: 0 at its end, at `quit`, at
    /// SIGINT or SIGTERM (these three send the game to the background first) or when the game ends, 2 for a
    /// script that cannot be read or carried out, 1 when the game refuses to start.
    static int run(const HostOptions& options);
};
