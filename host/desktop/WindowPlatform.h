#pragma once

#include "DesktopPlatform.h"

#include <memory>

/// `mimi` in a desktop window (see WindowLoop): real time, the mouse, the real sound device and a
/// host bridge that opens the browser. With --script the window shows the run and the script is
/// its only input (see HeadlessRun).
class WindowPlatform : public DesktopPlatform {
public:
    explicit WindowPlatform(HostOptions options);

    /// A bridge whose addresses open in the user's browser and whose vibration shakes the window.
    std::unique_ptr<mk::HostBridge> createHostBridge() override;
    /// Opens the window and runs the game in it until it closes; returns the exit status (1 when
    /// there is no display or the game refuses to start; a scripted run's as HeadlessRun's).
    int pumpFrames() override;
};
