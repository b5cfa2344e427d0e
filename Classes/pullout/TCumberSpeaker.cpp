/*
 * Shows an animated speaker and sends waves from it across the screen in an endless cycle. move()
 * makes a fresh wave and waits on this node, moveWave() then runs the wave to the far side, and
 * the end of that run calls move() again. The wave carries TAG_CHARA, which is how getChara()
 * finds the current one.
 */
#include "pullout/TCumberSpeaker.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxFrameAnimation.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
// How far beside the speaker (and beyond the far edge) a wave starts (and ends).
constexpr float WAVE_OFFSET = 250.0f;
} // namespace

TCumberSpeaker* TCumberSpeaker::create(bool fromRight) {
    return mk::createInitialised(new TCumberSpeaker(), fromRight);
}

bool TCumberSpeaker::init(bool right) {
    if (!TCumberBase::init()) {
        return false;
    }
    // Must be set before initSpeaker(), which picks the position and the images by it.
    fromRight = right;
    initSpeaker();
    return true;
}

void TCumberSpeaker::initSpeaker() {
    const float y = random()->randomFloatAtOnce(630.0f, 1270.0f);
    const float x = fromRight ? 570.0f : 70.0f;
    std::vector<std::string> frames;
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        // The side selects the image set: t_cumber060501.png to 03 on the right,
        // t_cumber060401.png to 03 on the left.
        std::snprintf(name, sizeof name, fromRight ? "t_cumber0605%02d.png" : "t_cumber0604%02d.png", i);
        frames.emplace_back(name);
    }
    speakerAnimation_ = QxFrameAnimation::createWithForever(frames, 0.5f);
    mk::Sprite* speaker = QxUI::createSprite(frames.front(), mk::Vec2(x, y), mk::Vec2(0.5f, 0.5f));
    addChild(speaker, 1, TAG_SPEAKER);
    if (speakerAnimation_) {
        speaker->runAction(speakerAnimation_.get());
    }
}

void TCumberSpeaker::setWave() {
    mk::Node* speaker = getChildByTag(TAG_SPEAKER);
    if (!speaker) {
        return;
    }
    const mk::Vec2 s = speaker->getPosition();
    const mk::Vec2 start(fromRight ? s.x + WAVE_OFFSET : s.x - WAVE_OFFSET, s.y);
    // The old wave goes first, so that only one child carries TAG_CHARA and getChara() cannot
    // return a finished wave.
    removeChildByTag(TAG_CHARA, true);
    const bool small = random()->randomBernoulliAtOnce(0.8f);
    mk::Sprite* wave =
        QxUI::createSprite(small ? "t_cumber060601.png" : "t_cumber060602.png", start, mk::Vec2(0.5f, 0.5f));
    wave->setFlippedX(!fromRight && small);
    addChild(wave, 1, TAG_CHARA);
}

void TCumberSpeaker::move(bool) {
    setWave();
    const float wait = random()->randomFloatAtOnce(0.2f, 8.0f);
    runAction(
        mk::Sequence::create(mk::DelayTime::create(wait), mk::CallFunc::create([this] { moveWave(); })));
}

void TCumberSpeaker::moveWave() {
    mk::Sprite* wave = getChara();
    mk::Node* speaker = getChildByTag(TAG_SPEAKER);
    if (!wave || !speaker) {
        return;
    }
    // From the right a wave runs from 570 + 250 = 820 to -250. From the left, on a screen 640
    // wide, it runs from -180 to 890, which is the same 1070 units and so the same speed.
    const float farX =
        fromRight ? -WAVE_OFFSET : mk::Director::getInstance()->getVisibleSize().width + WAVE_OFFSET;
    const float time = isLoveLoveArea() ? 2.0f : 3.0f;
    wave->runAction(mk::Sequence::create(mk::MoveTo::create(time, mk::Vec2(farX, speaker->getPositionY())),
                                         mk::CallFunc::create([this] { move(true); })));
}
