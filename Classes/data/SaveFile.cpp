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

// Copies set aside are never replaced: each keeps what may be the only trace of the player's
// progress. A new one goes after every copy that stands ("<base>", "<base>.2", "<base>.3", ...), so
// the highest number is the newest.
constexpr int MAX_KEPT_COPIES = 100;

std::string keptName(const std::string& base, int number) {
    return number == 1 ? base : base + "." + std::to_string(number);
}

// The highest number of a copy that stands under `base`; 0 when there is none.
int lastKeptNumber(const std::string& base) {
    for (int number = MAX_KEPT_COPIES; number >= 1; --number) {
        if (entryAt(keptName(base, number)) != Entry::MISSING) {
            return number;
        }
    }
    return 0;
}

// The name for the next copy under `base`; empty, with a log line, when the last name is taken.
std::string nextKeptName(const std::string& base) {
    int last = lastKeptNumber(base);
    if (last == MAX_KEPT_COPIES) {
        mk::log("Data Kept:[No free name]:%s", keptName(base, MAX_KEPT_COPIES).c_str());
        return {};
    }
    return keptName(base, last + 1);
}

// Renaming moves a link, a pipe or a folder itself, never what it leads to. `damaged` is the free
// name it goes to; empty when there is none.
void moveAsideAs(const std::string& path, const std::string& damaged) {
    if (!damaged.empty() && mk::FileSystem::current().rename(path, damaged)) {
        mk::log("Data Damaged:%s moved to %s", path.c_str(), damaged.c_str());
    } else {
        mk::log("Data Damaged:%s could not be moved to %s", path.c_str(),
                (damaged.empty() ? path + SaveKeys::DAMAGED_SUFFIX : damaged).c_str());
    }
}

void moveAside(const std::string& path) {
    moveAsideAs(path, nextKeptName(path + SaveKeys::DAMAGED_SUFFIX));
}

// A regular file is copied aside so that it stays in place until the backup replaces it; anything
// else, or a file that cannot be copied, is moved. A copy that failed left its name free or holding
// these same bytes, so the move may take that name.
void keepAside(const std::string& path, Entry entry) {
    std::string bytes;
    std::string damaged = nextKeptName(path + SaveKeys::DAMAGED_SUFFIX);
    if (entry == Entry::REGULAR && !damaged.empty() &&
        mk::FileSystem::current().readFile(path, bytes, MAX_COPIED_BYTES) &&
        mk::PropertyList::writeBytesAtomically(bytes, damaged)) {
        mk::log("Data Damaged:%s copied to %s", path.c_str(), damaged.c_str());
        return;
    }
    moveAsideAs(path, damaged);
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
    if (entryAt(backup) == Entry::MISSING) {
        return true;
    }
    std::string kept = nextKeptName(path + SaveKeys::RESET_SUFFIX);
    if (!kept.empty() && mk::FileSystem::current().rename(backup, kept)) {
        mk::log("Data Save:[Backup kept]:%s", kept.c_str());
        return true;
    }
    mk::log("Data Save:[Not kept]:%s", (kept.empty() ? path + SaveKeys::RESET_SUFFIX : kept).c_str());
    return false;
}

// The newest copy set aside as damaged that is a regular file and reads cleanly after all: a read
// that failed once (a bad spot, a busy disk) sets a good file aside too.
mk::PropertyList::ReadResult readDamagedCopy(const std::string& path) {
    std::string base = path + SaveKeys::DAMAGED_SUFFIX;
    for (int number = lastKeptNumber(base); number >= 1; --number) {
        std::string copy = keptName(base, number);
        if (entryAt(copy) != Entry::REGULAR) {
            continue;
        }
        mk::PropertyList::ReadResult saved = mk::PropertyList::readFile(copy);
        if (saved.ok) {
            mk::log("Data Load:[Damaged copy reads]:%s", copy.c_str());
            return saved;
        }
    }
    return {};
}

// Writes a recovered `root` over `path`; the copy it came from stays where it is.
void restore(const mk::ValueMap& root, const std::string& path, const char* copy) {
    if (mk::PropertyList::writeFile(root, path)) {
        mk::log("Data Load:[%s restored]:%s", copy, path.c_str());
    } else {
        mk::log("Data Load:[%s used, not restored]:%s", copy, path.c_str());
    }
}

// The backup in place of what stands at `path`, which cannot be used; without a readable backup,
// the newest damaged copy that reads after all.
mk::ValueMap recover(const std::string& path, Entry entry) {
    mk::PropertyList::ReadResult saved = readBackup(path + SaveKeys::BACKUP_SUFFIX);
    if (!saved.ok) {
        if (entry != Entry::MISSING) {
            moveAside(path);
        }
        keepBackupAside(path);
        saved = readDamagedCopy(path);
        if (saved.ok) {
            restore(saved.root, path, "Damaged copy");
        }
        return saved.root;
    }
    if (entry == Entry::OTHER) {
        // Nothing can be written over a folder; the backup stays readable meanwhile.
        moveAside(path);
    } else if (entry == Entry::REGULAR) {
        keepAside(path, entry);
    }
    restore(saved.root, path, "Backup");
    return saved.root;
}

} // namespace

mk::ValueMap SaveFile::read(const std::string& path) {
    Entry entry = entryAt(path);
    switch (entry) {
    case Entry::MISSING:
        if (entryAt(path + SaveKeys::BACKUP_SUFFIX) == Entry::MISSING &&
            lastKeptNumber(path + SaveKeys::DAMAGED_SUFFIX) == 0) {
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
    bool keptCurrent = false;
    if (entry == Entry::REGULAR) {
        mk::PropertyList::ReadResult previous = mk::PropertyList::readFile(path);
        if (!previous.ok) {
            moveAside(path);
        } else if (!previous.root.empty()) {
            std::string kept = nextKeptName(path + SaveKeys::RESET_SUFFIX);
            if (kept.empty() || !mk::PropertyList::writeFile(previous.root, kept)) {
                // The old file stays as it is rather than be replaced without a copy.
                mk::log("Data Save:[Not kept]:%s",
                        (kept.empty() ? path + SaveKeys::RESET_SUFFIX : kept).c_str());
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
