#pragma once

#include "toolkit/QxBaseLayer.h"

/// The wall behind the whole main scene: the stage's own wall, a happy wall while the pick is near
/// the target, a mystery picture for a moment, and a red tint while the ear hurts too much.
class BackLayer : public QxBaseLayer {
public:
    /// Tags of the pictures, which are also their drawing order from the back.
    enum Tag { TAG_WALL = 0, TAG_HAPPY = 1, TAG_NAZO = 2, TAG_PAIN = 3 };
    /// How long a mystery picture stays, in seconds.
    static constexpr float NAZO_TIME = 0.7f;

    /// The wall of the current stage and area with the hidden happy wall (autoreleased).
    static BackLayer* create();
    bool init() override;

    /// Places the wall of the current stage and area and the hidden happy wall.
    void initBackGround();
    /// The wall of the current stage and area (after a stage change).
    void replaceBackGround();
    /// Shows or hides the happy wall.
    void setHappy(bool happy);
    /// Shows one of the seven mystery pictures, drawn at random, for 0.7 s from now.
    void setNazo();
    /// Hides the mystery picture.
    void removeNazo(float dt);
    /// Shows or hides the red pain tint.
    void setPain(bool pain);

private:
    BackLayer() = default;
};

// The mystery picture and the tint are made the first time they are needed. A second mystery
// event while a picture shows puts a new picture up and starts the 0.7 s again.
