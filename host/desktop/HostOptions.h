#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asked the desktop program to do.
///
/// Empty strings and empty optionals mean "the default": the real wall clock, the writable folder
/// of the desktop user, the content folder beside the executable, no fixed random seed.
struct HostOptions {
    /// Run without a window or audio device, on a fixed 1/60 s step.
    bool headless = false;
    /// Script of timed input; "-" reads standard input. Empty: no script.
    std::string scriptPath;
    /// Seed for every random draw of the game (the game's generators take 32 bits); none: a fresh
    /// seed from the system on every run.
    std::optional<std::uint32_t> seed;
    /// Start of the wall clock in seconds since the epoch; none follows the system clock.
    std::optional<std::int64_t> clockEpoch;
    /// Writable folder for saves; empty: the desktop default.
    std::string dataDir;
    /// Content folder; empty: "Resources/" beside the executable.
    std::string resourcesDir;
    /// Device frame size in pixels.
    int screenWidth = 640;
    int screenHeight = 1136;
    /// Print the usage text and stop.
    bool showHelp = false;
    /// Print the version and stop.
    bool showVersion = false;
};
