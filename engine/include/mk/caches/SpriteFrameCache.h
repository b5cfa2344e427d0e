#pragma once

#include "mk/base/RefPtr.h"
#include "mk/base/Value.h"
#include "mk/caches/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace mk {

/// The frames of the sprite sheets loaded so far, by frame name.
///
/// A sheet is a property list with a `frames` dictionary (each frame with `frame`, `offset`,
/// `rotated` and `sourceSize`, written as "{{x,y},{w,h}}" and "{w,h}") and `metadata.textureFileName`
/// naming its image (found beside the sheet, else along the search path).
///
/// Adding a sheet reads only its list: its picture is read when one of its frames is first asked
/// for and decoded when one is first drawn (or ahead, when `loadSheetPicture` asks for it), so a screen pays
/// only for the sheets it shows.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Adds the frames of a sheet; a sheet already added is not read again. A missing sheet or
    /// image logs "missing content: <name>" and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    /// Starts decoding the picture of a sheet added earlier, ahead of the first draw of its frames
    /// (`Texture2D::decodeAhead`: beside the frames where there are threads); false when there was
    /// nothing left to start (no such sheet, its picture decoded or under way already, or unreadable).
    bool loadSheetPicture(const std::string& plist) const;
    /// Whether the frames of this sheet are loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Forgets the frames that came from this sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Adds or replaces one frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Whether a frame of this name is loaded (asks quietly, for names that may be image files).
    bool hasSpriteFrame(const std::string& name) const;
    /// Whether a frame of this name is loaded with its sheet's picture read (reads nothing).
    bool hasDecodedSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    /// The frame of this name, or null with the log line "missing content: <name>".
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets every frame and sheet.
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;

    // A sheet whose list is read and whose picture is not decoded yet.
    struct UnreadSheet {
        std::string textureName;
        ValueMap frames;
    };
    // Reads the picture of a sheet whose list only is read, and makes its frames.
    void readSheet(const std::string& plist) const;
    // Whether an unread sheet defines the frame `name`; its list file goes to `plist`.
    bool findUnreadSheet(const std::string& name, std::string& plist) const;

    // Decoding on first use fills these from the const look-ups.
    mutable std::map<std::string, RefPtr<SpriteFrame>> frames_;
    mutable std::map<std::string, std::set<std::string>> framesOfSheet_;
    mutable std::map<std::string, UnreadSheet> unreadSheets_;
};

} // namespace mk
