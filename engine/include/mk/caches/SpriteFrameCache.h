#pragma once

#include "mk/base/RefPtr.h"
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
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Loads the frames of a sheet; a sheet already loaded is not read again. A missing sheet or
    /// image logs "missing content: <name>" and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    /// Whether the frames of this sheet are loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Forgets the frames that came from this sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Adds or replaces one frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Whether a frame of this name is loaded (asks quietly, for names that may be image files).
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    /// The frame of this name, or null with the log line "missing content: <name>".
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets every frame and sheet.
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfSheet_;
};

} // namespace mk
