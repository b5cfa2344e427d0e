/*
 * Lets a figure climb straight up the course once per call of move(), while a looping frame
 * animation plays on the same sprite. The climb and the animation are separate actions: the first
 * ends at the top, the second goes on until the next move() clears both.
 */
#include "pullout/TCumberNazoChara.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxFrameAnimation.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <string>
#include <vector>

namespace {
constexpr float BOTTOM = -150.0f;
constexpr float TOP = 1700.0f;
} // namespace

TCumberNazoChara* TCumberNazoChara::create() {
    return mk::createInitialised(new TCumberNazoChara());
}

bool TCumberNazoChara::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    const std::vector<std::string> images = {"t_cumber060101.png", "t_cumber060102.png"};
    // Held in a member because the same action object is started again by later calls, after
    // stopAllActions() has dropped it from the sprite.
    animation_ = QxFrameAnimation::createWithForever(images, 0.2f);
    addChild(QxUI::createSprite(images.front(), mk::Vec2(-200.0f, BOTTOM), mk::Vec2(0.5f, 0.5f)), 1,
             TAG_CHARA);
    return true;
}

void TCumberNazoChara::move(bool) {
    mk::Sprite* chara = getChara();
    if (!chara) {
        return;
    }
    const float x = random()->randomFloatAtOnce(115.0f, 530.0f);
    const float time = isLoveLoveArea() ? 6.0f : 10.0f;
    // A new start begins a new climb rather than running two at once.
    chara->stopAllActions();
    chara->setPosition(x, BOTTOM);
    // The climb covers 1850 units, so 185 per second in 10 s and about 308 in 6 s.
    chara->runAction(mk::MoveTo::create(time, mk::Vec2(x, TOP)));
    chara->runAction(animation_.get());
}
