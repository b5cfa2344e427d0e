/*
 * Draws one reward page, for a single member or for all of them: a title, two reward buttons and a
 * padlock on each button still locked. What is open follows from a clear value of 0 to 3, where 1
 * stands for the normal set complete, 2 for the LoveLove set and 3 for both. A tapped button does
 * not open the reward itself but sends its page and reward numbers as a custom event. The buttons
 * must exist before the locks, which look them up by tag.
 */
#include "results/RewardPage.h"

#include "app/Services.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxUI.h"

#include <cstdio>

namespace {

const char* const FONT = "pomelle.ttf";
const char* const ALL_MEMBERS = "みんな";
constexpr int Z_TITLE_FRAME = 10;
constexpr int Z_ICON = 20;
constexpr int Z_BUTTON = 30;

// A stored clear value as this screen reads it: 0 to 3, anything else as nothing complete.
int checkedClear(int value, int stage) {
    // Keeps values outside 0 to 3 away from the lock tests; 5, for instance, is logged and locks
    // both rewards.
    if (value < 0 || value > 3) {
        mk::log("RewardPage: clear value %d of stage %d read as 0", value, stage);
        return 0;
    }
    return value;
}

} // namespace

RewardPage* RewardPage::create() {
    return mk::createInitialised(new RewardPage());
}

bool RewardPage::init(int page) {
    if (!gdm()) {
        return false;
    }
    // The page number goes into image names and data lookups, so it is brought into range before
    // anything is built.
    if (page < 1 || page > ALL_MEMBERS_PAGE) {
        mk::log("RewardPage: no page %d, page 1 shown", page);
        page = 1;
    }
    page_ = page;
    initTitle();
    initMenu();
    initLock();
    return true;
}

// The page for all members has no entry of its own among the stage names, so its name is fixed
// here. Title and lock texts both use it.
std::string RewardPage::pageName() const {
    return page_ == ALL_MEMBERS_PAGE ? std::string(ALL_MEMBERS) : gdm()->getPlistStageName(page_);
}

void RewardPage::initTitle() {
    char icon[32];
    std::snprintf(icon, sizeof icon, "btn_stage%02d01.png", page_);
    mk::Sprite* iconSprite = QxUI::createSprite(icon, mk::Vec2(100, 840), mk::Vec2(0.5f, 0.5f));
    iconSprite->setScale(0.9f);
    addChild(iconSprite, Z_ICON, TAG_ICON);

    mk::Sprite* frame =
        QxUI::createSprite("flame_reward_title.png", mk::Vec2(415, 840), mk::Vec2(0.5f, 0.5f));
    addChild(frame, Z_TITLE_FRAME, TAG_TITLE_FRAME);
    const mk::Size& size = frame->getContentSize();
    // A child of the frame, so its position counts from the frame's corner and half the frame's
    // size centres it.
    frame->addChild(QxUI::createLabel(pageName() + "からの\nごほうび",
                                      mk::Vec2(size.width / 2, size.height / 2), 60, FONT,
                                      mk::Color3B{217, 112, 171}, mk::Vec2(0.5f, 0.5f), mk::Size(),
                                      mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER),
                    0, TAG_TITLE_LABEL);
}

void RewardPage::initMenu() {
    float middle = mk::Director::getInstance()->getVisibleSize().width / 2;
    const struct {
        int tag;
        int reward;
        float y;
        const char* image;
    } buttons[] = {{TAG_REWARD1, 1, 464, "btn_reward01.png"}, {TAG_REWARD2, 2, 256, "btn_reward02.png"}};
    for (const auto& b : buttons) {
        mk::Button* button =
            QxUI::createButton(mk::Vec2(middle, b.y), mk::TextureResType::PLIST, b.image, "", "");
        // The handler captures these two numbers by value, as the loop's variables are gone by the
        // time a tap comes.
        int page = page_;
        int reward = b.reward;
        button->addTouchEventListener([page, reward](mk::Ref*, mk::TouchEventType type) {
            if (type == mk::TouchEventType::ENDED) {
                // A local list is enough, because the listeners run before dispatchCustomEvent
                // returns. The receiver expects exactly two entries, page first.
                mk::ValueVector data{mk::Value(page), mk::Value(reward)};
                mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_RewardShow",
                                                                                       &data);
            }
        });
        addChild(button, Z_BUTTON, b.tag);
    }
}

// Reward 2 needs the LoveLove set, so it is locked at 0 and 1; reward 1 needs the normal set, so
// it is locked at 0 and 2. At 2, only reward 1 gets a padlock.
void RewardPage::initLock() {
    int clear = clearValue();
    if (clear < 2) {
        lock(TAG_REWARD2, TAG_LOCK2, pageName() + "(ラブラブ)の\nスーパー耳くそを\n全部集めたら解放");
    }
    if (clear == 0 || clear == 2) {
        lock(TAG_REWARD1, TAG_LOCK1, pageName() + "の\nスーパー耳くそを\n全部集めたら解放");
    }
}

// The padlock is a child of the button and the text a child of the padlock, each centred on its
// parent. Both padlocks can use the same label tag because each lookup stays within one parent.
void RewardPage::lock(int buttonTag, int lockTag, const std::string& text) {
    auto* button = getChildByTag<mk::Button>(buttonTag);
    button->setEnabled(false);
    const mk::Size& buttonSize = button->getContentSize();
    mk::Sprite* padlock = QxUI::createSprite(
        "lock_reward01.png", mk::Vec2(buttonSize.width / 2, buttonSize.height / 2), mk::Vec2(0.5f, 0.5f));
    button->addChild(padlock, 1, lockTag);
    const mk::Size& size = padlock->getContentSize();
    padlock->addChild(QxUI::createLabel(text, mk::Vec2(size.width / 2, size.height / 2), 40, FONT,
                                        mk::Color3B{25, 46, 32}, mk::Vec2(0.5f, 0.5f), mk::Size(),
                                        mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER),
                      0, TAG_LOCK_LABEL);
}

// Enabling passes through isUnlocked, so turning the menu back on after a reward closes cannot
// open a locked one.
void RewardPage::setMenuEnabled(bool enabled) {
    getChildByTag<mk::Button>(TAG_REWARD1)->setEnabled(enabled && isUnlocked(1));
    getChildByTag<mk::Button>(TAG_REWARD2)->setEnabled(enabled && isUnlocked(2));
}

// Assumes both sets complete and lets each member strike out what is missing. Values 3, 1, 3
// strike out LoveLove only and give 1; values 1 and 2 strike out one set each and give 0. The loop
// ends early once both are struck out.
int RewardPage::checkAllClear() const {
    bool allNormal = true;
    bool allLoveLove = true;
    mk::ValueVector clears = gdm()->getStageClear();
    for (std::size_t i = 0; i < clears.size() && (allNormal || allLoveLove); ++i) {
        switch (checkedClear(clears[i].asInt(), int(i) + 1)) {
        case 0:
            allNormal = false;
            allLoveLove = false;
            break;
        case 1:
            allLoveLove = false;
            break;
        case 2:
            allNormal = false;
            break;
        default:
            break;
        }
    }
    if (allNormal && allLoveLove) {
        return 3;
    }
    if (allNormal) {
        return 1;
    }
    return allLoveLove ? 2 : 0;
}

int RewardPage::clearValue() const {
    if (page_ == ALL_MEMBERS_PAGE) {
        return checkAllClear();
    }
    return checkedClear(gdm()->getStageClear(page_), page_);
}

// Clear value 3 opens both rewards, 1 only the first and 2 only the second. The value is read
// afresh on each call.
bool RewardPage::isUnlocked(int reward) const {
    int clear = clearValue();
    return reward == 1 ? clear == 1 || clear == 3 : clear == 2 || clear == 3;
}
