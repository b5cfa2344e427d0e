// mimi: the game on the desktop, in a window or headless under a script. See `mimi --help`.

#include "CommandLine.h"
#include "HeadlessLoop.h"
#include "HeadlessPlatform.h"
#include "WindowPlatform.h"

#include "app/AppDelegate.h"
#include "toolkit/QxRandom.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "mimi: %s\n", message.c_str());
    return status;
}

std::unique_ptr<DesktopPlatform> platformFor(const HostOptions& options) {
    if (options.headless) {
        return std::make_unique<HeadlessPlatform>(options);
    }
    return std::make_unique<WindowPlatform>(options);
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        return fail(2, error + " (see 'mimi --help')");
    }
    if (options.showHelp) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(CommandLine::version().c_str(), stdout);
        return 0;
    }
    if (!CommandLine::checkRun(options, error)) {
        return fail(2, error);
    }

    // A reader that goes away must not kill the game before its final save: a failed log write
    // ends the run instead (see ScriptRunner).
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<DesktopPlatform> platform = platformFor(options);
    // A script ends on a signal at its next frame, in a window too, so the game can still save.
    if (!options.scriptPath.empty()) {
        HeadlessLoop::stopOnSignals();
    }
    if (!mk::Platform::install(*platform, error)) {
        return fail(1, error);
    }
    if (options.seed) {
        QxRandom::setFixedSeed(*options.seed);
    }
    // The pump finds the game through mk::Application::getInstance().
    AppDelegate app;
    return platform->pumpFrames();
}
