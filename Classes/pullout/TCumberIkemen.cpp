/*
 * Runs an endless chain of actions in which the last step of one sequence starts the next: the man
 * walks in, his arm slides out, the text shows, the arm slides back, the man walks off. Walking
 * runs on the man sprite and sliding on the arm, which hangs in a clipping rectangle that is a
 * child of the man. Side, look and height are drawn once at creation and stay the same in later
 * rounds. The collision getters add up the positions along that chain of nodes.
 */
#include "pullout/TCumberIkemen.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
// The text is drawn above everything else of the scene.
constexpr float MOJI_GLOBAL_Z = 2.0f;
} // namespace

TCumberIkemen* TCumberIkemen::create(int kind) {
    return mk::createInitialised(new TCumberIkemen(), kind);
}

bool TCumberIkemen::init(int kind) {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara(kind);
    initMoji();
    return true;
}

void TCumberIkemen::initChara(int kind) {
    // Drawn first because the anchors, the flips, the clip's place and the x helpers below depend
    // on it.
    fromRight = random()->randomBernoulliAtOnce(0.5f);
    const int variant = random()->randomBernoulliAtOnce(0.5f) ? 1 : 2;
    float low = 350.0f;
    float high = 1050.0f;
    // `kind` matters only in this area: 1 gives y 350-525, other values 875-1050. Elsewhere y
    // comes from the whole 350-1050 range.
    if (isLoveLoveArea()) {
        low = kind == 1 ? 350.0f : 875.0f;
        high = kind == 1 ? 525.0f : 1050.0f;
    }
    charaY = random()->randomFloatAtOnce(low, high);

    char name[32];
    std::snprintf(name, sizeof name, "t_cumber03%02d01.png", variant);
    // The anchor is on the edge nearest his own side, so at shownX() that edge sits exactly at x =
    // 640 or x = 0, and hiddenX() puts it 300 further out. The unflipped picture is the one used
    // on the right.
    mk::Sprite* man = QxUI::createSprite(name, mk::Vec2(hiddenX(), charaY),
                                         fromRight ? mk::Vec2(1.0f, 0.5f) : mk::Vec2(0.0f, 0.5f));
    man->setFlippedX(!fromRight);
    addChild(man, 1, TAG_CHARA);

    std::snprintf(name, sizeof name, "t_cumber03%02d02.png", variant);
    mk::Sprite* arm = QxUI::createSprite(name, mk::Vec2(armInWallX(), 0.0f), mk::Vec2());
    arm->setFlippedX(!fromRight);
    const mk::Size armSize = arm->getContentSize();
    // The window is exactly as large as the arm, so the arm fills it at position (0, 0) and is cut
    // off as it shifts sideways. A change of the arm's resting point must keep this in step.
    mk::ClippingRectangleNode* clip =
        mk::ClippingRectangleNode::create(mk::Rect(0.0f, 0.0f, armSize.width, armSize.height));
    clip->setPosition(fromRight ? mk::Vec2(-235.0f, 700.0f) : mk::Vec2(140.0f, 700.0f));
    clip->addChild(arm, 1, TAG_ARM);
    // The negative z draws the clip, and the arm with it, behind the man. As his child it also
    // walks along with him.
    man->addChild(clip, -1, TAG_CLIP);
}

void TCumberIkemen::initMoji() {
    mk::Sprite* moji = QxUI::createSprite("t_cumber0304.png", mk::Vec2(), mk::Vec2(0.5f, 0.5f));
    moji->setVisible(false);
    moji->setGlobalZOrder(MOJI_GLOBAL_Z);
    addChild(moji, 1, TAG_MOJI);
}

void TCumberIkemen::move(bool) {
    startMoveShowIkemen();
}

void TCumberIkemen::stop() {
    stopIkemen();
}

// The arm's box is in the clip's space and the clip's position in the man's, so adding the man's
// lower left corner gives this node's space. Plain addition holds only while man and clip are
// neither scaled nor rotated. If a sprite is absent the result is an empty rectangle.
mk::Rect TCumberIkemen::getRect() const {
    mk::Sprite* man = getMan();
    mk::ClippingRectangleNode* clip = getClip();
    mk::Sprite* arm = getArm();
    if (!man || !clip || !arm) {
        return mk::Rect();
    }
    const mk::Rect m = QxUtil::getRectWithSprite(man, 1.0f, 1.0f);
    const mk::Vec2 q = clip->getPosition();
    const mk::Rect a = QxUtil::getRectWithSprite(arm, 1.0f, 1.0f);
    return mk::Rect(m.origin.x + q.x + a.origin.x, m.origin.y + q.y + a.origin.y, a.size.width,
                    a.size.height);
}

float TCumberIkemen::getRotate() const {
    mk::Sprite* arm = getArm();
    return arm ? arm->getRotation() : 0.0f;
}

mk::Vec2 TCumberIkemen::getPos() const {
    mk::Sprite* man = getMan();
    mk::ClippingRectangleNode* clip = getClip();
    mk::Sprite* arm = getArm();
    if (!man || !clip || !arm) {
        return mk::Vec2();
    }
    const mk::Rect m = QxUtil::getRectWithSprite(man, 1.0f, 1.0f);
    const mk::Vec2 q = clip->getPosition();
    // The arm is anchored at its lower left corner, so this is that corner and not the middle of
    // the arm.
    return mk::Vec2(m.origin.x + q.x + arm->getPositionX(), m.origin.y + q.y + arm->getPositionY());
}

void TCumberIkemen::startMoveShowIkemen() {
    mk::Sprite* man = getMan();
    if (!man) {
        return;
    }
    mk::log("イケメン移動開始（出現）");
    const float wait = random()->randomFloatAtOnce(0.2f, 3.0f);
    // The pause comes at the head of the walk, so it also separates two rounds when
    // startMoveHideIkemen() leads back here.
    man->runAction(mk::Sequence::create(mk::DelayTime::create(wait),
                                        mk::MoveTo::create(2.0f, mk::Vec2(shownX(), charaY)),
                                        mk::CallFunc::create([this] { startKabedon(); })));
}

void TCumberIkemen::startKabedon() {
    mk::Sprite* arm = getArm();
    if (!arm) {
        return;
    }
    mk::log("壁ドン腕移動開始（出現）");
    const float wait = random()->randomFloatAtOnce(0.5f, 2.0f);
    // Position (0, 0) is the arm fully out. The slam takes 0.5 s, against 2 s for the way back in
    // endKabedon().
    arm->runAction(mk::Sequence::create(mk::DelayTime::create(wait), mk::MoveTo::create(0.5f, mk::Vec2()),
                                        mk::CallFunc::create([this] {
                                            showMoji();
                                            endKabedon();
                                        })));
}

void TCumberIkemen::showMoji() {
    mk::Sprite* man = getMan();
    auto* moji = getChildByTag<mk::Sprite>(TAG_MOJI);
    if (!man || !moji) {
        return;
    }
    // The offset is measured from the man's anchor and fits him standing at shownX(), where he is
    // when the arm has come out. With charaY = 700 the text lands at (640 - 552, 990) = (88, 990)
    // from the right and at (544, 1070) from the left.
    const mk::Vec2 offset = fromRight ? mk::Vec2(-552.0f, 290.0f) : mk::Vec2(544.0f, 370.0f);
    moji->setPosition(man->getPosition() + offset);
    moji->setVisible(true);
}

void TCumberIkemen::hideMoji() {
    if (mk::Node* moji = getChildByTag(TAG_MOJI)) {
        moji->setVisible(false);
    }
}

void TCumberIkemen::endKabedon() {
    mk::Sprite* arm = getArm();
    if (!arm) {
        return;
    }
    mk::log("壁ドン腕移動開始（退却）");
    const float wait = random()->randomFloatAtOnce(0.5f, 1.0f);
    // The text goes before the arm starts back, so it shows only during the 0.5-1 s in which the
    // arm rests fully out.
    arm->runAction(mk::Sequence::create(mk::DelayTime::create(wait),
                                        mk::CallFunc::create([this] { hideMoji(); }),
                                        mk::MoveTo::create(2.0f, mk::Vec2(armInWallX(), 0.0f)),
                                        mk::CallFunc::create([this] { startMoveHideIkemen(); })));
}

void TCumberIkemen::startMoveHideIkemen() {
    mk::Sprite* man = getMan();
    if (!man) {
        return;
    }
    mk::log("イケメン移動開始（退却）");
    man->runAction(mk::Sequence::create(mk::MoveTo::create(2.0f, mk::Vec2(hiddenX(), charaY)),
                                        mk::CallFunc::create([this] { startMoveShowIkemen(); })));
}

// The next stage is started only by a callback at the end of a sequence on one of these two
// sprites. Clearing the actions of both therefore drops the pending callback as well, and the
// cycle does not resume until move() is called.
void TCumberIkemen::stopIkemen() {
    if (mk::Sprite* man = getMan()) {
        man->stopAllActions();
    }
    if (mk::Sprite* arm = getArm()) {
        arm->stopAllActions();
    }
}

mk::Sprite* TCumberIkemen::getMan() const {
    return getChara();
}

mk::ClippingRectangleNode* TCumberIkemen::getClip() const {
    mk::Sprite* man = getMan();
    return man ? man->getChildByTag<mk::ClippingRectangleNode>(TAG_CLIP) : nullptr;
}

mk::Sprite* TCumberIkemen::getArm() const {
    mk::ClippingRectangleNode* clip = getClip();
    return clip ? clip->getChildByTag<mk::Sprite>(TAG_ARM) : nullptr;
}

float TCumberIkemen::shownX() const {
    return fromRight ? 640.0f : 0.0f;
}

float TCumberIkemen::hiddenX() const {
    return fromRight ? 940.0f : -300.0f;
}

// The arm hides towards the man's own side: from the right it waits 370 to the right of its window
// and slides left to 0, from the left it is the mirror image.
float TCumberIkemen::armInWallX() const {
    return fromRight ? 370.0f : -370.0f;
}
