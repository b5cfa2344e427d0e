#pragma once

#include "mk/base/Log.h"
#include "mk/base/Size.h"
#include "mk/base/Vec2.h"
#include "mk/events/Touch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mk {

class ContentReader;
class HostBridge;

/// Everything the engine and the game need from the device, provided by one host: the desktop
/// window, the headless runner, the browser page or the Android activity. The engine and the game
/// reach the device only through what a platform installed; a new host is one folder with one
/// class derived from this one.
///
/// A host fills in the pure virtual members (what it provides) and calls the others (what the
/// engine offers it) from its frame pump. Everything runs on the engine's main thread.
class Platform {
public:
    /// A platform destroyed while installed is current no longer: `current()` is then null.
    virtual ~Platform();

    // What a host provides ----------------------------------------------------------------------

    /// The writable folder for saves and the screenshot, absolute; the engine creates it when it is
    /// missing. Desktop: the user's data folder; Android: the app's internal storage.
    virtual std::string writablePath() const = 0;
    /// The folders content names are looked up in, first match wins ("" where the content reader
    /// takes bare names, as the APK's assets do).
    virtual std::vector<std::string> contentFolders() const = 0;
    /// Reads the content files; lives as long as the platform. The default reads through SDL_RWops,
    /// which serves a folder on the desktop and in a browser, and the APK's assets on Android.
    virtual ContentReader& contentReader();
    /// The device's frame in pixels (the window, the canvas, the phone's screen).
    virtual Size frameSize() const = 0;
    /// Where log lines go: the device's log (the browser console, Android's log). Empty (the
    /// default) keeps the engine's standard output. Called under the log's lock, from any thread.
    virtual Log::Sink logSink() { return Log::Sink(); }
    /// The way out to the host application's services (web addresses, sharing, vibration).
    virtual std::unique_ptr<HostBridge> createHostBridge() = 0;
    /// The wall clock's value at the start, in seconds since the epoch; none (the default) follows
    /// the device's clock.
    virtual std::optional<std::int64_t> wallClockStart() const { return std::nullopt; }
    /// The frame pump: once the device is ready (a window, a surface, a sound device), launches the
    /// game and runs frames until the program ends, feeding the engine the device's input and
    /// lifecycle through the members below. Returns the program's exit status.
    virtual int pumpFrames() = 0;

    // What the engine offers a host -------------------------------------------------------------

    /// Puts `platform`'s services in place: log sink, wall clock, writable folder, content folders
    /// and reader, frame size, host bridge; and where the allocator keeps freed large blocks to
    /// itself (glibc), it is told to give them back. False, with a reason in `error`, when the writable folder
    /// cannot be made. `platform` is borrowed and stays installed until another is.
    static bool install(Platform& platform, std::string& error);
    /// The platform installed last, or null.
    static Platform* current();

    /// Starts the game (called by the pump); false when it refuses to start. With no application
    /// object (nothing of the game linked in), an empty scene runs instead.
    static bool launch();
    /// Runs one frame of `dt` seconds: input queued since the last frame first, then the scene.
    static void frame(float dt);
    /// Whether the game asked to end; the pump then stops and sends it to the background.
    static bool isEnding();
    /// Queues a touch at `framePoint` (frame pixels, origin at the top left) for the next frame.
    static void touch(TouchPhase phase, const Vec2& framePoint);
    /// Queues a press of the back key for the next frame.
    static void backKey();
    /// The device sent the program to the background: the game saves what must survive and rests.
    /// Once: the device saying so again before the program comes back changes nothing.
    void enterBackground();
    /// The device brought the program back; nothing when it was not in the background.
    void enterForeground();
    /// Whether the device has the program in the background.
    bool inBackground() const { return inBackground_; }
    /// The program is closing: the game saves what must survive, as going to the background does,
    /// whether or not it is there already.
    static void closing();

private:
    bool inBackground_ = false;
};

/// A host's whole program:
///
///     class PhonePlatform : public mk::Platform { ... };     // folders, screen, touch, log
///     int main() {
///         PhonePlatform platform;
///         AppDelegate app;                                    // the game's application object
///         std::string error;
///         if (!mk::Platform::install(platform, error)) { ... }
///         return platform.pumpFrames();
///     }
///
/// and its pump:
///
///     if (!mk::Platform::launch()) return 1;
///     while (!mk::Platform::isEnding()) {
///         // each device event: mk::Platform::touch(...), backKey(), enterBackground() ...
///         mk::Platform::frame(dt);
///     }
///     enterBackground();                                      // leaving saves, as on a phone
///
/// Tests need no platform: they set the engine's services one by one (see tests/support).

} // namespace mk
