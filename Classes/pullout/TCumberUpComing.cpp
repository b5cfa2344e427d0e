/*
 * Sends a figure from below the course to above it, hidden before and after the climb. move()
 * closes the isReady gate and runs one sequence, whose last step calls endMove() to open the gate
 * and, when looping, to climb again at a new x.
 */
#include "pullout/TCumberUpComing.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

namespace {
constexpr float BOTTOM = -100.0f;
constexpr float TOP = 1850.0f;
} // namespace

TCumberUpComing* TCumberUpComing::create(const std::string& image) {
    return mk::createInitialised(new TCumberUpComing(), image);
}

bool TCumberUpComing::init(const std::string& image) {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara(image);
    return true;
}

void TCumberUpComing::initChara(const std::string& image) {
    mk::Sprite* chara = QxUI::createSprite(image, mk::Vec2(0.0f, BOTTOM), mk::Vec2(0.5f, 0.5f));
    chara->setVisible(false);
    addChild(chara, 1, TAG_CHARA);
}

void TCumberUpComing::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara || !isReady) {
        return;
    }
    isReady = false;
    const bool fast = isLoveLoveArea();
    const float wait = fast ? 0.5f : 1.0f;
    const float time = fast ? 10.0f : 15.0f;
    const float x = random()->randomFloatAtOnce(110.0f, 520.0f);
    // The figure is placed before it is shown, so it does not appear at the top where the last
    // climb left it. The 1950 units take 15 s at 130 per second, or 10 s at 195.
    chara->runAction(mk::Sequence::create(mk::DelayTime::create(wait), mk::Place::create(mk::Vec2(x, BOTTOM)),
                                          mk::Show::create(), mk::MoveTo::create(time, mk::Vec2(x, TOP)),
                                          mk::Hide::create(),
                                          mk::CallFunc::create([this, loop] { endMove(loop); })));
    mk::log("上昇スタート");
}

void TCumberUpComing::endMove(bool loop) {
    // move() returns early while this is false, so it has to be set before the loop continues.
    isReady = true;
    if (loop) {
        move(true);
    }
}
