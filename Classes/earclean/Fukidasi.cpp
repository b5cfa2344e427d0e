/*
 * Builds three balloon images, each with a text label as its child, and shows one at a time. The
 * tags 0 to 2 are also the indexes into LOOKS and LABEL_POSITIONS, so the enum and both tables
 * must keep the same order. The show functions hide every balloon, set the text and then reveal
 * the chosen one; calling setText or showAction directly skips the hiding.
 */
#include "earclean/Fukidasi.h"

#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"

namespace {
constexpr int Z_BALLOON = 10;
constexpr int Z_LABEL = 20;

struct BalloonLook {
    const char* image;
    mk::Vec2 position;
    float fontSize;
    mk::Size box;
    const char* font;
    mk::Color4B colour;
};

// Balloon 3's label sits across the middle of its picture, so its x comes from the image width.
constexpr BalloonLook LOOKS[] = {
    {"fukidasi1.png", {300, 545}, 35, {320, 170}, "pomelle.ttf", {0, 0, 0, 255}},
    {"fukidasi2.png", {430, 525}, 40, {280, 170}, "pomelle.ttf", {255, 0, 0, 255}},
    {"fukidasi3.png", {320, 527}, 100, {520, 320}, "cry.ttf", {255, 255, 0, 255}},
};
// Measured inside each balloon, because the labels are its children. The 0 in the third entry is
// replaced in initFukidasi.
const mk::Vec2 LABEL_POSITIONS[] = {{170, 145}, {200, 145}, {0, 220}};
} // namespace

Fukidasi* Fukidasi::create() {
    return mk::createInitialised(new Fukidasi());
}

bool Fukidasi::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    initFukidasi();
    return true;
}

void Fukidasi::initFukidasi() {
    for (int tag = BALLOON_1; tag <= BALLOON_3; ++tag) {
        removeChildByTag(tag);
        const BalloonLook& look = LOOKS[tag];
        mk::Sprite* balloon = mk::Sprite::create(look.image);
        balloon->setPosition(look.position);
        balloon->setVisible(false);
        addChild(balloon, Z_BALLOON, tag);

        mk::Label* label = mk::Label::createWithTTF("", look.font, look.fontSize, look.box,
                                                    mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
        label->setTextColor(look.colour);
        label->setAnchorPoint(mk::Vec2(0.5f, 0.5f));
        mk::Vec2 at = LABEL_POSITIONS[tag];
        if (tag == BALLOON_3) {
            // Half the picture's width centres the label: a picture 500 wide puts it at x 250.
            at.x = balloon->getContentSize().width / 2;
            label->enableOutline(mk::Color4B{0, 0, 0, 255}, 1);
        }
        label->setPosition(at);
        balloon->addChild(label, Z_LABEL, TAG_LABEL);
    }
}

mk::Sprite* Fukidasi::getBalloon(Tag tag) const {
    return getChildByTag<mk::Sprite>(tag);
}

mk::Label* Fukidasi::getLabel(Tag tag) const {
    mk::Sprite* balloon = getBalloon(tag);
    // A missing balloon gives a null label, which setText passes over, so a line spoken before the
    // balloons exist is dropped.
    return balloon ? balloon->getChildByTag<mk::Label>(TAG_LABEL) : nullptr;
}

void Fukidasi::show01(const std::string& text) {
    show(BALLOON_1, text);
}

void Fukidasi::show02(const std::string& text) {
    show(BALLOON_2, text);
}

void Fukidasi::show03(const std::string& text) {
    show(BALLOON_3, text);
}

void Fukidasi::show(Tag tag, const std::string& text) {
    // Hiding comes first so that the balloon of an earlier line does not stay up beside the new
    // one.
    hideAll();
    setText(tag, text);
    showAction(tag);
}

void Fukidasi::setText(Tag tag, const std::string& text) {
    if (mk::Label* label = getLabel(tag)) {
        label->setString(text);
    }
}

void Fukidasi::showAction(Tag tag) {
    if (mk::Sprite* balloon = getBalloon(tag)) {
        balloon->setVisible(true);
    }
}

void Fukidasi::hideAll() {
    for (int tag = BALLOON_1; tag <= BALLOON_3; ++tag) {
        if (mk::Sprite* balloon = getBalloon(Tag(tag))) {
            balloon->setVisible(false);
        }
    }
}
