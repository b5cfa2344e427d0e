#pragma once

#include "mk/director/Application.h"

#include <string>
#include <vector>

namespace mk_test {

/// An application object that notes each lifecycle hook a host calls, as "launch", "background"
/// and "foreground", and runs no scene of its own. A test that needs a scene derives from it and
/// runs one at launch, after calling this class's launch.
class RecordingApplication : public mk::Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
};

} // namespace mk_test
