#pragma once

#include "mk/files/FileSystem.h"

/// The engine's file operations in a browser page: the in-memory file system, whose saves folder the
/// page mirrors into IndexedDB. A save counts as on the disk once its folder is synced, so that is
/// when the page copies the folder out: a reload or a closed tab then finds the last save.
class WebFileSystem : public mk::FileSystem {
public:
    /// The folder the page keeps in IndexedDB (mounted by page.js before the game starts).
    static constexpr const char* SAVES_FOLDER = "/saves/";

    bool syncDirectory(const std::string& directory) override;

    /// Copies the saves folder into IndexedDB now (the copy runs in the background).
    static void persist();
};
