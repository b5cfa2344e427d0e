#pragma once

#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/nodes/Node.h"

#include <string>

namespace mk {

/// A picture stretched to any size without stretching its borders: the cap insets mark the centre
/// part, which stretches both ways; the edges stretch along their length only; the corners keep their size.
///
/// The cap insets are a rectangle of the picture in pixels from its top-left corner. An empty cap
/// inset rectangle means the middle third each way. The preferred size is the content size.
/// Anchor (0.5, 0.5). A missing frame or file gives an empty node after "missing content: <name>".
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    /// Shows `frame`; the preferred size becomes the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    /// The size drawn (the same as the content size).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(DrawList& list) override;

protected:
    NineSliceSprite() = default;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

} // namespace mk
