/*
 * Tests how ScriptCommand::parse turns one line of script text into a command with its kind and
 * values, or into an error message. Durations are converted to frames at 60 per second during
 * parsing, so much of the checking concerns rounding. The caller supplies the line number, which
 * is kept in the command and begins the error message.
 */
#include "ScriptCommand.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

// Parses a line that is expected to be valid. The 7 is arbitrary and only has to come back in the
// command.
ScriptCommand parsed(const std::string& text) {
    ScriptCommand command;
    std::string error;
    EXPECT_TRUE(ScriptCommand::parse(text, 7, command, error)) << text << ": " << error;
    EXPECT_EQ(7, command.line);
    return command;
}

TEST(ScriptCommand, BlankAndCommentLinesDoNothing) {
    // The lone carriage return is what remains of an empty line with Windows line ends once the
    // newline has been removed.
    for (const char* text : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(Kind::Nothing, parsed(text).kind) << text;
}

TEST(ScriptCommand, WaitRoundsSecondsToFrames) {
    struct Case {
        const char* text;
        std::int64_t frames;
    };
    // Seconds times 60 is rounded to the nearest frame, with halves going up: 0.008 s is 0.48 and
    // gives 0, 0.009 s is 0.54 and gives 1, and 0.025 s is 1.5 and gives 2. Likewise 2.0083 s is
    // 120.498 and gives 120, while 2.0084 s is 120.504 and gives 121.
    const Case cases[] = {
        {"wait 1", 60},         {"wait 0.5", 30}, {"wait 0", 0},         {"wait 0.008", 0},
        {"wait 0.009", 1},      {"wait 0.1", 6},  {"wait 2.0083", 120},  {"wait 2.0084", 121},
        {"wait 1e1", 600},      {"wait +3", 180}, {"wait 3600", 216000}, {"wait 1 # one second", 60},
        {"  wait\t0.25  ", 15}, {"frames 0", 0},  {"frames 17", 17},     {"wait 0.025", 2},
    };
    for (const Case& c : cases) {
        const ScriptCommand command = parsed(c.text);
        EXPECT_EQ(Kind::Frames, command.kind) << c.text;
        EXPECT_EQ(c.frames, command.frames) << c.text;
    }
}

TEST(ScriptCommand, DragMovesDuringAtLeastOneFrame) {
    struct Case {
        const char* text;
        std::int64_t frames;
    };
    // Rounding works as for a wait, but the result is at least 1: 0.001 s is 0.06 frames, which
    // would round to 0. A drag without any frame would have no move to make. 0.03 s is 1.8 frames
    // and gives 2.
    const Case cases[] = {
        {"drag 0 0 100 0 1", 60},    {"drag 0 0 100 0 0.5", 30}, {"drag 0 0 100 0 0", 1},
        {"drag 0 0 100 0 0.001", 1}, {"drag 0 0 100 0 0.03", 2}, {"drag 0 0 100 0 0.025", 2},
    };
    for (const Case& c : cases) {
        const ScriptCommand command = parsed(c.text);
        EXPECT_EQ(Kind::Drag, command.kind) << c.text;
        EXPECT_EQ(c.frames, command.frames) << c.text;
    }
    const ScriptCommand drag = parsed("drag 10.5 -20 300 400.25 1");
    EXPECT_FLOAT_EQ(10.5f, drag.x);
    EXPECT_FLOAT_EQ(-20.f, drag.y);
    EXPECT_FLOAT_EQ(300.f, drag.x2);
    EXPECT_FLOAT_EQ(400.25f, drag.y2);
}

TEST(ScriptCommand, TouchLinesCarryTheirPoint) {
    struct Case {
        const char* text;
        Kind kind;
    };
    const Case cases[] = {{"down 320 568", Kind::Down},
                          {"move 320 568", Kind::Move},
                          {"up 320 568", Kind::Up},
                          {"tap 320 568", Kind::Tap}};
    for (const Case& c : cases) {
        const ScriptCommand command = parsed(c.text);
        EXPECT_EQ(c.kind, command.kind) << c.text;
        EXPECT_FLOAT_EQ(320.f, command.x) << c.text;
        EXPECT_FLOAT_EQ(568.f, command.y) << c.text;
    }
}

TEST(ScriptCommand, KeyClockScreenshotAndQuit) {
    EXPECT_EQ(Kind::KeyBack, parsed("key back").kind);
    EXPECT_EQ(Kind::Quit, parsed("quit").kind);
    EXPECT_EQ(Kind::Depth, parsed("depth # after the pull-out").kind);

    // The plus sign decides the meaning: with it the number is added to the clock, without it the
    // number is the new time.
    const ScriptCommand advance = parsed("clock +3600");
    EXPECT_EQ(Kind::ClockAdvance, advance.kind);
    EXPECT_EQ(3600, advance.seconds);
    const ScriptCommand set = parsed("clock 1700000000");
    EXPECT_EQ(Kind::ClockSet, set.kind);
    EXPECT_EQ(1700000000, set.seconds);

    EXPECT_EQ("shots/title.png", parsed("screenshot shots/title.png").path);
    // Spaces inside the path belong to it, while those around it are dropped. The extension may be
    // in capitals.
    EXPECT_EQ("/tmp/my shots/Title.PNG", parsed("screenshot   /tmp/my shots/Title.PNG  ").path);
    EXPECT_EQ(Kind::Screenshot, parsed("screenshot a.png # after the title").kind);
}

TEST(ScriptCommand, MalformedLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* inMessage;
    };
    // Numbers must be plain, finite and in range: hexadecimal, "nan", "inf" and trailing letters
    // are refused, as are 1e9 seconds, which would be 60 billion frames, and 1e300, which does not
    // fit a float. Commands are case-sensitive, and a screenshot needs a name before its
    // extension. The last two cases concern the message itself: an escape character is shown as
    // '?', and a 45-character word is cut after 40.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "'wait' takes SECONDS"},
        {"wait 1 2", "'wait' takes SECONDS"},
        {"wait -1", "'-1'"},
        {"wait abc", "'abc'"},
        {"wait 1s", "'1s'"},
        {"wait nan", "'nan'"},
        {"wait inf", "'inf'"},
        {"wait 1e9", "'1e9'"},
        {"frames 1.5", "'1.5'"},
        {"frames -3", "'-3'"},
        {"frames", "'frames' takes N"},
        {"tap 1", "'tap' takes X Y"},
        {"tap 1 2 3", "'tap' takes X Y"},
        {"down x 2", "'x'"},
        {"move 1 1e300", "'1e300'"},
        {"up 0x10 5", "'0x10'"},
        {"drag 0 0 1 1", "'drag' takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 0 0 1 1 -0.5", "'-0.5'"},
        {"key", "'key' takes 'back'"},
        {"depth 2", "'depth' takes nothing"},
        {"key home", "'key' takes 'back'"},
        {"key back back", "'key' takes 'back'"},
        {"clock", "'clock' takes +SECONDS or EPOCH"},
        {"clock -60", "'-60'"},
        {"clock +1.5", "'+1.5'"},
        {"clock +", "'+'"},
        {"clock ++5", "'++5'"},
        {"clock soon", "'soon'"},
        {"screenshot", "'screenshot' takes a FILE.png"},
        {"screenshot title.jpg", "'title.jpg'"},
        {"screenshot .png", "'.png'"},
        {"quit now", "'quit' takes nothing"},
        {"\x1b[2Jclear 1", "unknown command '?[2Jclear'"},
        {"wait 0123456789012345678901234567890123456789extra",
         "'0123456789012345678901234567890123456789...'"},
    };
    for (const Case& c : cases) {
        ScriptCommand command;
        std::string error;
        EXPECT_FALSE(ScriptCommand::parse(c.text, 12, command, error)) << c.text;
        // Position 0 means that the message starts with the line number, not merely that it
        // contains it.
        EXPECT_EQ(0u, error.find("script line 12: ")) << error;
        EXPECT_NE(std::string::npos, error.find(c.inMessage)) << c.text << " -> " << error;
    }
}

} // namespace
