/*
 * Walks the arguments once, from left to right, and fills HostOptions as it goes. A plain switch
 * sets its field directly; an option with a value goes through takesValue, which knows the names,
 * and applyValue, which checks the text and stores it. The first bad argument stops the walk, and
 * what earlier ones stored stays in the options. Whether the options fit together is left to
 * checkRun, because it can be told only after the last argument.
 */
#include "CommandLine.h"

#include "NumberText.h"

#include <cstdint>

namespace {

// Larger frames than this are a typo, not a device.
constexpr int MAX_SCREEN_SIDE = 16384;

// Splits at the first "x" or "X": "640x1136" gives 640 and 1136. Width and height are written only
// when both sides pass, so a refused text leaves the earlier size in place.
bool parseScreen(const std::string& text, int& width, int& height) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return false;
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    if (!NumberText::toUInt64(std::string_view(text).substr(0, cross), w) ||
        !NumberText::toUInt64(std::string_view(text).substr(cross + 1), h)) {
        return false;
    }
    // Checked while still 64 bits wide, so the casts to int below cannot overflow.
    if (w < 1 || h < 1 || w > MAX_SCREEN_SIDE || h > MAX_SCREEN_SIDE) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The names applyValue can store. A new option with a value must be added in both places: missing
// here it is reported as unknown, missing there it is read as a screen size.
bool takesValue(const std::string& name) {
    return name == "--script" || name == "--seed" || name == "--clock" || name == "--data-dir" ||
           name == "--resources" || name == "--screen";
}

// Expects a name that takesValue accepted: whatever is not matched by the branches above the last
// one is handled as --screen.
bool applyValue(const std::string& name, const std::string& value, HostOptions& out, std::string& error) {
    if (name == "--script" || name == "--data-dir" || name == "--resources") {
        if (value.empty()) {
            error = "option '" + name + "' needs a non-empty value";
            return false;
        }
        (name == "--script" ? out.scriptPath : name == "--data-dir" ? out.dataDir : out.resourcesDir) = value;
        return true;
    }
    if (name == "--seed") {
        std::uint64_t seed = 0;
        // Read as 64 bits and then compared, so 4294967296 is refused instead of wrapping round to
        // seed 0.
        if (!NumberText::toUInt64(value, seed) || seed > UINT32_MAX) {
            error = "option '--seed' needs a whole number from 0 to 4294967295, not '" + value + "'";
            return false;
        }
        out.seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    if (name == "--clock") {
        std::int64_t epoch = 0;
        if (!NumberText::toInt64(value, epoch) || epoch < 0) {
            error = "option '--clock' needs seconds since the epoch, not '" + value + "'";
            return false;
        }
        out.clockEpoch = epoch;
        return true;
    }
    // --screen
    if (!parseScreen(value, out.screenWidth, out.screenHeight)) {
        error = "option '--screen' needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(MAX_SCREEN_SIDE) +
                "), not '" + value + "'";
        return false;
    }
    return true;
}

} // namespace

bool CommandLine::parse(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes the
            // whole parse fail.
            out.showHelp = true;
        } else if (arg == "--version") {
            out.showVersion = true;
        } else {
            const auto equals = arg.find('=');
            // Without "=" the position is npos and substr returns the whole argument, so
            // "--seed=5" and "--seed" both give the name "--seed".
            const std::string name = arg.substr(0, equals);
            // A switch written with a value, such as "--headless=1", ends up here as well and is
            // refused as an unknown option.
            if (!takesValue(name)) {
                error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'"
                                               : "unexpected argument '" + arg + "'";
                return false;
            }
            std::string value;
            if (equals != std::string::npos) {
                // Only the first "=" separates: "--script=a=b" gives the value "a=b", and
                // "--script=" gives an empty one, which applyValue refuses.
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, which lets "--script -" name
                // standard input. Advancing i keeps the loop from reading the value as an argument
                // of its own.
                value = args[++i];
            } else {
                error = "option '" + name + "' needs a value";
                return false;
            }
            if (!applyValue(name, value, out, error)) {
                return false;
            }
        }
    }
    return true;
}

bool CommandLine::checkRun(const HostOptions& options, std::string& error) {
    // An empty path means that no script was given, since applyValue lets no empty value through.
    if (options.headless && options.scriptPath.empty()) {
        error = "--headless needs --script FILE ('-' reads standard input)";
        return false;
    }
    return true;
}

std::string CommandLine::usage() {
    // This text is written by hand: a new option or a changed default needs its line here too.
    return "Usage: mimi [OPTIONS]\n"
           "\n"
           "Without --headless the game opens in a window; the mouse is the finger and Escape or\n"
           "Backspace is the back key. With --script as well, the script drives the window instead.\n"
           "\n"
           "Options:\n"
           "  --headless         run without display or sound on a fixed 1/60 s step (needs --script)\n"
           "  --script FILE      drive the run with a script of timed input; '-' reads standard input\n"
           "  --seed N           make every random draw reproducible\n"
           "  --clock EPOCH      start the wall clock at EPOCH seconds (default: the real time)\n"
           "  --data-dir DIR     folder for saves (default: $XDG_DATA_HOME/mimi/ or ~/.local/share/mimi/)\n"
           "  --resources DIR    content folder (default: Resources/ beside the program)\n"
           "  --screen WxH       device frame size in pixels (default: 640x1136)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "Script lines (coordinates in design units, '#' starts a comment):\n"
           "  wait SECONDS                 run round(SECONDS x 60) frames\n"
           "  frames N                     run N frames\n"
           "  down X Y | move X Y | up X Y queue one touch event for the next frame\n"
           "  tap X Y                      down, 1 frame, up, 1 frame\n"
           "  drag X1 Y1 X2 Y2 SECONDS     down, then max(1, round(SECONDS x 60)) frames of moves, up, 1 "
           "frame\n"
           "  key back                     queue a back-key press for the next frame\n"
           "  clock +SECONDS | clock EPOCH move or set the wall clock\n"
           "  screenshot FILE.png          write the current picture\n"
           "  quit                         end the run\n"
           "\n"
           "Exit status: 0 when the run ends normally, 2 for a bad option or script line, 1 otherwise.\n";
}

std::string CommandLine::version() {
    return std::string("mimi ") + MIMI_VERSION + "\n";
}
