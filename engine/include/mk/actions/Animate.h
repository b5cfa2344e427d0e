#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/actions/Animation.h"
#include "mk/base/RefPtr.h"

namespace mk {

class Sprite;

/// Plays an Animation on a sprite: shows each frame in turn with `Sprite::setSpriteFrame`.
///
/// The first frame is shown at the first step, each next one when its predecessor's delay is up; the
/// last frame stays when the action ends, unless the animation asks to restore the original frame,
/// which then comes back when the action stops (also when it is stopped early). On a node that is not
/// a sprite it logs once and does nothing.
class Animate : public ActionInterval {
public:
    /// Plays `animation` (retained) (autoreleased). Null is logged and gives null.
    static Animate* create(Animation* animation);

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

protected:
    explicit Animate(Animation* animation);

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    // The frame shown last, counted over all loops (-1 before the first).
    long shownUnit_ = -1;
};

/// Usage: a walking figure of two pictures, 0.2 s each, looping until stopped:
///
///     auto* animation = Animation::create({walk1, walk2}, 0.2f);
///     walker->runAction(RepeatForever::create(Animate::create(animation)));

} // namespace mk
