/*
 * Reads the settings file over the defaults held in the struct, then derives the forms callers
 * use: a page address, a message prefix and a byte count. `load` starts from a default object, and
 * each reader overwrites its field only once the value has passed its checks, so one bad key
 * leaves the other settings intact. No copy is kept between calls to `load`.
 */
#include "app/AppSettings.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"

#include <filesystem>

namespace {

const char* const SETTINGS_FILE = "settings.plist";

// Takes the text under `key` when there is a usable one; otherwise keeps the default and says so.
void readText(const mk::ValueMap& root, const char* key, std::string& value) {
    auto found = root.find(key);
    if (found == root.end()) {
        mk::log("settings: %s missing, using %s", key, value.c_str());
        return;
    }
    if (found->second.getType() != mk::Value::Type::STRING || found->second.asString().empty()) {
        mk::log("settings: %s is not a text, using %s", key, value.c_str());
        return;
    }
    value = found->second.asString();
}

// Below this the main game's own pictures would be decoded again on every screen; above, a phone
// would run out of memory long before.
constexpr int MIN_TEXTURE_BUDGET_MB = 16;
constexpr int MAX_TEXTURE_BUDGET_MB = 1024;

void readMegabytes(const mk::ValueMap& root, const char* key, int& value) {
    auto found = root.find(key);
    if (found == root.end()) {
        mk::log("settings: %s missing, using %d", key, value);
        return;
    }
    // A value of another kind counts as 0, which lies below the minimum, so the one range check
    // turns down both wrong kinds and wrong sizes. The text "64" is refused, while the whole
    // numbers 16 and 1024 are both accepted.
    int megabytes = found->second.getType() == mk::Value::Type::INTEGER ? found->second.asInt() : 0;
    if (megabytes < MIN_TEXTURE_BUDGET_MB || megabytes > MAX_TEXTURE_BUDGET_MB) {
        mk::log("settings: %s is not a whole number from %d to %d, using %d", key, MIN_TEXTURE_BUDGET_MB,
                MAX_TEXTURE_BUDGET_MB, value);
        return;
    }
    value = megabytes;
}

bool hasScheme(const std::string& address) {
    return address.find("://") != std::string::npos;
}

// Escapes what may not stand in the path of a file:// address (blanks, '#', '?', '%', non-ASCII).
std::string fileAddress(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string address = "file://";
    // Bytes are read as unsigned so that `c >> 4` stays within 0 to 15 for non-ASCII text too; a
    // negative value would index outside `hex`. A blank (0x20) becomes "%20" and the byte 0xE3
    // becomes "%E3". Slashes pass through, so the folders of the path stay separate.
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += hex[c >> 4];
            address += hex[c & 0xf];
        }
    }
    return address;
}

} // namespace

AppSettings AppSettings::load() {
    AppSettings settings;
    if (!mk::FileUtils::getInstance().isFileExist(SETTINGS_FILE)) {
        mk::log("settings: %s not found, using the defaults", SETTINGS_FILE);
        return settings;
    }
    mk::PropertyList::ReadResult read = mk::PropertyList::readFile(SETTINGS_FILE);
    if (!read.ok) {
        mk::log("settings: %s unreadable, using the defaults", SETTINGS_FILE);
        return settings;
    }
    readText(read.root, "OfficialSiteUrl", settings.officialSiteUrl);
    readText(read.root, "InfoPageUrl", settings.infoPageUrl);
    readText(read.root, "CampaignShortLink", settings.campaignShortLink);
    readText(read.root, "LineHost", settings.lineHost);
    readMegabytes(read.root, "TextureBudgetMB", settings.textureBudgetMegabytes);
    return settings;
}

std::string AppSettings::infoPageAddress() const {
    if (hasScheme(infoPageUrl)) {
        return infoPageUrl;
    }
    std::string path = mk::FileUtils::getInstance().fullPathForFilename(infoPageUrl);
    if (path.empty()) {
        mk::log("settings: information page %s not found", infoPageUrl.c_str());
        return {};
    }
    std::error_code ignored;
    return fileAddress(std::filesystem::absolute(path, ignored).string());
}

std::string AppSettings::linePrefix() const {
    std::string host = lineHost;
    // Trailing slashes go first because the suffix brings its own: "host", "host/" and "host//"
    // all give "host/R/msg/text/".
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    return host + "/R/msg/text/";
}

std::size_t AppSettings::textureBudgetBytes() const {
    // The conversion comes first so that the whole product is computed in `std::size_t`. The
    // largest value `load` accepts, 1024, gives 1,073,741,824 bytes.
    return std::size_t(textureBudgetMegabytes) * 1024 * 1024;
}
