/*
 * Adds flapping wings to the drift of TCumberFuyuu. init builds two frame names from the stage
 * number, shows the first and keeps the animation; move sets the facing, then hands over to the
 * base crossing. The base's endMove reverses fromRight and calls the virtual move, so a looping
 * bat turns round here on each crossing.
 */
#include "pullout/TCumberBat.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/actions/RepeatForever.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxFrameAnimation.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
// Lets the wings keep flapping across crossings: the animation is started only when not running.
constexpr int TAG_FLAP = 1;
} // namespace

TCumberBat* TCumberBat::create() {
    return mk::createInitialised(new TCumberBat());
}

bool TCumberBat::init() {
    const int stage = InitScene::sharedInstance()->gdm()->getStageNum();
    std::vector<std::string> images;
    for (int i = 1; i <= 2; ++i) {
        // Stage 5 gives t_cumber050301.png and t_cumber050302.png.
        char name[32];
        std::snprintf(name, sizeof name, "t_cumber%02d03%02d.png", stage, i);
        images.emplace_back(name);
    }
    if (!TCumberFuyuu::init(images.front())) {
        return false;
    }
    animation_ = QxFrameAnimation::createWithForever(images, 0.2f);
    animation_->setTag(TAG_FLAP);
    return true;
}

void TCumberBat::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara) {
        return;
    }
    chara->setFlippedX(fromRight);
    if (!chara->getActionByTag(TAG_FLAP)) {
        chara->runAction(animation_.get());
    }
    TCumberFuyuu::move(loop);
}
