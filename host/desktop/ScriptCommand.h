#pragma once

#include <cstdint>
#include <string>

/// One line of a run script, read and checked but not yet carried out.
///
/// Times are turned into frame counts here, at 60 frames a second, so the runner only ever counts
/// frames: `wait S` is round(S x 60) frames, a drag over S seconds moves during max(1, round(S x 60))
/// frames. Coordinates are design units.
struct ScriptCommand {
    enum class Kind {
        Nothing,      ///< a blank or comment-only line
        Frames,       ///< `wait SECONDS` or `frames N`: run `frames` frames
        Down,         ///< queue a touch down at `x`, `y`
        Move,         ///< queue a touch move to `x`, `y`
        Up,           ///< queue a touch up at `x`, `y`
        Tap,          ///< down at `x`, `y`, one frame, up, one frame
        Drag,         ///< down at `x`, `y`, `frames` frames moving to `x2`, `y2`, up, one frame
        KeyBack,      ///< queue a back-key press for the next frame
        ClockAdvance, ///< move the wall clock by `seconds`
        ClockSet,     ///< set the wall clock to `seconds` since the epoch
        Screenshot,   ///< write the current picture to `path`
        Depth,        ///< report how many scenes the director's stack holds
        Quit,         ///< end the run
    };

    Kind kind = Kind::Nothing;
    /// The script line it came from, counted from 1.
    int line = 0;
    float x = 0;
    float y = 0;
    float x2 = 0;
    float y2 = 0;
    std::int64_t frames = 0;
    std::int64_t seconds = 0;
    std::string path;

    /// Reads one script line. On failure returns false and sets `error` to a message that names the
    /// line number and says what is wrong.
    static bool parse(const std::string& text, int lineNumber, ScriptCommand& out, std::string& error);
};
