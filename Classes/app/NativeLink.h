#pragma once

/// The game's one way out to the host application: web addresses, the sharing services' posting
/// screens and vibration. Each operation is one call of a static method of the host's activity
/// class (through `mk::HostBridge`), by fixed name and signature; texts are UTF-8.
///
/// The host answers a closed posting screen with the custom event "ce_WaitTwitter".
class NativeLink {
public:
    /// Opens `url` ("launchUrl").
    static void launchUrl(const char* url);
    /// Opens `prefix` followed by `text` percent-encoded; the host does the encoding
    /// ("launchUrlEncording").
    static void launchUrlEncording(const char* prefix, const char* text);
    /// Opens the LINE text-message address with `text`; `flag` is not used.
    static void launchLine(const char* text, bool flag);
    /// The Twitter posting screen with `text` and `second` (a picture's path, or empty) ("launchTwitter").
    static void launchTwitter(const char* text, const char* second, bool flag);
    /// The Facebook posting screen with `text` and `third`; `second` never reaches the host
    /// ("launchFacebook").
    static void launchFacebook(const char* text, const char* second, const char* third, bool flag);
    /// A short vibration ("vibration").
    static void vibration();
    /// Offers `text` to the clipboard, where the host has one, and returns it.
    static const char* CopyClipBoard(const char* text);
};

// A null text is passed as an empty one, so the host never sees a missing string.
