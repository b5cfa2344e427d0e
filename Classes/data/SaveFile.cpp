#include "data/SaveFile.h"

#include "data/SaveKeys.h"
#include "mk/base/Log.h"
#include "mk/files/FileSystem.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"

namespace {

bool exists(const std::string& path) {
    return mk::FileUtils::getInstance().isFileExist(path);
}

void setAside(const std::string& path) {
    std::string damaged = path + SaveKeys::DAMAGED_SUFFIX;
    if (mk::FileSystem::current().rename(path, damaged)) {
        mk::log("Data Damaged:%s moved to %s", path.c_str(), damaged.c_str());
    } else {
        mk::log("Data Damaged:%s could not be moved to %s", path.c_str(), damaged.c_str());
    }
}

mk::ValueMap restoreBackup(const std::string& path) {
    std::string backup = path + SaveKeys::BACKUP_SUFFIX;
    if (!exists(backup)) {
        mk::log("Data Load:[No backup]:%s", backup.c_str());
        return {};
    }
    mk::PropertyList::ReadResult saved = mk::PropertyList::readFile(backup);
    if (!saved.ok) {
        mk::log("Data Load:[Backup damaged]:%s", backup.c_str());
        return {};
    }
    // Put the backup back in place so that the next read finds the same data.
    if (mk::PropertyList::writeFile(saved.root, path)) {
        mk::log("Data Load:[Backup restored]:%s", path.c_str());
    } else {
        mk::log("Data Load:[Backup used, not restored]:%s", path.c_str());
    }
    return saved.root;
}

} // namespace

mk::ValueMap SaveFile::read(const std::string& path) {
    if (!exists(path)) {
        return {};
    }
    mk::PropertyList::ReadResult current = mk::PropertyList::readFile(path);
    if (current.ok) {
        return current.root;
    }
    setAside(path);
    return restoreBackup(path);
}

bool SaveFile::write(const mk::ValueMap& root, const std::string& path) {
    if (exists(path)) {
        mk::PropertyList::ReadResult previous = mk::PropertyList::readFile(path);
        // A damaged file never replaces a good backup; it is kept aside rather than overwritten.
        if (!previous.ok) {
            setAside(path);
        } else if (!mk::PropertyList::writeFile(previous.root, path + SaveKeys::BACKUP_SUFFIX)) {
            mk::log("Data Save:[No backup]:%s", path.c_str());
        }
    }
    return mk::PropertyList::writeFile(root, path);
}
