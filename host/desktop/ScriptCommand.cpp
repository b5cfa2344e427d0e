/*
 * Turns one line of a script into a ScriptCommand, or into a message naming the line. The comment
 * is cut off, the blanks around the rest are trimmed and the words split; the first word then
 * picks the reader that checks the others and fills the command. Times given in seconds become
 * frame counts here, except for the clock, which keeps whole seconds. Readers may leave a
 * half-filled command when they fail, so parse resets it before reporting the error.
 */
#include "ScriptCommand.h"

#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
// Bounds that keep frame counts and coordinates far from overflow; no real run comes near them.
constexpr double MAX_SECONDS = 10.0 * 24 * 3600;
// 864,000 seconds at 60 frames each: 51,840,000 frames, the same limit for 'frames' as for 'wait'.
constexpr std::int64_t MAX_FRAMES = static_cast<std::int64_t>(MAX_SECONDS * FRAMES_PER_SECOND);
constexpr double MAX_COORDINATE = 1.0e6;

std::string stripComment(const std::string& text) {
    // Without a '#', find returns npos and substr keeps the whole text. A '#' cuts the line
    // wherever it stands, even inside a screenshot path.
    return text.substr(0, text.find('#'));
}

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // The first search found a non-blank, so the last one exists too and the length is at least 1.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// A piece of a script line for a message: a script may come from another program, so the message
// stays one short printable line whatever the line held.
std::string quoted(const std::string& text) {
    constexpr std::size_t MAX_SHOWN = 40;
    std::string shown;
    // Unsigned, because where char is signed a byte from 0x80 up, as in UTF-8 text, would compare
    // below 0x20 and turn into '?'.
    for (unsigned char c : text.substr(0, MAX_SHOWN)) {
        shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    return "'" + shown + (text.size() > MAX_SHOWN ? "...'" : "'");
}

bool endsWithPng(const std::string& path) {
    // A bare ".png" has no name in front of the ending and is refused; "a.png" is the shortest
    // kind that passes.
    if (path.size() <= 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    // Lower-casing a copy of the ending lets "SHOT.PNG" pass while the path itself keeps its case.
    // tolower needs a value in the unsigned char range, hence the parameter type.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// Reads one line's words into a command; the caller adds the line number to the message.
class LineReader {
public:
    // All three are kept as references, so they must outlive the reader; parse uses it as a
    // temporary within one expression.
    LineReader(const std::vector<std::string>& words, const std::string& rest, ScriptCommand& out)
        : words_(words), rest_(rest), out_(out) {}

    bool read(std::string& error) {
        // Needs at least one word, which parse ensures by returning early on a blank line.
        const std::string& name = words_[0];
        if (name == "wait") {
            return readWait(error);
        }
        if (name == "frames") {
            return readFrames(error);
        }
        if (name == "down" || name == "move" || name == "up" || name == "tap") {
            return readPoint(error);
        }
        if (name == "drag") {
            return readDrag(error);
        }
        if (name == "key") {
            return readKey(error);
        }
        if (name == "clock") {
            return readClock(error);
        }
        if (name == "screenshot") {
            return readScreenshot(error);
        }
        if (name == "depth") {
            return readBare(ScriptCommand::Kind::Depth, error);
        }
        if (name == "quit") {
            return readBare(ScriptCommand::Kind::Quit, error);
        }
        error = "unknown command " + quoted(name);
        return false;
    }

private:
    bool arity(std::size_t count, const char* shape, std::string& error) const {
        // `count` leaves out the command's own name: "wait 2" is two words and passes with a count
        // of 1.
        if (words_.size() == count + 1) {
            return true;
        }
        error = "'" + words_[0] + "' takes " + shape;
        return false;
    }

    bool seconds(const std::string& text, double& out, std::string& error) const {
        if (NumberText::toFiniteDouble(text, out) && out >= 0 && out <= MAX_SECONDS) {
            return true;
        }
        error = "'" + words_[0] + "' needs seconds from 0 to " +
                std::to_string(static_cast<long>(MAX_SECONDS)) + ", not " + quoted(text);
        return false;
    }

    bool coordinate(const std::string& text, float& out, std::string& error) const {
        double value = 0;
        if (NumberText::toFiniteDouble(text, value) && std::fabs(value) <= MAX_COORDINATE) {
            // Within the coordinate bound a float still resolves steps of 1/16 or finer.
            out = static_cast<float>(value);
            return true;
        }
        error = "'" + words_[0] + "' needs design coordinates, not " + quoted(text);
        return false;
    }

    bool readWait(std::string& error) {
        double s = 0;
        if (!arity(1, "SECONDS", error) || !seconds(words_[1], s, error)) {
            return false;
        }
        out_.kind = ScriptCommand::Kind::Frames;
        // Rounded to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1, and 0.005 s gives
        // 0, so a very short wait may run no frame.
        out_.frames = std::llround(s * FRAMES_PER_SECOND);
        return true;
    }

    bool readFrames(std::string& error) {
        if (!arity(1, "N", error)) {
            return false;
        }
        std::uint64_t n = 0;
        // The text must start with a digit and be read to its end, so "-1", "+5" and "1.5" are all
        // refused.
        if (!NumberText::toUInt64(words_[1], n) || n > static_cast<std::uint64_t>(MAX_FRAMES)) {
            error = "'frames' needs a whole number from 0 to " + std::to_string(MAX_FRAMES) + ", not " +
                    quoted(words_[1]);
            return false;
        }
        out_.kind = ScriptCommand::Kind::Frames;
        out_.frames = static_cast<std::int64_t>(n);
        return true;
    }

    bool readPoint(std::string& error) {
        // The && chain order matters: the word count is checked first, so words_[1] and words_[2]
        // exist when they are read.
        if (!arity(2, "X Y", error) || !coordinate(words_[1], out_.x, error) ||
            !coordinate(words_[2], out_.y, error)) {
            return false;
        }
        const std::string& name = words_[0];
        // read lets just four names through to here, so whatever is not one of the first three is
        // "tap".
        out_.kind = name == "down"   ? ScriptCommand::Kind::Down
                    : name == "move" ? ScriptCommand::Kind::Move
                    : name == "up"   ? ScriptCommand::Kind::Up
                                     : ScriptCommand::Kind::Tap;
        return true;
    }

    bool readDrag(std::string& error) {
        double s = 0;
        if (!arity(5, "X1 Y1 X2 Y2 SECONDS", error) || !coordinate(words_[1], out_.x, error) ||
            !coordinate(words_[2], out_.y, error) || !coordinate(words_[3], out_.x2, error) ||
            !coordinate(words_[4], out_.y2, error) || !seconds(words_[5], s, error)) {
            return false;
        }
        out_.kind = ScriptCommand::Kind::Drag;
        // A drag lasts at least one frame, unlike a wait: 0 seconds gives 1 frame, 0.25 seconds
        // gives 15.
        out_.frames = std::max<std::int64_t>(1, std::llround(s * FRAMES_PER_SECOND));
        return true;
    }

    bool readKey(std::string& error) {
        // The size is tested first, so words_[1] is not read when the key name is left out.
        if (words_.size() != 2 || words_[1] != "back") {
            error = "'key' takes 'back', the only key there is";
            return false;
        }
        out_.kind = ScriptCommand::Kind::KeyBack;
        return true;
    }

    bool readClock(std::string& error) {
        if (!arity(1, "+SECONDS or EPOCH", error)) {
            return false;
        }
        const std::string& value = words_[1];
        // Words split at blanks are never empty, so value[0] exists. "+90" moves the clock on by
        // 90 seconds, while "90" sets it to second 90 of the epoch.
        const bool relative = value[0] == '+';
        std::uint64_t n = 0;
        // Only one plus is removed and a digit must follow, so "+", "++5" and "+-5" fail. The
        // limit of half the 64-bit range means that two accepted values can be added without
        // overflow.
        if (!NumberText::toUInt64(relative ? value.substr(1) : value, n) ||
            n > static_cast<std::uint64_t>(INT64_MAX / 2)) {
            error = "'clock' takes +SECONDS or EPOCH in whole seconds, not " + quoted(value);
            return false;
        }
        out_.kind = relative ? ScriptCommand::Kind::ClockAdvance : ScriptCommand::Kind::ClockSet;
        out_.seconds = static_cast<std::int64_t>(n);
        return true;
    }

    bool readScreenshot(std::string& error) {
        // The rest of the line is the path, so a folder name may hold blanks.
        const std::string path = trim(rest_.substr(words_[0].size()));
        // With no path after the command the text is empty, which fails here too, so no separate
        // word count is needed.
        if (!endsWithPng(path)) {
            error = "'screenshot' takes a FILE.png, not " + quoted(path);
            return false;
        }
        out_.kind = ScriptCommand::Kind::Screenshot;
        out_.path = path;
        return true;
    }

    bool readBare(ScriptCommand::Kind kind, std::string& error) {
        if (!arity(0, "nothing", error)) {
            return false;
        }
        out_.kind = kind;
        return true;
    }

    const std::vector<std::string>& words_;
    const std::string& rest_;
    ScriptCommand& out_;
};

} // namespace

bool ScriptCommand::parse(const std::string& text, int lineNumber, ScriptCommand& out, std::string& error) {
    // Starts from a fresh command, so a caller that reuses `out` sees nothing of the line before.
    out = ScriptCommand();
    out.line = lineNumber;
    const std::string content = trim(stripComment(text));
    const std::vector<std::string> lineWords = words(content);
    // A blank or comment-only line is a success: the command keeps its default values and carries
    // just the line number.
    if (lineWords.empty()) {
        return true;
    }
    std::string problem;
    // "drag 10 20 10 200 0.5 # up" arrives here as six words, and comes out as a Drag from (10,
    // 20) to (10, 200) over 30 frames.
    if (LineReader(lineWords, content, out).read(problem)) {
        return true;
    }
    // A reader may have stored an X before it refused the Y, so the partial values are dropped and
    // the line number is set again.
    out = ScriptCommand();
    out.line = lineNumber;
    error = "script line " + std::to_string(lineNumber) + ": " + problem;
    return false;
}
