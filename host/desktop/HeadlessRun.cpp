#include "HeadlessRun.h"

#include "HeadlessLoop.h"
#include "ScriptRunner.h"
#include "mk/platform/Platform.h"

#include "mk/audio/AudioEngine.h"
#include "mk/files/FilePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

int HeadlessRun::run(const HostOptions& options, WindowLoop* window) {
    std::ifstream file;
    const bool fromStandardInput = options.scriptPath == "-";
    if (!fromStandardInput) {
        // A folder opens as a stream that reads as empty: it would run as an empty script.
        if (mk::FilePath::isFolder(options.scriptPath)) {
            std::fprintf(stderr, "mimi: cannot read script '%s': it is a folder\n",
                         options.scriptPath.c_str());
            return 2;
        }
        file.open(options.scriptPath);
        if (!file) {
            std::fprintf(stderr, "mimi: cannot read script '%s': %s\n", options.scriptPath.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    std::istream& script = fromStandardInput ? std::cin : file;

    // A window opened the real sound device; nothing may leave the machine from a headless run.
    if (!window) {
        mk::AudioEngine::getInstance().useSimulatedDevice();
    }

    if (!mk::Platform::launch()) {
        std::fprintf(stderr, "mimi: the game did not start\n");
        return 1;
    }
    HeadlessLoop loop = window ? HeadlessLoop(*window) : HeadlessLoop();
    std::string error;
    switch (ScriptRunner(loop).run(script, error)) {
    case ScriptRunner::Outcome::Finished:
    case ScriptRunner::Outcome::Interrupted:
    case ScriptRunner::Outcome::GameEnded:
        // Leaving, however it happens, saves as going to the background does on a phone.
        mk::Platform::closing();
        std::fflush(stdout);
        return 0;
    case ScriptRunner::Outcome::OutputLost:
        mk::Platform::closing();
        std::fprintf(stderr, "mimi: the log could not be written; the run ends, saved\n");
        return 1;
    case ScriptRunner::Outcome::Failed:
        break;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "mimi: %s\n", error.c_str());
    return 2;
}
