#pragma once

#include "HostOptions.h"

#include <string>
#include <vector>

/// Reads the desktop program's flags into HostOptions.
///
/// Every flag that takes a value accepts both `--flag VALUE` and `--flag=VALUE`; a flag given twice
/// keeps the last value. Anything else (an unknown flag, a missing or malformed value, a bare word)
/// is an error with a one-line message for the user.
class CommandLine {
public:
    /// Parses `args` (without the program name) into `out`. On failure returns false and sets `error`.
    static bool parse(const std::vector<std::string>& args, HostOptions& out, std::string& error);
    /// Whether parsed flags make a run: --headless needs --script (a window runs with or without
    /// one). On failure returns false and sets `error`.
    static bool checkRun(const HostOptions& options, std::string& error);
    /// The text printed by --help.
    static std::string usage();
    /// The text printed by --version.
    static std::string version();
};
