#pragma once

#include "pullout/TCumberBase.h"

/// The cat's paw: a huge arm reaches in from one side, swipes down and withdraws. Only the paw at
/// its end collides.
class TCumberCat : public TCumberBase {
public:
    /// Tag of the paw in the arm sprite.
    static constexpr int TAG_PAW = 2;

    /// A hidden cat's arm (autoreleased).
    static TCumberCat* create();
    bool init() override;

    /// The hidden arm with its paw.
    void initChara();

    /// One swipe from a drawn side and height; with `loop` swipe after swipe. Ignored during a swipe.
    void move(bool loop) override;
    /// The end of a swipe.
    void endMove(bool loop);
    /// Stops the arm where it is.
    void stop() override;
    /// The paw's box in this node's space.
    mk::Rect getRect() const override;

    bool getIsReady() const { return isReady; }
    /// The paw sprite, or null.
    mk::Sprite* getPaw() const;

protected:
    TCumberCat() = default;

    bool isReady = true;
};
