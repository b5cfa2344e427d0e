// mimi: the game on the desktop, in a window or headless under a script. See `mimi --help`.

#include "CommandLine.h"
#include "DesktopHostBridge.h"
#include "HeadlessLoop.h"
#include "HeadlessRun.h"
#include "HostEnvironment.h"
#include "WindowLoop.h"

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

int runInWindow(const HostOptions& options) {
    WindowLoop window;
    std::string error;
    if (!window.open(error)) {
        return fail(1, error);
    }
    if (!options.scriptPath.empty()) {
        return HeadlessRun::run(options, &window);
    }
    mk::HostBridge::set(std::make_unique<DesktopHostBridge>(DesktopHostBridge::Mode::WINDOW));
    return window.run();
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
    if (options.headless) {
        HeadlessRun::useNoDevices();
    }
    // A script ends on a signal at its next frame, in a window too, so the game can still save.
    if (!options.scriptPath.empty()) {
        HeadlessLoop::stopOnSignals();
    }
    if (!HostEnvironment::prepare(options, error)) {
        return fail(1, error);
    }
    if (options.seed) {
        QxRandom::setFixedSeed(*options.seed);
    }

    HostEnvironment::choosePageLoader(options.headless);
    // The loops find the game through mk::Application::getInstance().
    AppDelegate app;

    return options.headless ? HeadlessRun::run(options) : runInWindow(options);
}
