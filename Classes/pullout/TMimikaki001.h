#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

namespace mk {
class Sprite;
}

/// The ear pick of the pull-out game: the player drags it up, it carries the lump of ear wax (or,
/// once one is caught, an ear hair with a speech balloon), and the top grade absorbs one collision.
///
/// The node sits at the pull-out layer's origin, so the pick sprite's position is in the layer's
/// coordinates.
class TMimikaki001 : public mk::Layer {
public:
    /// Tag of the pick sprite in this node.
    static constexpr int TAG_BOU = 1;
    /// Tag of the lump (or caught hair) in the pick sprite.
    static constexpr int TAG_KATAMARI = 2;
    /// Tag of the speech balloon in the pick sprite.
    static constexpr int TAG_FUKIDASI = 3;
    /// Tag of the balloon's label.
    static constexpr int TAG_FUKIDASI_LABEL = 4;

    /// The pick of the stored grade at its start (autoreleased).
    static TMimikaki001* create();
    bool init() override;

    /// The pick sprite's position (its bottom centre).
    mk::Vec2 getPos() const;
    /// The collision box in the layer's coordinates; empty once the lump has dropped.
    mk::Rect getRect() const { return hitRect; }
    /// How far the pick may go left and right of its start.
    void setLeftRightLimit(float left, float right);
    /// Puts the lump on the pick: the special one or the plain one.
    void setKatamari(bool special);
    /// Recomputes the collision box: the middle third of what the pick carries.
    void setRectforHit();
    /// One drag step (previous minus current touch position), kept inside the limits.
    void move(const mk::Vec2& delta);
    /// Whether a collision counts: false while a protection is left (and spends it).
    bool hit();
    /// The lump drops off; nothing collides any more until the next drag step.
    void porori();
    /// What the pick carries becomes the caught hair `index` (0-2), with its balloon.
    void replaceKatamari(int index);
    /// Timer 1 s after a catch: fills the balloon with one of the hair's lines and starts its blinking.
    void fukidasi_set(float dt);

    /// The pick sprite, or null.
    mk::Sprite* getBou() const;
    int getGeIndex() const { return geIndex; }
    int getGuardCount() const { return guardCount; }

private:
    TMimikaki001() = default;

    mk::Rect hitRect;
    mk::Vec2 startPos;
    int geIndex = -1;
    float limitLeft = 0.0f;
    float limitRight = 0.0f;
    int guardCount = 0;
};

// Grades 1 to 3 come from the save store: grade 1 shows pick picture 1, grades 2 and 3 picture 2;
// only grade 3 carries the one protection.
