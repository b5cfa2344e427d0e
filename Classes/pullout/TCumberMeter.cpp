/*
 * Counts down a gauge with a keyed timer and shows the rest as the height of a bar. move() sets
 * the full amount and starts the timer, whose steps run setMeter(); at zero that stops the timer
 * and calls the listener.
 */
#include "pullout/TCumberMeter.h"

#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUI.h"

#include <algorithm>

namespace {
// schedule() and unschedule() must share this key, or stop() would leave the countdown running.
const char* const SET_METER = "TCumberMeter.setMeter";
constexpr float STEP = 0.1f;
} // namespace

TCumberMeter* TCumberMeter::create() {
    return mk::createInitialised(new TCumberMeter());
}

bool TCumberMeter::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    // Short screens get the gauge lower so that it fits.
    const float base = mk::Director::getInstance()->getVisibleSize().height < 1000.0f ? 400.0f : 570.0f;
    addChild(QxUI::createSprite("t_cumber0204.png", mk::Vec2(75.0f, base), mk::Vec2(0.5f, 0.5f)), 2,
             TAG_FRAME);
    // Anchored at its bottom edge, so the foot of the bar stays put while its height shrinks.
    addChild(QxUI::createSprite("t_cumber0205.png", mk::Vec2(75.0f, base - 356.0f), mk::Vec2(0.5f, 0.0f)), 1,
             TAG_GAUGE);
    return true;
}

void TCumberMeter::move(bool) {
    meterMax = isLoveLoveArea() ? 13.0f : 20.0f;
    meterRemain = meterMax;
    schedule([this](float dt) { setMeter(dt); }, STEP, SET_METER);
}

void TCumberMeter::stop() {
    unschedule(SET_METER);
}

void TCumberMeter::setMeter(float) {
    meterRemain -= STEP;
    const float ratio = meterRemain / meterMax;
    mk::log("酸素残量:[%f]", ratio);
    if (auto* gauge = getChildByTag<mk::Sprite>(TAG_GAUGE)) {
        // The whole bar's size, not the part now shown: the texture rectangle changes the content size.
        if (mk::Texture2D* texture = gauge->getTexture()) {
            const mk::Size full = texture->getContentSize();
            const float shown = std::clamp(ratio, 0.0f, 1.0f) * full.height;
            // Texture y counts from the top, so the rectangle keeps the lower part: for a texture
            // 600 high at ratio 0.25, 150 is shown, starting at y = 450.
            gauge->setTextureRect(mk::Rect(0.0f, full.height - shown, full.width, shown));
        }
    }
    // Repeated subtraction of 0.1f need not land on exactly 0, hence `<=`. Stopping first lets the
    // listener call move() again without the new countdown being cancelled here.
    if (ratio <= 0) {
        stop();
        if (endMeterListener) {
            endMeterListener(this);
        }
    }
}
