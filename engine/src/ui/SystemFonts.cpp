#include "mk/ui/SystemFonts.h"

#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace mk {

namespace {

const char* const FONT_ROOT = "/usr/share/fonts";

bool isFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

/// The first file named `fileName` anywhere below the system font folder, or an empty string.
std::string searchFontTree(const std::string& fileName) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(FONT_ROOT, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->path().filename() == fileName && isFile(it->path().string())) {
            return it->path().string();
        }
    }
    return std::string();
}

/// The Japanese face of Noto Sans CJK in the given weight ("Regular" or "Bold").
FontFace findNotoCjk(const std::string& weight) {
    // In the collection the Japanese face comes first; the per-language .otf files are older packages.
    const std::string collection = "NotoSansCJK-" + weight + ".ttc";
    const std::string single = "NotoSansCJKjp-" + weight + ".otf";
    for (const char* dir : {"/usr/share/fonts/opentype/noto/", "/usr/share/fonts/truetype/noto/"}) {
        if (isFile(dir + collection)) {
            return {std::string(dir) + collection, 0};
        }
    }
    std::string found = searchFontTree(collection);
    if (!found.empty()) {
        return {found, 0};
    }
    return {searchFontTree(single), 0};
}

} // namespace

bool SystemFonts::isBold(const std::string& name) {
    return name == "Helvetica Bold" || name == "Helvetica-Bold";
}

FontFace SystemFonts::find(const std::string& name) {
    // Looked up once per weight: the search may walk the font folders.
    static const FontFace regular = findNotoCjk("Regular");
    static const FontFace bold = findNotoCjk("Bold");
    bool boldMissing = isBold(name) && bold.path.empty();
    FontFace system = isBold(name) && !boldMissing ? bold : regular;
    system.embolden = boldMissing;
    if (!system.path.empty()) {
        return system;
    }
    FontFace fallback{FileUtils::getInstance().fullPathForFilename("pomelle.ttf"), 0, isBold(name)};
    static bool reported = false;
    if (fallback.path.empty() && !reported) {
        reported = true;
        logTagged(Log::Priority::WARN, "engine",
                  "no font for system-font labels: install fonts-noto-cjk or provide pomelle.ttf");
    }
    return fallback;
}

} // namespace mk
