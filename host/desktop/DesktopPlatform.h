#pragma once

#include "HostOptions.h"
#include "mk/platform/Platform.h"

#include <string>
#include <vector>

/// What a desktop run takes from its command line, in a window or headless: the writable folder
/// (--data, or the user's data folder), the content folder (--resources, or "Resources/" beside the
/// program), the frame size (--screen) and the wall clock (--clock). WindowPlatform and
/// HeadlessPlatform add their host bridge and their frame pump.
class DesktopPlatform : public mk::Platform {
public:
    explicit DesktopPlatform(HostOptions options);

    std::string writablePath() const override;
    /// The content folder; one that does not exist only warns on standard error (the game then
    /// logs each missing file).
    std::vector<std::string> contentFolders() const override;
    mk::Size frameSize() const override;
    std::optional<std::int64_t> wallClockStart() const override;

    /// The writable folder a run uses without --data: `$XDG_DATA_HOME/mimi/`, or
    /// `~/.local/share/mimi/` when the variable is unset, empty or relative.
    static std::string defaultWritablePath();
    /// The content folder `options` choose, ending in '/'.
    static std::string resourcesFolder(const HostOptions& options);
    /// The folder of the running executable, ending in '/' (empty when /proc/self/exe is unreadable).
    static std::string executableFolder();

protected:
    const HostOptions& options() const { return options_; }

private:
    HostOptions options_;
};
