#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

namespace mk {
class Sprite;
}
class Bonten;

/// The ear pick: an upright stick whose lower end stands on a fixed pivot (the ear opening), with
/// the fluffy end on top. The player turns it about the pivot and pushes it in; the main layer hands
/// over relative changes and reads angle and depth back every frame.
class Mimikaki : public mk::Layer {
public:
    /// Tag of the pick image in this layer.
    static constexpr int TAG_PICK = 0;
    /// Tag of the fluffy end in the pick image.
    static constexpr int TAG_BONTEN = 1;
    /// The angle's limits in degrees (positive turns clockwise on screen).
    static constexpr float MAX_ANGLE = 50.0f;
    /// The deepest depth; 0 is not inserted.
    static constexpr float MIN_INSERT = -330.0f;

    /// A pick with no image yet (autoreleased); `setMimikaki()` builds it. Starts disabled.
    static Mimikaki* create();
    bool init() override;

    /// Builds the pick image and fluffy end for the current ear-pick grade, upright and not inserted.
    void setMimikaki();
    /// Removes the pick image and everything on it.
    void removeMimikaki();
    /// Upright and not inserted again.
    void reset();
    /// Whether a point of this layer's space touches the pick or its fluffy end (false while disabled).
    bool forTouch(const mk::Vec2& point) const;
    /// Turns the pick by `delta` degrees, stopping at ±50; a non-number is ignored.
    void setAngle(float delta);
    /// Pushes the pick deeper by `delta` (negative pulls it out), stopping at -330 and 0.
    void setInsert(float delta);
    float getAngle() const { return angle_; }
    float getInsert() const { return insert_; }
    /// The pivot in this layer's space.
    mk::Vec2 getAnchorPos() const { return anchorPos_; }
    /// Accepts touches and starts the fluffy end's figures, or the reverse.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void startBontenAction();
    void stopBontenAction();
    void setBontenActionSlow();
    void setBontenActionFast();
    /// A sprite's box in its parent's space, its rotation ignored (an over-wide sprite counts as 262 × 249).
    static mk::Rect RectWithSprite(const mk::Sprite* sprite);

    /// The pick image (null before `setMimikaki` and after `removeMimikaki`).
    mk::Sprite* getPickImage() const;
    /// The fluffy end (null when there is no pick image).
    Bonten* getBonten() const;

private:
    Mimikaki() = default;

    void showDepth();

    mk::Vec2 anchorPos_{356.0f, 320.0f};
    float insert_ = 0.0f;
    float angle_ = 0.0f;
    bool enabled_ = false;
    int bontenBaseY_ = 442;
    // The pick image's whole picture in its texture, the window the depth cuts down.
    mk::Rect fullRect_;
};

// The depth is shown by cutting the picture: the texture window keeps the picture's top edge and
// loses `-insert` from its bottom, so with the image anchored at its bottom centre on the pivot the
// picture slides down into the ear and the part below the pivot is gone. (Moving the window's
// origin above the texture instead would sample outside the picture, which renderers draw
// differently.) The fluffy end rides on the visible top: its y is the base height plus the depth.
