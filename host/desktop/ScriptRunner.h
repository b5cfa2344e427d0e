#pragma once

#include "HeadlessLoop.h"
#include "ScriptCommand.h"

#include <iostream>
#include <string>

/// Carries out a run script on a headless loop, one line at a time.
///
/// A line is read only when the one before it has been carried out, and standard output is flushed
/// before each read, so another program can write the script into a pipe while it reads the log
/// and decide what to send next. See ScriptCommand for the lines themselves.
class ScriptRunner {
public:
    /// How a run ended.
    enum class Outcome {
        Finished,    ///< `quit` or the end of the script
        GameEnded,   ///< the game itself ended; the rest of the script is not read
        Interrupted, ///< SIGINT or SIGTERM arrived (see HeadlessLoop::stopOnSignals)
        OutputLost,  ///< a log line could not be written: nobody reads the game any more
        Failed,      ///< a malformed line or a command that could not be carried out
    };

    /// Runs the script on `loop`, which must outlive the runner. `depth` lines are answered on
    /// `reports` (standard error in `mimi`), so the game's log on standard output stays the game's own.
    static constexpr std::size_t MAX_LINE_BYTES = 4096;

    explicit ScriptRunner(HeadlessLoop& loop, std::ostream& reports = std::cerr)
        : loop_(loop), reports_(reports) {}

    /// Reads and carries out `script` up to its end, a `quit`, the game's end, a signal, a log line
    /// that could not be written or the first failure. On failure `error` names the line number and
    /// the problem; a line longer than MAX_LINE_BYTES is one (`--script /dev/zero` is not a script).
    Outcome run(std::istream& script, std::string& error);

private:
    /// Carries out one command; Finished here means "done, read the next line".
    Outcome carryOut(const ScriptCommand& command, std::string& error);
    bool tap(mk::Vec2 at);
    bool drag(mk::Vec2 from, mk::Vec2 to, std::int64_t frames);

    void reportDepth();

    HeadlessLoop& loop_;
    std::ostream& reports_;
};
