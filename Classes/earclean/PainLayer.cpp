/*
 * Lays out the gauge as two rows hung from the top of the screen, each with an icon on the left
 * and a balloon with a title and a value on the right. The upper row is always visible once built;
 * the lower one appears and disappears through dispCureTime and hideCureTime. Whether the cure
 * icon takes taps is a separate matter, decided by each setPain call. init(int) has to run before
 * these calls, because they use the cure icon without testing that it exists.
 */
#include "earclean/PainLayer.h"

#include "app/InitScene.h"
#include "mk/actions/ScaleTo.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxUI.h"

#include <cstdio>
#include <utility>

namespace {
const char* const FONT = "pomelle.ttf";
const mk::Color4B RED{255, 0, 0, 255};
constexpr int Z_CHILD = 1;

mk::Label* redLabel(const std::string& text, float size, const mk::Vec2& position, const mk::Size& box,
                    mk::TextVAlignment vertical) {
    mk::Label* label = mk::Label::createWithTTF(text, FONT, size, box, mk::TextHAlignment::LEFT, vertical);
    label->setTextColor(RED);
    // With the lower-left corner as anchor, position plus width is the label's right edge, which
    // addTitleAndValue relies on.
    label->setAnchorPoint(mk::Vec2(0, 0));
    label->setPosition(position);
    return label;
}

// A title label and its value label straight after it on the same baseline, inside `balloon`.
void addTitleAndValue(mk::Node* balloon, const char* title, int titleTag, int valueTag, float size,
                      const mk::Size& valueBox) {
    mk::Label* titleLabel = redLabel(title, size, mk::Vec2(70, 30), mk::Size(), mk::TextVAlignment::TOP);
    balloon->addChild(titleLabel, Z_CHILD, titleTag);
    // The value's start is measured from the title, so it follows a change of text or size: a
    // title 200 wide puts it at x = 70 + 200 = 270.
    mk::Vec2 after(titleLabel->getPositionX() + titleLabel->getContentSize().width,
                   titleLabel->getPositionY());
    balloon->addChild(redLabel("0", size, after, valueBox, mk::TextVAlignment::BOTTOM), Z_CHILD, valueTag);
}
} // namespace

PainLayer* PainLayer::create(std::function<void()> cureIconTapped) {
    auto* gauge = new PainLayer();
    gauge->cureIconTapped_ = std::move(cureIconTapped);
    return mk::createInitialised(gauge);
}

bool PainLayer::init(int member) {
    // The flag must match the hidden lower row built below; left at true, it would make
    // dispCureTime return without showing anything.
    isCureTimeShown_ = false;
    initIcon(member);
    initPainBalloon();
    initCureIcon();
    initCureTimeBalloon();
    return true;
}

float PainLayer::topY(float fromTop) const {
    float height = mk::Director::getInstance()->getVisibleSize().height;
    // Converts a distance from the top into a y counted from the bottom, leaving 100 units free
    // for a banner. With a height of 960, fromTop 55 gives 905, or 805 with the banner.
    return height - fromTop - (InitScene::sharedInstance()->isBannerAd() ? 100.0f : 0.0f);
}

void PainLayer::initIcon(int member) {
    char name[32];
    // Member 3 gives btn_member03.png. The buffer has room for any int.
    std::snprintf(name, sizeof name, "btn_member%02d.png", member);
    addChild(QxUI::createSprite(name, mk::Vec2(60, topY(55)), mk::Vec2(0.5f, 0.5f)), Z_CHILD, TAG_ICON);
}

void PainLayer::initPainBalloon() {
    mk::Sprite* balloon =
        QxUI::createSprite("menuge_fukidashi06.png", mk::Vec2(245, topY(64)), mk::Vec2(0.5f, 0.5f));
    addChild(balloon, Z_CHILD, TAG_PAIN_BALLOON);
    addTitleAndValue(balloon, "耳の痛さ：", TAG_PAIN_TITLE, TAG_PAIN_VALUE, 38, mk::Size(100, 40));
}

void PainLayer::initCureIcon() {
    // This row repeats the upper one 90 units lower: 145 against 55 for the icons, 154 against 64
    // for the balloons.
    mk::Button* icon = QxUI::createButtonCureIcon(mk::Vec2(60, topY(145)));
    icon->setVisible(false);
    icon->setEnabled(false);
    icon->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        // One tap reports several touch phases; acting on the end alone makes it count once.
        if (type != mk::TouchEventType::ENDED) {
            return;
        }
        if (cureIconTapped_) {
            cureIconTapped_();
        }
    });
    addChild(icon, Z_CHILD, TAG_CURE_ICON);
}

void PainLayer::initCureTimeBalloon() {
    mk::Sprite* balloon =
        QxUI::createSprite("menuge_fukidashi06.png", mk::Vec2(245, topY(154)), mk::Vec2(0.5f, 0.5f));
    balloon->setVisible(false);
    addChild(balloon, Z_CHILD, TAG_CURE_TIME_BALLOON);
    addTitleAndValue(balloon, "全回復まで：", TAG_CURE_TIME_TITLE, TAG_CURE_TIME_VALUE, 30,
                     mk::Size(140, 60));
}

mk::Label* PainLayer::getPainLabel() const {
    mk::Node* balloon = getChildByTag(TAG_PAIN_BALLOON);
    // The value label is a child of the balloon, not of this layer, so the lookup takes two steps
    // and gives null if either fails.
    return balloon ? balloon->getChildByTag<mk::Label>(TAG_PAIN_VALUE) : nullptr;
}

mk::Label* PainLayer::getCureTimeLabel() const {
    mk::Node* balloon = getChildByTag(TAG_CURE_TIME_BALLOON);
    return balloon ? balloon->getChildByTag<mk::Label>(TAG_CURE_TIME_VALUE) : nullptr;
}

void PainLayer::setPain(int pain) {
    if (mk::Label* value = getPainLabel()) {
        value->setString(std::to_string(pain));
    }
    // An exact match, so 99 and 101 both disable the icon. Its visibility is left alone, so it may
    // be enabled while hidden.
    if (pain == 100) {
        enableCureIcon();
    } else {
        disableCureIcon();
    }
}

void PainLayer::zoomPain() {
    if (mk::Label* value = getPainLabel()) {
        // Both scales are absolute, so the value returns to its normal size whatever scale it had
        // at the start.
        value->runAction(
            mk::Sequence::create(mk::ScaleTo::create(0.2f, 2.5f), mk::ScaleTo::create(0.2f, 1.0f)));
    }
}

void PainLayer::setCureTime(const std::string& text) {
    if (mk::Label* value = getCureTimeLabel()) {
        value->setString(text);
    }
}

void PainLayer::dispCureTime() {
    // Makes repeated calls harmless; the nodes are touched just when the state changes.
    if (isCureTimeShown_) {
        return;
    }
    // Showing the icon does not make it tappable; that still depends on the last setPain.
    getChildByTag(TAG_CURE_ICON)->setVisible(true);
    getChildByTag(TAG_CURE_TIME_BALLOON)->setVisible(true);
    isCureTimeShown_ = true;
}

void PainLayer::hideCureTime() {
    if (!isCureTimeShown_) {
        return;
    }
    getChildByTag(TAG_CURE_ICON)->setVisible(false);
    getChildByTag(TAG_CURE_TIME_BALLOON)->setVisible(false);
    isCureTimeShown_ = false;
}

void PainLayer::enableCureIcon() {
    getChildByTag<mk::Button>(TAG_CURE_ICON)->setEnabled(true);
}

void PainLayer::disableCureIcon() {
    getChildByTag<mk::Button>(TAG_CURE_ICON)->setEnabled(false);
}
