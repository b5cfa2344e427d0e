/*
 * Keeps sprite frames by name and reads them from sheets in two steps. Adding a sheet parses its
 * property list and records its frame names; its picture is loaded and its frames are built when
 * one of them is first asked for, or when loadSheetPicture is called. A name belongs to at most
 * one sheet, the one that defined it last, and to none once a frame has been added by hand. The
 * name sets, the unread sheets and the built frames must therefore change together.
 */
#include "mk/caches/SpriteFrameCache.h"

#include "mk/base/Log.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"

#include <cmath>
#include <cstdio>

namespace mk {

namespace {

void logMissing(const std::string& name) {
    logTagged(Log::Priority::WARN, "engine", "missing content: %s", name.c_str());
}

// "{{x,y},{w,h}}"
bool parseRect(const std::string& text, Rect& out) {
    // The closing brace is read as a character because sscanf doesn't report whether literal text
    // after its last conversion matched. "{{1,2},{3,4}" without the outer brace converts four
    // values, not five, and is refused.
    float x, y, w, h;
    char end;
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } %c", &x, &y, &w, &h, &end) != 5 ||
        end != '}') {
        return false;
    }
    out = Rect(x, y, w, h);
    return true;
}

// "{a,b}"
bool parsePair(const std::string& text, float& a, float& b) {
    // The outputs may be half written on failure: "{5,x}" sets a to 5 and returns false. Callers
    // must then put in their own values.
    char end;
    return std::sscanf(text.c_str(), " { %f , %f %c", &a, &b, &end) == 3 && end == '}';
}

// No picture is larger than this; an offset or an original size beyond it is not a real frame's.
constexpr float MAX_FRAME_EXTENT = 65536;

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

bool reasonable(float a, float b) {
    return finite(a, b) && std::fabs(a) <= MAX_FRAME_EXTENT && std::fabs(b) <= MAX_FRAME_EXTENT;
}

// A frame must lie on its atlas: the drawing cuts a frame into quads by its size, so a frame of
// ten million units (or one of NaN, whose conversion to a pixel is undefined) must never reach it.
// A turned frame lies on the atlas with its width and height swapped.
bool liesOn(const Rect& rect, bool rotated, const Texture2D& atlas) {
    // A turned frame of 30x40 takes 40 across and 30 down, so at x 24 it just fits an atlas 64
    // wide. Touching the far edge is allowed.
    float width = rotated ? rect.size.height : rect.size.width;
    float height = rotated ? rect.size.width : rect.size.height;
    return finite(rect.origin.x, rect.origin.y) && finite(width, height) && rect.origin.x >= 0 &&
           rect.origin.y >= 0 && width >= 0 && height >= 0 &&
           rect.origin.x + width <= atlas.getPixelsWide() && rect.origin.y + height <= atlas.getPixelsHigh();
}

// Keeps the trailing slash, so a file name can be appended directly; a path without a slash gives
// an empty folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string textureNameFor(const std::string& plist, const ValueMap& root) {
    std::string name;
    auto metadata = root.find("metadata");
    if (metadata != root.end()) {
        const auto& fields = metadata->second.asValueMap();
        auto file = fields.find("textureFileName");
        if (file != fields.end()) {
            name = file->second.asString();
        }
    }
    // Without a name in the metadata, the picture is taken to share the sheet's path: "ui/a.plist"
    // gives "ui/a.png".
    if (name.empty()) {
        auto dot = plist.rfind('.');
        name = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        return name;
    }
    // The image normally sits beside its sheet.
    std::string beside = folderOf(plist) + name;
    // If nothing lies beside the sheet, the name is returned as written, and the caller checks
    // whether that exists.
    return FileUtils::getInstance().isFileExist(beside) ? beside : name;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A sheet that failed below left no entry, so adding it again tries again; one that succeeded
    // is not parsed twice.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return;
    }
    if (!FileUtils::getInstance().isFileExist(plist)) {
        logMissing(plist);
        return;
    }
    auto sheet = PropertyList::readFile(plist);
    if (!sheet.ok) {
        logMissing(plist);
        return;
    }
    std::string textureName = textureNameFor(plist, sheet.root);
    if (!FileUtils::getInstance().isFileExist(textureName)) {
        logMissing(textureName);
        return;
    }
    auto frames = sheet.root.find("frames");
    ValueMap entries = frames == sheet.root.end() ? ValueMap() : frames->second.asValueMap();
    // This creates the entry even for a sheet without frames, and the entry is what marks the
    // sheet as loaded. It must exist before the sheet goes into unreadSheets_, because
    // findUnreadSheet relies on it.
    std::set<std::string>& names = framesOfSheet_[plist];
    for (const auto& entry : entries) {
        // A name defined again belongs to the sheet loaded last, so removing the earlier sheet keeps it.
        frames_.erase(entry.first);
        for (auto& [otherSheet, otherNames] : framesOfSheet_) {
            if (otherSheet != plist) {
                otherNames.erase(entry.first);
            }
        }
        names.insert(entry.first);
    }
    // The definitions wait here; no picture has been loaded yet.
    unreadSheets_[plist] = UnreadSheet{textureName, std::move(entries)};
}

// Builds the sheet's frames if that is still to be done, then asks their texture to decode ahead.
// The frames of a sheet share one texture, so the first one found is enough. False also means that
// the sheet was not added or has no usable frame.
bool SpriteFrameCache::loadSheetPicture(const std::string& plist) const {
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) {
        return false;
    }
    readSheet(plist);
    for (const std::string& name : sheet->second) {
        auto frame = frames_.find(name);
        if (frame != frames_.end() && frame->second->getTexture()) {
            return frame->second->getTexture()->decodeAhead();
        }
    }
    return false;
}

// Turns a waiting sheet into frames; for a sheet already read, or never added, it does nothing. A
// bad rectangle costs only that frame, while a bad offset or original size is replaced by a
// default.
void SpriteFrameCache::readSheet(const std::string& plist) const {
    auto unread = unreadSheets_.find(plist);
    if (unread == unreadSheets_.end()) {
        return;
    }
    // The sheet leaves the waiting list before its picture is loaded, so a picture that fails is
    // not tried again at every lookup.
    UnreadSheet sheet = std::move(unread->second);
    unreadSheets_.erase(unread);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(sheet.textureName);
    if (!texture) {
        // The emptied entry stays, so the sheet still counts as loaded until it is removed.
        framesOfSheet_[plist].clear();
        return;
    }
    // A name also leaves this set when addSpriteFrame takes it over; building it here would
    // overwrite the frame added by hand.
    const std::set<std::string>& names = framesOfSheet_[plist];
    for (const auto& [name, value] : sheet.frames) {
        if (names.count(name) == 0) {
            continue; // defined again by a sheet loaded later
        }
        const auto& fields = value.asValueMap();
        auto field = [&fields](const char* key) {
            auto found = fields.find(key);
            return found == fields.end() ? std::string() : found->second.asString();
        };
        Rect rect;
        Vec2 offset;
        Size original;
        if (!parseRect(field("frame"), rect)) {
            logTagged(Log::Priority::WARN, "engine", "sprite sheet %s: frame %s has no readable rectangle",
                      plist.c_str(), name.c_str());
            continue;
        }
        auto rotated = fields.find("rotated");
        bool isRotated = rotated != fields.end() && rotated->second.asBool();
        if (!liesOn(rect, isRotated, *texture)) {
            logTagged(Log::Priority::WARN, "engine", "sprite sheet %s: frame %s lies outside its %dx%d atlas",
                      plist.c_str(), name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        if (!parsePair(field("offset"), offset.x, offset.y) || !reasonable(offset.x, offset.y)) {
            // A failed parse may have set one half already, so both are put back to zero.
            offset = Vec2();
        }
        if (!parsePair(field("sourceSize"), original.width, original.height) ||
            !reasonable(original.width, original.height) || original.width < 0 || original.height < 0) {
            // Without a usable original size the frame counts as untrimmed.
            original = rect.size;
        }
        frames_[name] = SpriteFrame::create(texture, rect, isRotated, offset, original);
    }
}

// Finds the waiting sheet that owns a name. The at() call can't throw, since every waiting sheet
// has its entry in framesOfSheet_.
bool SpriteFrameCache::findUnreadSheet(const std::string& name, std::string& plist) const {
    for (const auto& entry : unreadSheets_) {
        if (framesOfSheet_.at(entry.first).count(name) > 0) {
            plist = entry.first;
            return true;
        }
    }
    return false;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfSheet_.count(plist) > 0;
}

// Removes only the names the sheet still owns, so frames redefined by a later sheet or added by
// hand survive. Afterwards the same file can be added afresh.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) {
        return;
    }
    for (const auto& name : sheet->second) {
        frames_.erase(name);
    }
    unreadSheets_.erase(plist);
    framesOfSheet_.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    frames_[name] = frame;
    // With the name taken from every sheet, neither removing nor reading a sheet can touch this
    // frame.
    for (auto& entry : framesOfSheet_) {
        entry.second.erase(name);
    }
}

// Answers without loading a picture, so a frame of a waiting sheet counts as present even though
// its rectangle may yet be refused when the sheet is read.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    std::string plist;
    return frames_.count(name) > 0 || findUnreadSheet(name, plist);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    std::string plist;
    // A built frame is used straight away; otherwise the first request for any name of a waiting
    // sheet builds all its frames.
    if (frames_.count(name) == 0 && findUnreadSheet(name, plist)) {
        readSheet(plist);
    }
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        logMissing(name);
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    unreadSheets_.clear();
    framesOfSheet_.clear();
}

} // namespace mk
