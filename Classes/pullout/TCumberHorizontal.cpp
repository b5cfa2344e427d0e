/*
 * Sends one figure level across the screen and keeps it hidden between crossings. move() draws
 * height, direction, pause and duration, then runs a single action sequence on the sprite; its
 * last step calls endMove(), which starts the next crossing when looping. The two share isReady as
 * a gate: move() clears it and endMove() sets it.
 */
#include "pullout/TCumberHorizontal.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

TCumberHorizontal* TCumberHorizontal::create(const std::string& image, bool spin) {
    return mk::createInitialised(new TCumberHorizontal(), image, spin);
}

bool TCumberHorizontal::init(const std::string& image, bool spin) {
    if (!TCumberBase::init()) {
        return false;
    }
    isSpin = spin;
    initChara(image);
    return true;
}

void TCumberHorizontal::initChara(const std::string& image) {
    mk::Sprite* chara = QxUI::createSprite(image, mk::Vec2(), mk::Vec2(0.5f, 0.5f));
    chara->setVisible(false);
    addChild(chara, 1, TAG_CHARA);
}

void TCumberHorizontal::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara || !isReady) {
        return;
    }
    isReady = false;
    const float y = random()->randomFloatAtOnce(550.0f, 1450.0f);
    const bool right = random()->randomBernoulliAtOnce(0.5f);
    const float wait = random()->randomFloatAtOnce(0.2f, 3.0f);
    chara->setFlippedX(right);
    // The ends lie 1040 apart, so the drawn 6 to 10 s give a speed of about 173 down to 104 units
    // per second.
    const mk::Vec2 start(right ? -200.0f : 840.0f, y);
    const mk::Vec2 end(right ? 840.0f : -200.0f, y);
    const float time = random()->randomFloatAtOnce(6.0f, 10.0f);
    mk::FiniteTimeAction* path = mk::MoveTo::create(time, end);
    if (isSpin) {
        // 720 degrees is two full turns, so the figure ends at the angle it started with.
        path = mk::Spawn::create(path, mk::RotateBy::create(time, 720.0f));
    }
    chara->runAction(mk::Sequence::create(mk::DelayTime::create(wait), mk::Show::create(),
                                          mk::Place::create(start), path, mk::Hide::create(),
                                          mk::CallFunc::create([this, loop] { endMove(loop); })));
    mk::log("左右移動障害物スタート:開始位置(%f:%f) 落下位置(%f:%f)", start.x, start.y, end.x, end.y);
}

void TCumberHorizontal::endMove(bool loop) {
    mk::log("左右移動障害物 移動完了");
    // Must come before move(), whose guard would otherwise return at once and end the loop.
    isReady = true;
    if (loop) {
        move(true);
    }
}
