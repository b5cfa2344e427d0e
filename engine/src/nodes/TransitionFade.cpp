/*
 * Runs a scene that fades through a colour from an outgoing scene to an incoming one. begin stores
 * the outgoing scene, onEnter starts the incoming one, and update advances the clock until it
 * reports the end to the director. leave then closes the outgoing scene and settles the incoming
 * one. visit draws one of the two, depending on the half reached, under the coloured quad.
 */
#include "mk/nodes/TransitionFade.h"

#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/time/Scheduler.h"

#include <algorithm>

#include <limits>

namespace mk {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    // in_ is used without a null check later, so a fade without an incoming scene is refused here.
    if (!scene) {
        return nullptr;
    }
    auto* fade = new TransitionFade();
    if (fade->init()) {
        fade->in_ = scene;
        fade->duration_ = std::max(0.0f, duration);
        fade->color_ = color;
        fade->autorelease();
        return fade;
    }
    delete fade;
    return nullptr;
}

std::uint8_t TransitionFade::getFadeOpacity() const {
    if (duration_ <= 0.0f) {
        return 255;
    }
    float half = duration_ / 2;
    // Opacity rises to full at the middle and falls again. With a duration of 2, both 0.5 and 1.5
    // seconds give t = 0.5 and an opacity of 128.
    float t = elapsed_ < half ? elapsed_ / half : 1.0f - (elapsed_ - half) / half;
    return static_cast<std::uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void TransitionFade::begin(Scene* outgoing, bool kept) {
    out_ = outgoing;
    outKept_ = kept;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_) {
        out_->onExitTransitionDidStart();
    }
    in_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ = std::min(duration_, elapsed_ + dt);
    // The tolerance ends the fade even if summed frame times fall just short of the duration.
    // finished_ is set before the director is called, so the end is reported once.
    if (elapsed_ + Scheduler::TIME_TOLERANCE >= duration_) {
        elapsed_ = duration_;
        finished_ = true;
        Director::getInstance()->finishTransition(this);
    }
}

void TransitionFade::leave(bool handedOver) {
    // Holds a reference until the end, because the calls below may drop the others.
    RefPtr<TransitionFade> self(this);
    if (out_) {
        if (out_->isRunning()) {
            out_->onExit();
        }
        if (!outKept_) {
            out_->cleanup();
        }
        out_ = nullptr;
    }
    if (handedOver) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
    onExit();
    cleanup();
}

void TransitionFade::visit(DrawList& list) {
    Scene* shown = elapsed_ < duration_ / 2 ? out_.get() : in_.get();
    if (shown) {
        shown->visit(list);
    }
    Director* director = Director::getInstance();
    Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    std::array<Vec2, 4> none{};
    // The colour covers everything, also nodes lifted above the rest of their scene.
    list.addQuad(nullptr, DrawList::makeVertices(AffineTransform::identity(), screen, none),
                 Color4B{color_.r, color_.g, color_.b, getFadeOpacity()}, std::numeric_limits<float>::max(),
                 this);
}

} // namespace mk
