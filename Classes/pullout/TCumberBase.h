#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

namespace mk {
class Sprite;
}

class QxRandom;

/// The base of every moving obstacle of the pull-out course: the pull-out layer asks it where it
/// collides, and the course starts and stops it.
///
/// The obstacle node itself stays at the ge layer's origin; its figures move inside it, so every
/// position is in ge-layer coordinates. The figure that collides is the child sprite with tag
/// `TAG_CHARA` unless a subclass says otherwise by overriding the geometry.
class TCumberBase : public mk::Layer {
public:
    /// Tag of the colliding figure.
    static constexpr int TAG_CHARA = 1;

    /// Starts the motion; with `loop` a one-pass mover runs pass after pass.
    void startAction(bool loop);
    /// Stops the motion where it is.
    void stopAction();
    /// Takes the obstacle out of play for good: stops it and hides its colliding figure.
    void removeCumber();

    /// The colliding box in ge-layer coordinates (rotation not applied); empty without a figure.
    virtual mk::Rect getRect() const;
    /// The colliding figure's rotation in degrees clockwise; 0 without a figure.
    virtual float getRotate() const;
    /// The point the box turns about (the figure's position); (0, 0) without a figure.
    virtual mk::Vec2 getPos() const;
    /// One step of motion; the base does nothing.
    virtual void move(bool loop);
    /// Stops the colliding figure's actions.
    virtual void stop();

protected:
    TCumberBase() = default;

    /// The colliding figure, or null.
    mk::Sprite* getChara() const;
    /// The game's random service, from which every obstacle draws.
    static QxRandom* random();
    /// Whether the member's LoveLove area is being played (area 2), where obstacles are faster.
    static bool isLoveLoveArea();
};

// A subclass builds its figures in its own `init` and is made by a `create` factory that returns
// null (and frees the object) when `init` fails:
//
//     class TCumberRock : public TCumberBase {
//     public:
//         static TCumberRock* create(const std::string& image);
//         void move(bool loop) override;   // runs actions on getChara()
//     };
//
// The pull-out layer keeps only borrowed pointers to obstacles; the ge layer owns them.
