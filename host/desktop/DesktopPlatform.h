#pragma once

#include "HostOptions.h"

#include <string>

/// Points the engine at what a desktop run asked for: the wall clock, the writable folder, the
/// content folder and the device's frame size.
class HostEnvironment {
public:
    /// Applies `options` to the engine. Returns false with a message when the writable folder cannot
    /// be made; a missing content folder only warns on standard error (the game logs each missing file).
    static bool prepare(const HostOptions& options, std::string& error);
    /// The content folder `options` choose, ending in '/'.
    static std::string resourcesFolder(const HostOptions& options);
    /// The folder of the running executable, ending in '/' (empty when /proc/self/exe is unreadable).
    static std::string executableFolder();
    /// A window fetches pages for real. A headless run never touches the network: the information
    /// page, when it is a file of the content folder, is answered from that file at once; any other
    /// page fails, and the title then starts without it. Call after `prepare` (it reads the settings).
    static void choosePageLoader(bool headless);
};
