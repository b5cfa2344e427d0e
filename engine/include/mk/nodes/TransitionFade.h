#pragma once

#include "mk/base/RefPtr.h"
#include "mk/nodes/Scene.h"

namespace mk {

/// A scene change through a colour: the old scene fades out to the colour during the first half,
/// the new one fades in from it during the second half.
///
/// Give it to `Director::replaceScene` or `pushScene`. The new scene enters when the fade starts and
/// hears `onEnterTransitionDidFinish` when it ends; the old one hears `onExitTransitionDidStart`
/// when it starts and `onExit` when it ends. While it runs no touch or key reaches either scene.
class TransitionFade : public Scene {
public:
    /// A fade of `duration` seconds to `scene` through `color`.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    Scene* getInScene() const { return in_.get(); }
    float getDuration() const { return duration_; }
    /// Seconds since the fade started.
    float getElapsed() const { return elapsed_; }
    /// The colour's opacity now: rising to 255 at half time, falling to 0 at the end.
    std::uint8_t getFadeOpacity() const;

    /// Called by the director when the fade becomes the running scene; `outgoing` stays on the stack when
    /// `kept`.
    void begin(Scene* outgoing, bool kept);
    /// Called by the director when the fade leaves: `handedOver` when its scene took its place, false when
    /// it was replaced by another scene before it finished.
    void leave(bool handedOver);

    void onEnter() override;
    void update(float dt) override;
    void visit(DrawList& list) override;

protected:
    TransitionFade() = default;

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    bool outKept_ = false;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    Color3B color_;
};

} // namespace mk
