#pragma once

#include "HostOptions.h"

class WindowLoop;

/// A whole scripted run: the game started, the script carried out, the game sent to the background
/// at the end. Without a window the sound device is silent; in a window the frames are drawn there
/// and sound plays on the real device. The host bridge is the installed platform's.
class HeadlessRun {
public:
    /// Runs the script `options.scriptPath` and returns the exit status: 0 at its end, at `quit`, at
    /// SIGINT or SIGTERM, when the window is closed (these four send the game to the background
    /// first) or when the game ends, 2 for a script that cannot be read or carried out, 1 when the
    /// game refuses to start. `window`, when given, is open and outlives the run.
    static int run(const HostOptions& options, WindowLoop* window = nullptr);
};
