#pragma once

#include "mk/nodes/Layer.h"

namespace mk {
class Sprite;
}

/// The written sound effect of a hit: a word that jumps up and back over the ear and goes away
/// after a moment.
class KakimojiLayer : public mk::Layer {
public:
    /// Tag of the effect image.
    static constexpr int TAG_IMAGE = 0;
    /// The effect number of the hit.
    static constexpr int HIT_EFFECT = -1;
    /// How long the image stays after its jump, in seconds.
    static constexpr float SHOW_TIME = 0.5f;

    /// A layer with the hidden hit image (autoreleased).
    static KakimojiLayer* create();
    bool init() override;

    /// The same as `initKakimoji`.
    void loadKakimoji();
    /// Makes the hidden hit image afresh.
    void initKakimoji();
    /// Shows effect `moji`; only the hit (-1) may cut into an effect that shows.
    void setMoji(int moji);
    /// The jump has ended: the image goes 0.5 s from now.
    void dispedKakimoji();
    void setHitEffect();
    /// Hides the image; a new effect may show.
    void removeAllEffect(float dt);

    bool isShowing() const { return isShowing_; }
    /// The effect image (null before `initKakimoji`).
    mk::Sprite* getImage() const;

private:
    KakimojiLayer() = default;

    bool isShowing_ = false;
};

// Only the hit is drawn; any other effect number just hides the image when nothing shows.
