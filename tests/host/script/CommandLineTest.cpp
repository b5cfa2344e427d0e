/*
 * Covers the program's command line in two stages. CommandLine::parse turns the arguments into
 * HostOptions or an error message, and checkRun then decides whether the parsed options can run
 * together. The tests compare defaults, accepted spellings, rejected values and the wording of
 * errors, and end with the usage and version texts.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that returns a
// value. After a failed parse the options are still returned, so the caller's own checks go on.
HostOptions parsed(const std::vector<std::string>& args) {
    HostOptions options;
    std::string error;
    EXPECT_TRUE(CommandLine::parse(args, options, error)) << error;
    return options;
}

TEST(CommandLine, DefaultsWithoutFlags) {
    const HostOptions options = parsed({});
    EXPECT_FALSE(options.headless);
    EXPECT_TRUE(options.scriptPath.empty());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.clockEpoch.has_value());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.resourcesDir.empty());
    EXPECT_EQ(640, options.screenWidth);
    EXPECT_EQ(1136, options.screenHeight);
    EXPECT_FALSE(options.showHelp);
    EXPECT_FALSE(options.showVersion);
}

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
    // 4294967295 is the largest 32-bit unsigned value, the top of the accepted seed range. The
    // joined form also writes the screen size with a capital X.
    const HostOptions spaced =
        parsed({"--headless", "--script", "-", "--seed", "4294967295", "--clock", "1700000000", "--data-dir",
                "/tmp/d", "--resources", "/tmp/r", "--screen", "720x1280"});
    const HostOptions joined = parsed({"--headless", "--script=-", "--seed=4294967295", "--clock=1700000000",
                                       "--data-dir=/tmp/d", "--resources=/tmp/r", "--screen=720X1280"});
    for (const HostOptions& options : {spaced, joined}) {
        EXPECT_TRUE(options.headless);
        EXPECT_EQ("-", options.scriptPath);
        // The fallback 0 differs from the expected seed, so an option that was never set fails
        // here without an exception from reading an empty optional.
        EXPECT_EQ(4294967295u, options.seed.value_or(0));
        EXPECT_EQ(1700000000, options.clockEpoch.value_or(0));
        EXPECT_EQ("/tmp/d", options.dataDir);
        EXPECT_EQ("/tmp/r", options.resourcesDir);
        EXPECT_EQ(720, options.screenWidth);
        EXPECT_EQ(1280, options.screenHeight);
    }
}

TEST(CommandLine, LastValueWinsAndHelpAndVersionAreFlags) {
    const HostOptions options = parsed({"--seed", "1", "--seed", "2", "--help", "--version"});
    EXPECT_EQ(2u, options.seed.value_or(0));
    EXPECT_TRUE(options.showHelp);
    EXPECT_TRUE(options.showVersion);
}

TEST(CommandLine, RejectsBadFlagsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // The seeds probe two overflows: 4294967296 is one past 32 bits, and 18446744073709551616 is
    // one past 64 bits, so a number too big for a wider parser must not wrap round to 0. The
    // leading space in " 5" and the letters in "12abc" are refused, so the whole argument has to
    // be the number. A screen size needs exactly two positive numbers, and 99999 is over the limit
    // for a side.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"game.script"}, "game.script"},
        {{"--script"}, "--script"},
        {{"--script="}, "--script"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--seed", " 5"}, "--seed"},
        {{"--clock", "-5"}, "-5"},
        {{"--clock", "1.5"}, "1.5"},
        {{"--screen", "640"}, "640"},
        {{"--screen", "0x1136"}, "0x1136"},
        {{"--screen", "640x-1"}, "640x-1"},
        {{"--screen", "640x1136x2"}, "640x1136x2"},
        {{"--screen", "99999x100"}, "99999x100"},
        {{"--screen", "x"}, "--screen"},
        {{"--headless=yes"}, "--headless=yes"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, options, error)) << c.args[0];
        // The message has to quote the listed text, which is the flag for some cases and the bad
        // value for others.
        EXPECT_NE(std::string::npos, error.find(c.inMessage)) << error;
    }
}

TEST(CommandLine, HeadlessNeedsAScriptAndAWindowRunsWithOrWithoutOne) {
    struct Case {
        std::vector<std::string> args;
        bool runs;
    };
    const Case cases[] = {
        {{}, true},
        {{"--script", "run.script"}, true},
        {{"--headless", "--script", "-"}, true},
        {{"--headless"}, false},
    };
    // checkRun receives options that parsed without error, so a false result comes from the
    // combination and not from a bad flag.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(c.runs, CommandLine::checkRun(parsed(c.args), error)) << ::testing::PrintToString(c.args);
        // For a refused run the position must be 0, meaning the message starts with this text. For
        // an accepted run the text must not occur at all.
        EXPECT_EQ(c.runs ? std::string::npos : 0u, error.find("--headless needs --script")) << error;
    }
}

TEST(CommandLine, UsageNamesEveryFlagAndVersionTheBuild) {
    const std::string usage = CommandLine::usage();
    for (const char* flag : {"--headless", "--script", "--seed", "--clock", "--data-dir", "--resources",
                             "--screen", "--help", "--version"})
        EXPECT_NE(std::string::npos, usage.find(flag)) << flag;
    // The version text is one whole line, including its line end.
    EXPECT_EQ(std::string("mimi ") + MIMI_VERSION + "\n", CommandLine::version());
}

} // namespace
