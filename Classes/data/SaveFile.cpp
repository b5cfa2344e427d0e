#include "data/SaveFile.h"

#include "data/SaveKeys.h"
#include "mk/base/Log.h"
#include "mk/files/FileSystem.h"
#include "mk/files/PropertyList.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// A damaged save larger than this is moved aside rather than copied.
constexpr std::size_t MAX_COPIED_BYTES = 16 * 1024 * 1024;

enum class Entry { MISSING, REGULAR, OTHER };

// What stands at `path`, without following a link.
Entry entryAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? Entry::MISSING : Entry::OTHER;
    }
    return S_ISREG(info.st_mode) ? Entry::REGULAR : Entry::OTHER;
}

// Renaming moves a link, a pipe or a folder itself, never what it leads to.
void moveAside(const std::string& path) {
    std::string damaged = path + SaveKeys::DAMAGED_SUFFIX;
    if (mk::FileSystem::current().rename(path, damaged)) {
        mk::log("Data Damaged:%s moved to %s", path.c_str(), damaged.c_str());
    } else {
        mk::log("Data Damaged:%s could not be moved to %s", path.c_str(), damaged.c_str());
    }
}

// A regular file is copied aside so that it stays in place until the backup replaces it; anything
// else, or a file that cannot be copied, is moved.
void keepAside(const std::string& path, Entry entry) {
    std::string bytes;
    std::string damaged = path + SaveKeys::DAMAGED_SUFFIX;
    if (entry == Entry::REGULAR && mk::FileSystem::current().readFile(path, bytes, MAX_COPIED_BYTES) &&
        mk::PropertyList::writeBytesAtomically(bytes, damaged)) {
        mk::log("Data Damaged:%s copied to %s", path.c_str(), damaged.c_str());
        return;
    }
    moveAside(path);
}

mk::PropertyList::ReadResult readBackup(const std::string& backup) {
    switch (entryAt(backup)) {
    case Entry::MISSING:
        mk::log("Data Load:[No backup]:%s", backup.c_str());
        return {};
    case Entry::OTHER:
        mk::log("Data Load:[Backup damaged]:%s is not a file", backup.c_str());
        return {};
    case Entry::REGULAR:
        break;
    }
    mk::PropertyList::ReadResult saved = mk::PropertyList::readFile(backup);
    if (!saved.ok) {
        mk::log("Data Load:[Backup damaged]:%s", backup.c_str());
    }
    return saved;
}

// Once a file starts over, its second save rotates the fresh file over the backup. A backup that
// could not be read just now (a failing disk, say) may still hold the only good copy, so it leaves
// the rotation first: it is kept as "<path>.reset", which no save writes.
bool keepBackupAside(const std::string& path) {
    std::string backup = path + SaveKeys::BACKUP_SUFFIX;
    std::string kept = path + SaveKeys::RESET_SUFFIX;
    if (entryAt(backup) == Entry::MISSING) {
        return true;
    }
    if (mk::FileSystem::current().rename(backup, kept)) {
        mk::log("Data Save:[Backup kept]:%s", kept.c_str());
        return true;
    }
    mk::log("Data Save:[Not kept]:%s", kept.c_str());
    return false;
}

// The backup in place of what stands at `path`, which cannot be used.
mk::ValueMap recover(const std::string& path, Entry entry) {
    mk::PropertyList::ReadResult saved = readBackup(path + SaveKeys::BACKUP_SUFFIX);
    if (!saved.ok) {
        if (entry != Entry::MISSING) {
            moveAside(path);
        }
        keepBackupAside(path);
        return {};
    }
    if (entry == Entry::OTHER) {
        // Nothing can be written over a folder; the backup stays readable meanwhile.
        moveAside(path);
    } else if (entry == Entry::REGULAR) {
        keepAside(path, entry);
    }
    if (mk::PropertyList::writeFile(saved.root, path)) {
        mk::log("Data Load:[Backup restored]:%s", path.c_str());
    } else {
        mk::log("Data Load:[Backup used, not restored]:%s", path.c_str());
    }
    return saved.root;
}

} // namespace

mk::ValueMap SaveFile::read(const std::string& path) {
    Entry entry = entryAt(path);
    switch (entry) {
    case Entry::MISSING:
        if (entryAt(path + SaveKeys::BACKUP_SUFFIX) == Entry::MISSING) {
            return {};
        }
        mk::log("Data Load:[Missing]:%s", path.c_str());
        return recover(path, entry);
    case Entry::OTHER:
        mk::log("Data Load:[Not a file]:%s", path.c_str());
        return recover(path, entry);
    case Entry::REGULAR:
        break;
    }
    mk::PropertyList::ReadResult current = mk::PropertyList::readFile(path);
    if (current.ok) {
        return current.root;
    }
    return recover(path, entry);
}

bool SaveFile::write(const mk::ValueMap& root, const std::string& path) {
    Entry entry = entryAt(path);
    if (entry == Entry::REGULAR) {
        mk::PropertyList::ReadResult previous = mk::PropertyList::readFile(path);
        // A damaged file never replaces a good backup; it is kept aside rather than overwritten.
        if (!previous.ok) {
            moveAside(path);
        } else if (!mk::PropertyList::writeFile(previous.root, path + SaveKeys::BACKUP_SUFFIX)) {
            mk::log("Data Save:[No backup]:%s", path.c_str());
        }
    } else if (entry == Entry::OTHER) {
        moveAside(path);
    }
    return mk::PropertyList::writeFile(root, path);
}

bool SaveFile::reset(const mk::ValueMap& root, const std::string& path) {
    Entry entry = entryAt(path);
    std::string kept = path + SaveKeys::RESET_SUFFIX;
    bool keptCurrent = false;
    if (entry == Entry::REGULAR) {
        mk::PropertyList::ReadResult previous = mk::PropertyList::readFile(path);
        if (!previous.ok) {
            moveAside(path);
        } else if (!previous.root.empty()) {
            if (!mk::PropertyList::writeFile(previous.root, kept)) {
                // The old file stays as it is rather than be replaced without a copy.
                mk::log("Data Save:[Not kept]:%s", kept.c_str());
                return false;
            }
            keptCurrent = true;
        }
    } else if (entry == Entry::OTHER) {
        moveAside(path);
    }
    if (!keptCurrent && !keepBackupAside(path)) {
        return false;
    }
    return mk::PropertyList::writeFile(root, path);
}

bool SaveFile::exists(const std::string& path) {
    return entryAt(path) != Entry::MISSING;
}
