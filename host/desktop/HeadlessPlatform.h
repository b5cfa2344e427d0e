#pragma once

#include "DesktopPlatform.h"

#include <memory>

/// `mimi --headless --script FILE`: the game under a script, with no display and no sound device,
/// and nothing leaving the machine (see HeadlessRun).
class HeadlessPlatform : public DesktopPlatform {
public:
    /// From here on SDL (used inside the engine's backends) keeps away from any real display or
    /// sound device, so construct it before anything touches SDL.
    explicit HeadlessPlatform(HostOptions options);

    /// A bridge that only logs the game's host calls.
    std::unique_ptr<mk::HostBridge> createHostBridge() override;
    /// Answers pages offline (OfflinePages: nothing touches the network) and carries out the
    /// script; returns HeadlessRun's exit status.
    int pumpFrames() override;
};
