#pragma once

#include "pullout/TCumberBase.h"

namespace mk {
class ClippingRectangleNode;
}

/// The handsome man: he walks in from one side, slams his arm against the wall beside the course
/// (a text pops up), pulls it back and walks off, for ever. Only the arm collides.
///
/// The arm slides out of a clipping rectangle held by the man, so while it is "inside the wall"
/// it is not drawn; its collision box ignores the clip all the same.
class TCumberIkemen : public TCumberBase {
public:
    /// Tag of the clipping rectangle in the man sprite.
    static constexpr int TAG_CLIP = 2;
    /// Tag of the arm in the clipping rectangle.
    static constexpr int TAG_ARM = 3;
    /// Tag of the text in this node.
    static constexpr int TAG_MOJI = 4;

    /// A man of `kind` (1: lower band, 2: upper band in the LoveLove area) off screen (autoreleased).
    static TCumberIkemen* create(int kind);
    bool init(int kind);
    using TCumberBase::init;

    /// Draws side, look and height; builds the man with his arm in its clip.
    void initChara(int kind);
    /// The hidden text shown while the arm is out.
    void initMoji();

    /// Starts the endless cycle, whatever `loop` is.
    void move(bool loop) override;
    /// Stops the man and the arm where they are.
    void stop() override;
    /// The arm's box in this node's space, wherever the clip is.
    mk::Rect getRect() const override;
    /// The arm's rotation.
    float getRotate() const override;
    /// The arm's position in this node's space.
    mk::Vec2 getPos() const override;

    /// The man walks in.
    void startMoveShowIkemen();
    /// The arm slides out of the wall.
    void startKabedon();
    /// Shows the text beside the man.
    void showMoji();
    /// Hides the text.
    void hideMoji();
    /// The arm slides back into the wall.
    void endKabedon();
    /// The man walks off.
    void startMoveHideIkemen();
    /// Stops the man and the arm.
    void stopIkemen();

    bool isFromRight() const { return fromRight; }
    float getCharaY() const { return charaY; }
    /// The man sprite, or null.
    mk::Sprite* getMan() const;
    /// The arm sprite, or null.
    mk::Sprite* getArm() const;

protected:
    TCumberIkemen() = default;

    bool fromRight = false;
    float charaY = 0.0f;

private:
    mk::ClippingRectangleNode* getClip() const;
    float shownX() const;
    float hiddenX() const;
    float armInWallX() const;
};

// The cycle: walk in (after 0.2-3 s, 2 s), arm out (after 0.5-2 s, 0.5 s), text shown, arm back
// (after 0.5-1 s, text hidden, 2 s), walk off (2 s), and again.
