#pragma once

/// The host's calls into the game's application hooks (mk::Application), in one place for the
/// headless and the window loop.
///
/// While no application object exists (the game has not made one) the program shows an empty
/// scene and the background and foreground hooks do nothing.
class AppLifecycle {
public:
    /// Starts the game with the director's frame size already set. False when the game refuses to start.
    static bool launch();
    /// The program goes to the background or is closing: the game saves what must survive.
    static void enterBackground();
    /// The program is back in front.
    static void enterForeground();
};
