/*
 * Runs the base folder sync, then persists the saves even when it failed.
 */
#include "WebFileSystem.h"

extern "C" void mimi_persist_saves();

bool WebFileSystem::syncDirectory(const std::string& directory) {
    const bool synced = FileSystem::syncDirectory(directory);
    persist();
    return synced;
}

void WebFileSystem::persist() {
    mimi_persist_saves();
}
