#pragma once

/// Pages where nothing downloads (a headless run, the phone): the information page, when it is one
/// of the game's content files, is answered from that file; any other page fails, as offline, and
/// the title then starts without it.
class OfflinePages {
public:
    /// Installs a fake page loader that answers so. Call after the platform is installed: it reads
    /// the settings and the content through it.
    static void answer();
};
