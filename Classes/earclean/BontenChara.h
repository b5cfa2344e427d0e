#pragma once

#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

/// One of the seven small member figures hidden in the golden fluffy end: it pops out to its place in
/// the fan and slides back, at a slow or a fast pace.
class BontenChara : public mk::Layer {
public:
    /// Tag of the figure image inside the layer.
    static constexpr int TAG_IMAGE = 10;

    /// A figure not yet set up (autoreleased); `init(int, Vec2)` gives it its number and rest place.
    static BontenChara* create();
    /// Figure `charaNo` (0 to 6) resting at `base` in the fluffy-end image.
    bool init(int charaNo, const mk::Vec2& base);
    using mk::Layer::init;

    /// Creates the figure image at its rest position.
    void initChara();
    /// Where the figure pops out to: 62 above the rest place, turned by 51 degrees per figure number.
    mk::Vec2 getCharaDstPos() const;
    /// Pops the figure out and back once (ignored while a pop-out runs).
    void startMove() { startMoveChara(); }
    /// Stops a pop-out and puts the figure back at rest.
    void stopMove() { stopMoveChara(); }
    void startMoveChara();
    void stopMoveChara();
    /// Changes the pace; a figure whose pace changes stops at once and returns to rest.
    void setChangeSpeed(bool fast);

    int getCharaNo() const { return charaNo_; }
    const mk::Vec2& getBasePos() const { return basePos_; }
    const mk::Vec2& getDstPos() const { return dstPos_; }
    bool isMoving() const { return isMoving_; }
    bool isFast() const { return isFast_; }

private:
    BontenChara() = default;

    int charaNo_ = 0;
    mk::Vec2 basePos_;
    mk::Vec2 dstPos_;
    bool isMoving_ = false;
    bool isFast_ = false;
};
