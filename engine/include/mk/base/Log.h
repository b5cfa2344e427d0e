#pragma once

#include <functional>
#include <string>

namespace mk {

/// The engine's log: one line per message, with a tag and a priority.
///
/// Messages go to the sink: by default standard output, flushed after every line, exactly the
/// message text (the game's diagnostics are fixed texts that whole-game tests read). Tests install
/// a capture sink and read the lines back.
class Log {
public:
    enum class Priority { VERBOSE, DEBUG, INFO, WARN, ERROR };

    struct Line {
        Priority priority;
        std::string tag;
        std::string message;
    };
    using Sink = std::function<void(const Line&)>;

    /// The tag of the game's own messages (what `mk::log` writes under).
    static constexpr const char* GAME_TAG = "mimi";

    /// Writes one message. Safe from any thread: lines never interleave.
    static void write(Priority priority, const std::string& tag, const std::string& message);
    /// Replaces the sink; an empty sink restores the default (standard output).
    static void setSink(Sink sink);
    /// The sink installed now (empty while the default is in use), to put back later.
    static Sink getSink();
    /// Whether a line could not be written to standard output (a closed pipe, a full disk): a
    /// program whose output is its log should then end, saving first.
    static bool outputFailed();
};

// A sink may itself log (the lock is recursive) or replace the sink. `LogCapture` is the sink for
// tests.

/// printf-style message at INFO priority under the game's tag: `mk::log("Load[%d]", 12)`.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// printf-style message at a priority and a tag of one's own.
void logTagged(Log::Priority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace mk
