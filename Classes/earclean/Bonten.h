#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

#include "data/Roster.h"

namespace mk {
class Sprite;
}

/// The fluffy end on top of the ear pick. The top grade's golden one hides seven member figures
/// that pop out at random: every 2.5 s at the slow pace, every 0.1 s at the fast one (the pick in the
/// happy zone).
class Bonten : public mk::Layer {
public:
    /// Tag of the fluffy-end image in this layer.
    static constexpr int TAG_IMAGE = 0;
    /// Tag of the golden overlay in the fluffy-end image.
    static constexpr int TAG_GOLD = 1;
    /// Tag of figure 0 in the fluffy-end image; figure i has this + i.
    static constexpr int TAG_FIRST_CHARA = 2;
    /// The number of figures of the golden fluffy end.
    static constexpr int CHARA_COUNT = Roster::MEMBER_COUNT;

    /// A fluffy end not yet set up (autoreleased); `init(int, Vec2)` builds it.
    static Bonten* create();
    /// Builds the fluffy end of pick grade `grade` with its image at `pos`.
    bool init(int grade, const mk::Vec2& pos);
    using mk::Layer::init;

    /// Creates the fluffy-end image "bonten%02d.png" at `pos`, anchored at its bottom centre.
    void initBase(int grade, const mk::Vec2& pos);
    /// Moves the fluffy-end image.
    void setBontenPos(const mk::Vec2& pos);
    mk::Vec2 getBontenPos() const;
    /// The fluffy-end image's box in this layer's space (its rotation ignored).
    mk::Rect getBontenRect() const;
    /// Adds the golden overlay and the seven figures.
    void setGoldBonten();
    /// Adds figure `i` under the overlay.
    void setGoldChara(int i);

    /// Starts the random pop-outs (top grade only).
    void startAction();
    /// Stops them and puts every figure back at rest.
    void stopAction();
    /// The slow pace (top grade only).
    void setActionSlow();
    /// The fast pace (top grade only).
    void setActionFast();
    void startRandomMove();
    void stopRandomMove();
    /// Pops out one figure drawn at random.
    void moveRandom(float dt);
    void stopMoveCharaAll();
    /// Switches the pace, restarting the pop-out timer with the new interval (never a second timer).
    void setCharaChangeSpeed(bool fast);

    int getGrade() const { return grade_; }
    bool isFast() const { return isFast_; }
    /// The fluffy-end image (null before `initBase`).
    mk::Sprite* getBontenImage() const;

private:
    Bonten() = default;

    bool hasFigures() const { return grade_ == 3; }

    int grade_ = 0;
    bool isFast_ = false;
};
