/*
 * Carries out a run script on a HeadlessLoop, finishing each line before it reads the next. run
 * reads and parses the lines; carryOut maps one command to calls on the loop, the wall clock or
 * the report stream and answers with an Outcome, where Finished lets run go on. Plain touch and
 * key commands only queue input, so a later command must run frames for the game to act on it,
 * while tap and drag run their own.
 */
#include "ScriptRunner.h"

#include "mk/base/Log.h"
#include "mk/base/WallClock.h"
#include "mk/director/Director.h"

#include <cstdio>
#include <iostream>

namespace {

// Whatever the game logged must reach a program reading our output before we wait for its answer.
void flushOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

enum class LineRead { Line, End, TooLong };

// One line without its newline, read no further than `limit` bytes.
LineRead readLine(std::istream& script, std::string& text, std::size_t limit) {
    text.clear();
    for (int c = script.get(); c != std::char_traits<char>::eof(); c = script.get()) {
        if (c == '\n') {
            return LineRead::Line;
        }
        // The newline is tested first, so with a limit of 4096 a line of exactly 4096 bytes still
        // passes; one more byte before the newline makes it too long.
        if (text.size() == limit) {
            return LineRead::TooLong;
        }
        text += static_cast<char>(c);
    }
    // A last line without a newline still counts; the next call reads nothing and reports End.
    return text.empty() ? LineRead::End : LineRead::Line;
}

} // namespace

ScriptRunner::Outcome ScriptRunner::run(std::istream& script, std::string& error) {
    int lineNumber = 0;
    std::string text;
    for (;;) {
        flushOutput();
        if (HeadlessLoop::wasInterrupted()) {
            return Outcome::Interrupted;
        }
        if (mk::Log::outputFailed()) {
            return Outcome::OutputLost;
        }
        const LineRead read = readLine(script, text, MAX_LINE_BYTES);
        if (read == LineRead::End) {
            // A signal may arrive while the read waits, so the end of input is not taken for a
            // normal finish until that is checked.
            return HeadlessLoop::wasInterrupted() ? Outcome::Interrupted : Outcome::Finished;
        }
        ++lineNumber;
        if (read == LineRead::TooLong) {
            error = "script line " + std::to_string(lineNumber) + ": longer than " +
                    std::to_string(MAX_LINE_BYTES) + " bytes";
            return Outcome::Failed;
        }
        ScriptCommand command;
        if (!ScriptCommand::parse(text, lineNumber, command, error)) {
            return Outcome::Failed;
        }
        if (command.kind == ScriptCommand::Kind::Quit) {
            return Outcome::Finished;
        }
        const Outcome outcome = carryOut(command, error);
        if (outcome != Outcome::Finished) {
            return outcome;
        }
    }
}

ScriptRunner::Outcome ScriptRunner::carryOut(const ScriptCommand& command, std::string& error) {
    using Kind = ScriptCommand::Kind;
    const mk::Vec2 at(command.x, command.y);
    bool running = true;
    switch (command.kind) {
    case Kind::Nothing:
    case Kind::Quit:
        break;
    case Kind::Frames:
        running = loop_.runFrames(command.frames);
        break;
    case Kind::Down:
        loop_.postTouch(mk::TouchPhase::BEGAN, at);
        break;
    case Kind::Move:
        loop_.postTouch(mk::TouchPhase::MOVED, at);
        break;
    case Kind::Up:
        loop_.postTouch(mk::TouchPhase::ENDED, at);
        break;
    case Kind::Tap:
        running = tap(at);
        break;
    case Kind::Drag:
        running = drag(at, {command.x2, command.y2}, command.frames);
        break;
    case Kind::KeyBack:
        loop_.postBackKey();
        break;
    case Kind::ClockAdvance:
        mk::WallClock::advance(command.seconds);
        break;
    case Kind::ClockSet:
        mk::WallClock::set(command.seconds);
        break;
    case Kind::Depth:
        reportDepth();
        break;
    case Kind::Screenshot:
        if (!loop_.screenshot(command.path, error)) {
            error = "script line " + std::to_string(command.line) + ": " + error;
            return Outcome::Failed;
        }
        break;
    }
    // When several reasons hold at once, the game's end wins over lost output, and lost output
    // over a signal; frames cut short for neither of the first two count as Interrupted.
    if (loop_.hasEnded()) {
        return Outcome::GameEnded;
    }
    if (mk::Log::outputFailed()) {
        return Outcome::OutputLost;
    }
    if (!running || HeadlessLoop::wasInterrupted()) {
        return Outcome::Interrupted;
    }
    return Outcome::Finished;
}

// endl flushes the stream, so a program that waits for the depth gets it before the next line is
// read.
void ScriptRunner::reportDepth() {
    reports_ << "scene stack depth " << mk::Director::getInstance()->getSceneStackDepth() << std::endl;
}

// Down and up go into separate frames; if the first frame stops the run, the up is not sent.
bool ScriptRunner::tap(mk::Vec2 at) {
    loop_.postTouch(mk::TouchPhase::BEGAN, at);
    if (!loop_.runFrame()) {
        return false;
    }
    loop_.postTouch(mk::TouchPhase::ENDED, at);
    return loop_.runFrame();
}

// From 0 to 100 in 4 frames the moves go to 25, 50, 75 and 100, and a fifth frame carries the up.
// The down shares its frame with the first move.
bool ScriptRunner::drag(mk::Vec2 from, mk::Vec2 to, std::int64_t frames) {
    loop_.postTouch(mk::TouchPhase::BEGAN, from);
    for (std::int64_t i = 1; i <= frames; ++i) {
        // The last move lands exactly on the end point, whatever the rounding on the way.
        const mk::Vec2 point =
            i == frames ? to : from.lerp(to, static_cast<float>(i) / static_cast<float>(frames));
        loop_.postTouch(mk::TouchPhase::MOVED, point);
        if (!loop_.runFrame()) {
            return false;
        }
    }
    loop_.postTouch(mk::TouchPhase::ENDED, to);
    return loop_.runFrame();
}
