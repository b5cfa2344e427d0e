/*
 * Shows the collection page by page and plays the effects of a catch on entry. init builds the
 * fixed labels and buttons from the store; setEffect can then wind the shown figures back to those
 * before the catch; the end of the transition builds the page and starts either the count or the
 * reveal. Menu and touches stay locked through these chained steps until endInitEffect. After that
 * the player turns pages, opens a piece's panel or posts a screenshot. The slot pointers are
 * borrowed from the layer's children and renewed with each page.
 */
#include "results/ListItemLayer.h"

#include "app/AndroidKeyController.h"
#include "app/InitScene.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "data/Roster.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk/events/Touch.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk/render/RenderTexture.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "sharing/SNSController.h"
#include "toolkit/QxMsgbox.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
const char* const FONT = "pomelle.ttf";
const char* const SCREEN_SHEET = "tex_list_item.plist";
const char* const SCREENSHOT = "screenshot_mimi.png";
const char* const UNKNOWN = "？？？？？？";
const mk::Color3B WHITE{255, 255, 255};
constexpr int PIECES = 6;
constexpr int TOP_LEVEL = 11;
// Seven stages with two areas each; turnPage wraps around this number.
constexpr int PAGES = 14;
// Thirty ticks of 0.017 seconds let a count last about half a second, however large the amount.
constexpr int COUNT_TICKS = 30;
constexpr float COUNT_INTERVAL = 0.017f;

constexpr int Z_FRAME = 10;
constexpr int Z_FLASH = 20;
constexpr int Z_TEXT = 30;
constexpr int Z_LOCK = 40;
constexpr int Z_INFO = 50;
constexpr int Z_WAIT = 100;
constexpr int Z_POPUP = 500;

mk::EventDispatcher* dispatcher() {
    return mk::Director::getInstance()->getEventDispatcher();
}

mk::Vec2 visibleCentre() {
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    return mk::Vec2(visible.width / 2, visible.height / 2);
}

// Takes the right edge of the earlier node as the label's x. This needs a left anchor on both, and
// the earlier node's text must already be set.
void placeAfter(mk::Node* label, const mk::Node* before) {
    label->setPosition(before->getPositionX() + before->getContentSize().width, before->getPositionY());
}

// Totals reach tonnes with nine decimals: their box ends at the panel's edge, or left of the share
// button on the row beside it, so a long one shrinks instead of running past the edge.
constexpr float PANEL_RIGHT = 610;
constexpr float SHARE_LEFT = 565;

// The label must be in position first, since its width is what is left between its x and the given
// edge: at x 400 with the edge at 610 it gets 210. Clearing the box beforehand lets the height
// come from the text and not from an earlier box.
void boxToRight(mk::Node* node, float right) {
    auto* label = static_cast<mk::Label*>(node);
    label->setDimensions(0, 0);
    label->setDimensions(right - label->getPositionX(), label->getContentSize().height);
}

void setText(mk::Node* label, const std::string& text) {
    static_cast<mk::Label*>(label)->setString(text);
}

// A pattern with only two numbers ignores the third argument, so callers pass 0 for it there.
std::string stageFileNumber(const char* pattern, int stage, int area, int index) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, stage, area, index);
    return name;
}

// The handler runs from the box's own listener, so the steps that follow a message wait for the
// player's answer.
void showOkBox(mk::Node* parent, const std::string& text, std::function<void()> done) {
    QxMsgbox* box = QxMsgbox::create();
    box->setFontSizeText(24);
    box->init(QxMsgbox::Type::OK, "", text);
    box->addTouchEventListener([done = std::move(done)](QxMsgbox*, int) { done(); });
    parent->addChild(box, Z_POPUP);
    box->startShowPopup();
}
} // namespace

ListItemLayer* ListItemLayer::create() {
    return mk::createInitialised(new ListItemLayer());
}

bool ListItemLayer::init() {
    if (!QxBaseLayer::init() || !gdm() || !gam()) {
        return false;
    }
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SCREEN_SHEET);
    setBackLayer("bg_list_item.png", 0, 0, false, false, 0);
    GameDM* store = gdm();
    // initLabels reads the page and the shown figures, so they have to be set before it runs.
    pageStage_ = store->getStageNum();
    pageArea_ = store->getAreaNum();
    shownTotalAll_ = store->getTotalKusoAll();
    shownTotalStage_ = store->getTotalKusoStage(pageStage_);
    shownBest_ = store->getBestKuso();
    shownUnlock_ = store->getItemUnlock(pageStage_);
    initLabels();
    initMenu();
    initAndrodKey();
    waitListener_ = dispatcher()->addCustomEventListener(
        "ce_WaitTwitter", [this](mk::EventCustom* event) { removeWaitLayer(event); });
    setTouchEnabled(true);
    return true;
}

ListItemLayer::~ListItemLayer() {
    // The listener's lambda holds this layer's pointer, so it must not outlive the layer.
    dispatcher()->removeEventListener(waitListener_);
}

// Call this after init, whose labels it rewrites, and before the transition ends, when the targets
// decide which effect runs. With a stored total of 1,300,000 and 1,000,000 before the catch, the
// label goes back to 1.0kg and the count runs up to 1.3kg.
void ListItemLayer::setEffect(const CatchRecord& shown) {
    newIndex_ = shown.newIndex;
    // An index outside the six slots would later reach past the end of slotSprites_, so it is
    // treated as no piece.
    if (newIndex_ < -1 || newIndex_ >= PIECES) {
        mk::log("ListItemLayer: no piece %d to show", newIndex_);
        newIndex_ = -1;
    }
    // Starting from the old level lets judgeUnlockItem pass the new ones again while the total
    // climbs.
    shownUnlock_ = shown.unlockBefore;
    kusoSize_ = std::max(shown.weight, 0);
    if (kusoSize_ <= 0) {
        return;
    }
    // The store holds the totals after the catch; the screen starts from those before it.
    targetTotalAll_ = shownTotalAll_;
    targetTotalStage_ = shownTotalStage_;
    shownTotalAll_ = shown.totalAllBefore;
    shownTotalStage_ = shown.totalStageBefore;
    shownBest_ = shown.bestBefore;
    setText(getChildByTag(TAG_TOTAL_ALL), formatG(shownTotalAll_));
    setText(getChildByTag(TAG_BEST), formatG(shownBest_));
    setLabelTotalStage();
}

std::string ListItemLayer::formatG(long long mg) {
    struct Unit {
        long long size;
        int digits;
        const char* name;
    };
    // Ordered from the largest unit down, because the first one that fits is taken. The digit
    // count equals the number of zeros in the size.
    static const Unit UNITS[] = {{1000000000LL, 9, "トン"}, {1000000LL, 6, "kg"}, {1000LL, 3, "g"}};
    char text[64];
    for (const Unit& unit : UNITS) {
        if (mg >= unit.size) {
            char fraction[16];
            // Integer arithmetic keeps every milligram, and the zero padding keeps the decimal
            // places: 1,050,000 gives 1 and 050000, which is trimmed to 1.05kg.
            std::snprintf(fraction, sizeof fraction, "%0*lld", unit.digits, mg % unit.size);
            std::string digits = fraction;
            // When the fraction is all zeros, find_last_not_of returns npos and adding 1 wraps it
            // to 0. The minimum of 1 then keeps one digit, so 2,000 reads 2.0g.
            digits.erase(std::max<std::size_t>(1, digits.find_last_not_of('0') + 1));
            std::snprintf(text, sizeof text, "%lld.%s%s", mg / unit.size, digits.c_str(), unit.name);
            return text;
        }
    }
    std::snprintf(text, sizeof text, "%lldmg", mg);
    return text;
}

void ListItemLayer::setMenuEnabled(bool enabled) {
    for (int tag : {TAG_LEFT, TAG_RIGHT, TAG_BACK, TAG_TWITTER}) {
        getChildByTag<mk::Button>(tag)->setEnabled(enabled);
    }
}

// Set-up -----------------------------------------------------------------------------------------

mk::Label* ListItemLayer::addWhiteLabel(const std::string& text, const mk::Vec2& pos, float fontSize,
                                        int tag) {
    mk::Label* label = QxUI::createLabel(text, pos, fontSize, FONT, WHITE, mk::Vec2(0, 0), mk::Size(),
                                         mk::TextHAlignment::LEFT, mk::TextVAlignment::TOP);
    addChild(label, Z_TEXT, tag);
    return label;
}

void ListItemLayer::initLabels() {
    addWhiteLabel(gdm()->getPlistStageName(pageStage_), mk::Vec2(230, 831), 25, TAG_TOTAL_NAME);
    addWhiteLabel("のるいけい：", mk::Vec2(), 25, TAG_TOTAL_CAPTION);
    addWhiteLabel("", mk::Vec2(), 25, TAG_TOTAL_STAGE);
    // The row stands in place from the first frame: the screen fades in before the page is built.
    setLabelTotalStage();
    // No later step looks this caption up, so it goes without a tag of its own; it only serves to
    // place the value after it.
    mk::Label* all = addWhiteLabel("全員のるいけい：", mk::Vec2(230, 801), 25, -1);
    mk::Label* totalAll = addWhiteLabel(formatG(shownTotalAll_), mk::Vec2(), 25, TAG_TOTAL_ALL);
    placeAfter(totalAll, all);
    boxToRight(totalAll, PANEL_RIGHT);
    mk::Label* best = addWhiteLabel("さいだい：", mk::Vec2(230, 771), 25, -1);
    mk::Label* bestValue = addWhiteLabel(formatG(shownBest_), mk::Vec2(), 25, TAG_BEST);
    placeAfter(bestValue, best);
    boxToRight(bestValue, SHARE_LEFT);

    // These stay empty until setStage fills them. The centre anchor keeps a text of any length
    // centred on the positions below.
    for (int tag : {TAG_NAME, TAG_CAR, TAG_LOVELOVE}) {
        addWhiteLabel("", mk::Vec2(), 25, tag)->setAnchorPoint(mk::Vec2(0.5f, 0.5f));
    }
    auto* name = getChildByTag<mk::Label>(TAG_NAME);
    name->setPosition(90, 716);
    name->setFontSize(36);
    auto* car = getChildByTag<mk::Label>(TAG_CAR);
    // 12 higher than the layout's 696: at their sizes the car number's foot and the LoveLove
    // mark's top would meet, and the band below leaves the mark no room to go lower.
    car->setPosition(320, 708);
    car->setFontSize(60);
    auto* lovelove = getChildByTag<mk::Label>(TAG_LOVELOVE);
    lovelove->setPosition(325, 658);
    lovelove->setFontSize(32);
    lovelove->setTextColor(mk::Color4B{226, 136, 186, 255});
    // Pink alone melts into the purple band and into the foot of the car number just above it.
    lovelove->enableOutline(mk::Color4B{84, 64, 79, 255}, 2);

    char icon[32];
    std::snprintf(icon, sizeof icon, "btn_stage%02d%02d.png", pageStage_, pageArea_);
    mk::Sprite* member = QxUI::createSprite(icon, mk::Vec2(94, 810), mk::Vec2(0.5f, 0.5f));
    member->setScale(0.7f);
    addChild(member, Z_TEXT, TAG_ICON);
    mk::Sprite* lock = QxUI::createSprite("lock_stage01.png", mk::Vec2(94, 810), mk::Vec2(0.5f, 0.5f));
    lock->setScale(0.9f);
    lock->setVisible(!isPageUnlocked());
    addChild(lock, Z_LOCK, TAG_LOCK);
}

void ListItemLayer::initMenu() {
    auto onEnded = [](mk::Button* button, std::function<void()> handler) {
        button->addTouchEventListener([handler = std::move(handler)](mk::Ref*, mk::TouchEventType type) {
            // A button reports several touch phases; acting on the end alone gives one call per
            // tap.
            if (type == mk::TouchEventType::ENDED) {
                handler();
            }
        });
        return button;
    };
    addChild(onEnded(QxUI::createButtonLeft02(mk::Vec2(93, 628)), [this] { turnPage(-1); }), Z_TEXT,
             TAG_LEFT);
    addChild(onEnded(QxUI::createButtonRight02(mk::Vec2(542, 628)), [this] { turnPage(1); }), Z_TEXT,
             TAG_RIGHT);
    addChild(onEnded(QxUI::createButtonListBack(mk::Vec2(320, 102)), [this] { backButtonTapped(); }), Z_TEXT,
             TAG_BACK);
    mk::Button* twitter = QxUI::createButtonSnsTwitter(mk::Vec2(603, 770));
    twitter->setScale(0.7f);
    addChild(onEnded(twitter, [this] { tweetButtonTapped(); }), Z_TEXT, TAG_TWITTER);
}

void ListItemLayer::initAndrodKey() {
    addChild(AndroidKeyController::create(), Z_POPUP);
}

// Pages ------------------------------------------------------------------------------------------

std::string ListItemLayer::pageSheet() const {
    // The name follows the page on show, so removeStage must unload the sheet before turnPage
    // changes the page numbers.
    return stageFileNumber("tex_smimikuso%02d%02d.plist", pageStage_, pageArea_, 0);
}

std::string ListItemLayer::pieceName(int index) const {
    std::vector<std::string> names = gdm()->getPlistItemNames(pageStage_, pageArea_);
    return index >= 0 && index < int(names.size()) ? names[index] : std::string();
}

bool ListItemLayer::isPageUnlocked() const {
    // The first area is open from the start. The second opens through the flag that
    // CatchRecord::recordKuso sets when area 1 is completed.
    return pageArea_ == 1 || gdm()->getStageUnlock(pageStage_);
}

int ListItemLayer::areaUnlockLevel() const {
    // One level counter serves both areas. In area 1 the level is itself the highest open slot, so
    // level 0 opens slot 0. In area 2, level 5 gives -1 and opens nothing, level 6 gives slot 0
    // and level 11 slot 5.
    int level = gdm()->getItemUnlock(pageStage_);
    return pageArea_ == 2 ? level - 6 : level;
}

void ListItemLayer::setStage() {
    mk::SpriteFrameCache& frames = mk::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(pageSheet())) {
        frames.addSpriteFramesWithFile(pageSheet());
    }
    ownedIndices_.clear();
    // This drops the old pointers without removing their sprites, so removeStage has to come first
    // when a page is already up.
    slotSprites_.assign(PIECES, nullptr);
    for (int i = 0; i < PIECES; ++i) {
        addSlot(i);
    }

    std::string name = gdm()->getPlistStageName(pageStage_);
    setText(getChildByTag(TAG_TOTAL_NAME), name);
    setText(getChildByTag(TAG_NAME), name);
    char car[32];
    std::snprintf(car, sizeof car, "%d%s", pageStage_, "号車");
    setText(getChildByTag(TAG_CAR), car);
    setText(getChildByTag(TAG_LOVELOVE), pageArea_ == 2 ? "(ラブラブ)" : "");

    bool unlocked = isPageUnlocked();
    auto* icon = getChildByTag<mk::Sprite>(TAG_ICON);
    QxUtil::replaceSprite(icon, stageFileNumber("btn_stage%02d%02d.png", pageStage_, pageArea_, 0));
    // A locked page keeps its icon, dimmed, beneath the lock.
    icon->setOpacity(unlocked ? 255 : 100);
    icon->setVisible(true);
    getChildByTag(TAG_LOCK)->setVisible(!unlocked);
    // Comes last because the row is laid out from the width of the name set above.
    setLabelTotalStage();
}

void ListItemLayer::setLabelTotalStage() {
    mk::Node* name = getChildByTag(TAG_TOTAL_NAME);
    mk::Node* caption = getChildByTag(TAG_TOTAL_CAPTION);
    mk::Node* total = getChildByTag(TAG_TOTAL_STAGE);
    // While a catch is counted up its page shows the count, not the stored total it runs to.
    setText(total, formatG(targetTotalStage_ > 0 ? shownTotalStage_ : gdm()->getTotalKusoStage(pageStage_)));
    // The row is chained from left to right, each part starting where the one before it ends, so
    // the order of these calls matters.
    placeAfter(caption, name);
    placeAfter(total, caption);
    boxToRight(total, PANEL_RIGHT);
}

void ListItemLayer::addSlot(int index) {
    GameDM* store = gdm();
    mk::Sprite* frame = nullptr;
    // A new piece is in the store already, but until replaceItem has revealed it the slot is drawn
    // as if it were not owned.
    if (store->isItemGet(pageStage_, pageArea_, index) && (index != newIndex_ || isNewRevealed_)) {
        frame = makeFrame(index, "flame_icon.png", pieceName(index), 24, -15);
        mk::Size size = frame->getContentSize();
        frame->addChild(QxUI::createSprite(
            stageFileNumber("s_mimikuso%02d%02d%02d_th.png", pageStage_, pageArea_, index + 1),
            mk::Vec2(size.width / 2, size.height / 2), mk::Vec2(0.5f, 0.5f)));
        // Only listed slots answer to a touch, so unknown pieces open no panel.
        ownedIndices_.push_back(index);
    } else if (index <= areaUnlockLevel() && isPageUnlocked()) {
        frame = makeFrame(index, "flame_icon_no.png", UNKNOWN, 24, -15);
    } else {
        frame = makeFrame(index, "flame_icon_no2.png", UNKNOWN, 24, -15);
    }
    // Slot 0 starts after 0.05 seconds and slot 5 after 0.30. Each pop takes 0.3, so the page
    // stands complete at 0.6 seconds, which is the wait setNewItem puts before its flash.
    frame->setScale(0);
    // Frames pop in one after another; each pop sounds only when no catch is being counted or revealed.
    frame->runAction(mk::Sequence::create({mk::DelayTime::create(0.05f * float(index + 1)),
                                           mk::ScaleTo::create(0.2f, 1.2f), mk::ScaleTo::create(0.1f, 1.0f),
                                           mk::CallFunc::create([this] {
                                               if (targetTotalAll_ <= 0 && newIndex_ < 0) {
                                                   gam()->seItemPo();
                                               }
                                           })}));
}

mk::Sprite* ListItemLayer::makeFrame(int index, const char* picture, const std::string& caption,
                                     float captionSize, float captionY) {
    // The slot's earlier frame goes first, so that frames do not pile up and slotSprites_ keeps no
    // pointer to a removed one.
    if (mk::Sprite* old = slotSprites_[index]) {
        old->removeFromParent();
    }
    mk::Sprite* frame = QxUI::createSprite(picture, slotPositions_[index], mk::Vec2(0.5f, 0.5f));
    mk::Label* label = QxUI::createLabel(caption, mk::Vec2(frame->getContentSize().width / 2, captionY),
                                         captionSize, FONT, WHITE, mk::Vec2(0.5f, 0.5f), mk::Size(),
                                         mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
    frame->addChild(label);
    addChild(frame, Z_FRAME);
    slotSprites_[index] = frame;
    return frame;
}

void ListItemLayer::removeStage() {
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(pageSheet());
    for (mk::Sprite* frame : slotSprites_) {
        if (frame) {
            frame->removeFromParent();
        }
    }
    slotSprites_.clear();
    ownedIndices_.clear();
    getChildByTag(TAG_ICON)->setVisible(false);
}

void ListItemLayer::turnPage(int step) {
    if (isPaging_) {
        return;
    }
    isPaging_ = true;
    gam()->seBtnMya();
    removeStage();
    // Pages are numbered 0 to 13, with the two areas of a stage side by side. Adding PAGES keeps
    // the sum from going below 0, where % would give a negative page: left from stage 1 area 1 is
    // -1 + 14 = 13, stage 7 area 2. Right from stage 3 area 1 is 5, stage 3 area 2.
    int page = ((pageStage_ - 1) * 2 + (pageArea_ - 1) + step + PAGES) % PAGES;
    pageStage_ = page / 2 + 1;
    pageArea_ = page % 2 + 1;
    setStage();
    isPaging_ = false;
}

void ListItemLayer::backButtonTapped() {
    if (isPaging_) {
        return;
    }
    // Stays set, so neither a second tap nor a page turn gets through while the scene changes.
    isPaging_ = true;
    gam()->seMenu02();
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(pageSheet());
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SCREEN_SHEET);
    InitScene::sharedInstance()->gts()->toMainScene();
}

// Entry effects ----------------------------------------------------------------------------------

void ListItemLayer::onEnterTransitionDidFinish() {
    QxBaseLayer::onEnterTransitionDidFinish();
    // Locked until endInitEffect, so that no page turn or panel disturbs the running effect, which
    // works on the slots of the page being played.
    setMenuEnabled(false);
    canTouch_ = false;
    // The effects below replace frames in the slots, so the page must exist before they start.
    setStage();
    mk::log("List表示init:累積量[%lld]:新規アイテム[%d]", targetTotalAll_, newIndex_);
    // The count takes precedence: the reveal starts here only when no total is waiting to be
    // counted.
    if (targetTotalAll_ > 0) {
        startTotalCountUp();
    } else if (newIndex_ >= 0) {
        setNewItem();
    } else {
        endInitEffect();
    }
}

void ListItemLayer::startTotalCountUp() {
    // The larger of the two gaps sets one step for both totals. A gap of 250,000 gives 8,333, so
    // 30 ticks cover 249,990 and the 31st is cut to the target. A gap under 30 moves by 1 a tick.
    countStep_ = std::max(
        1LL, std::max(targetTotalAll_ - shownTotalAll_, targetTotalStage_ - shownTotalStage_) / COUNT_TICKS);
    schedule([this](float) { countTotalStep(); }, COUNT_INTERVAL, "countTotal");
}

void ListItemLayer::countTotalStep() {
    auto step = [this](long long& shown, long long& target, int tag) {
        if (target <= 0) {
            return;
        }
        shown = std::min(shown + countStep_, target);
        setText(getChildByTag(tag), formatG(shown));
        if (shown == target) {
            // Zero marks this total as finished: the next tick skips it, and once both are zero
            // the timer ends. It also turns setLabelTotalStage back to the stored total.
            target = 0;
        }
    };
    step(shownTotalAll_, targetTotalAll_, TAG_TOTAL_ALL);
    step(shownTotalStage_, targetTotalStage_, TAG_TOTAL_STAGE);
    gam()->seCount();
    // Tested against the number on show, so that a slot opens as the count passes its threshold.
    judgeUnlockItem(shownTotalStage_);
    if (targetTotalAll_ <= 0 && targetTotalStage_ <= 0) {
        unschedule("countTotal");
        startBestCountUp();
    }
}

void ListItemLayer::startBestCountUp() {
    // A catch below the best leaves the best as it is. One equal to it goes through a single tick,
    // which already meets the end test.
    if (kusoSize_ < shownBest_) {
        endInitEffect();
        return;
    }
    // From 200,000 to 260,000 the step is 2,000, which takes 30 ticks. The floor of 1 keeps a
    // small gap moving.
    countStep_ = std::max(1, (kusoSize_ - shownBest_) / COUNT_TICKS);
    schedule([this](float) { countBestStep(); }, COUNT_INTERVAL, "countBest");
}

void ListItemLayer::countBestStep() {
    // Capped at the catch, so the last step lands on it exactly and the end test below holds.
    shownBest_ = int(std::min<long long>(shownBest_ + countStep_, kusoSize_));
    setText(getChildByTag(TAG_BEST), formatG(shownBest_));
    gam()->seCount();
    if (shownBest_ >= kusoSize_) {
        unschedule("countBest");
        kusoSize_ = 0;
        endInitEffect();
    }
}

// Handles at most one level per call and leaves a further one to the next tick. Levels 1 to 5 are
// slots 1 to 5 of area 1, and levels 6 to 11 are slots 0 to 5 of area 2, so level 8 flashes slot 2
// there. A level of the area not on show only moves the counter, so that the levels after it can
// still be reached.
void ListItemLayer::judgeUnlockItem(long long memberTotal) {
    if (shownUnlock_ >= TOP_LEVEL) {
        return;
    }
    int next = shownUnlock_ + 1;
    // Reaching the threshold exactly is not enough, the same rule by which CatchRecord::recordKuso
    // stored the level.
    if (memberTotal <= CatchRecord::unlockThreshold(next)) {
        return;
    }
    if (pageArea_ == 1 && next <= 5) {
        unlockItem(next);
    } else if (pageArea_ == 2 && next >= 6) {
        unlockItem(next - 6);
    }
    shownUnlock_ = next;
}

void ListItemLayer::unlockItem(int index) {
    mk::Sprite* flash =
        QxUI::createSprite("flame_icon_pika.png", slotPositions_[index], mk::Vec2(0.5f, 0.5f));
    flash->setOpacity(0);
    flash->runAction(mk::Sequence::create(
        {mk::FadeIn::create(0.5f), mk::FadeOut::create(0.3f), mk::RemoveSelf::create()}));
    addChild(flash, Z_FLASH);
    // The frame is swapped at once, while the flash in the layer above it is still fading in.
    makeFrame(index, "flame_icon_no.png", UNKNOWN, 35, -14);
    gam()->sePika2();
}

void ListItemLayer::setNewItem() {
    mk::log("[[%s]]", "setNewItem");
    mk::Sprite* flash =
        QxUI::createSprite("flame_icon_pika.png", slotPositions_[newIndex_], mk::Vec2(0.5f, 0.5f));
    flash->setOpacity(0);
    // The swap comes at 1.1 seconds, when the flash is at full strength over the slot; the
    // fade-out then uncovers the piece.
    flash->runAction(mk::Sequence::create({mk::DelayTime::create(0.6f), mk::FadeIn::create(0.5f),
                                           mk::CallFunc::create([this] { replaceItem(); }),
                                           mk::FadeOut::create(0.3f), mk::RemoveSelf::create()}));
    addChild(flash, Z_FLASH);
}

void ListItemLayer::replaceItem() {
    mk::log("[[%s]]", "replaceItem");
    mk::Sprite* frame = makeFrame(newIndex_, "flame_icon.png", pieceName(newIndex_), 24, -14);
    mk::Size size = frame->getContentSize();
    mk::Sprite* thumb = QxUI::createSprite(
        stageFileNumber("s_mimikuso%02d%02d%02d_th.png", pageStage_, pageArea_, newIndex_ + 1),
        mk::Vec2(size.width / 2, size.height / 2), mk::Vec2(0.5f, 0.5f));
    thumb->setScale(0);
    frame->addChild(thumb);
    // addSlot left this slot out while the piece was unrevealed, so it enters the list once. From
    // now on a touch can open it.
    ownedIndices_.push_back(newIndex_);
    // Without this, turning the page away and back would draw the piece as unknown again.
    isNewRevealed_ = true;
    gam()->sePika1();
    // The thumbnail settles after 0.7 seconds, and only then is the page tested for completion, so
    // a message does not cover the reveal.
    thumb->runAction(mk::Sequence::create({mk::ScaleTo::create(0.4f, 1.4f), mk::ScaleTo::create(0.3f, 1.0f),
                                           mk::CallFunc::create([this] { endNewItemSet(); })}));
}

void ListItemLayer::endNewItemSet() {
    checkCmpStage();
}

bool ListItemLayer::isPageComplete() {
    for (int i = 0; i < PIECES; ++i) {
        // Reads the store, which CatchRecord::recordKuso has already given the piece just
        // revealed.
        if (!gdm()->isItemGet(pageStage_, pageArea_, i)) {
            return false;
        }
    }
    return true;
}

void ListItemLayer::checkCmpStage() {
    // Reached by way of a reveal, so the congratulations go with the piece that filled the page
    // and not with later visits to it.
    if (!isPageComplete()) {
        endInitEffect();
        return;
    }
    GameDM* store = gdm();
    stageClear_ = store->getStageClear(pageStage_);

    bool allNormal = true;
    bool allLoveLove = true;
    for (int stage = 1; stage <= Roster::MEMBER_COUNT && (allNormal || allLoveLove); ++stage) {
        int clear = store->getStageClear(stage);
        // The clear value is 1 for the normal area, 2 for LoveLove and 3 for both. A 0 or 2
        // therefore breaks the normal series, and a 0 or 1 the LoveLove series; the loop stops
        // early once both are broken.
        allNormal = allNormal && clear != 0 && clear != 2;
        allLoveLove = allLoveLove && clear != 0 && clear != 1;
    }
    if (allNormal && allLoveLove) {
        allClearKind_ = 3;
    } else if (pageArea_ == 1 && allNormal) {
        allClearKind_ = 1;
    } else if (pageArea_ == 2 && allLoveLove) {
        allClearKind_ = 2;
    } else {
        allClearKind_ = 0;
    }
    showStageCmpMessage();
}

void ListItemLayer::showStageCmpMessage() {
    std::string name = gdm()->getPlistStageName(pageStage_);
    if (pageArea_ == 2) {
        name += "(ラブラブ)";
    }
    char text[512];
    std::snprintf(
        text, sizeof text,
        "おめでとうございます！\n%sステージをコンプリートしました！\n新たな「ごほうび」が解放されました！",
        name.c_str());
    std::string message = text;
    // Exactly 1 means that the LoveLove area is not complete yet. At 3 it was played through
    // before, so the line about its opening is left out.
    if (pageArea_ == 1 && stageClear_ == 1) {
        message += "\nラブラブステージが解放されました！";
    }
    showOkBox(this, message, [this] {
        // A kind above 0 leads on to a second box; otherwise the entry effects end with this
        // answer.
        if (allClearKind_ > 0) {
            showAllStageCmpMessage();
        } else {
            endInitEffect();
        }
    });
}

void ListItemLayer::showAllStageCmpMessage() {
    const char* text =
        pageArea_ == 1
            ? "メンバー全員の普通ステージをクリアしました！\n新たな「ごほうび」が解放されました！"
            : "メンバー全員のラブラブステージをクリアしました！\n新たな「ごほうび」が解放されました！";
    showOkBox(this, text, [this] { endInitEffect(); });
}

void ListItemLayer::endInitEffect() {
    // Each route through the entry effects has to end here; one that did not would leave the
    // buttons and touches locked.
    setMenuEnabled(true);
    canTouch_ = true;
}

// Piece information ------------------------------------------------------------------------------

bool ListItemLayer::onTouchBegan(mk::Touch* touch, mk::Event*) {
    if (!canTouch_) {
        return false;
    }
    touchPos_ = touch->getLocation();
    // While the panel is up, a touch anywhere closes it and is not tested against the slots.
    if (isInfoOpen_) {
        closeItemInfo();
        return true;
    }
    for (int index : ownedIndices_) {
        mk::Sprite* frame = slotSprites_[index];
        mk::Size size = frame->getContentSize();
        mk::Vec2 anchor = frame->getAnchorPoint();
        // The box comes from the anchor and the unscaled size: a frame 100 wide at x 320 with
        // anchor 0.5 covers 270 to 370.
        mk::Rect box(frame->getPositionX() - anchor.x * size.width,
                     frame->getPositionY() - anchor.y * size.height, size.width, size.height);
        if (box.containsPoint(touchPos_)) {
            openItemInfo(index);
            break;
        }
    }
    return true;
}

void ListItemLayer::openItemInfo(int index) {
    if (isInfoOpen_) {
        return;
    }
    isInfoOpen_ = true;
    setMenuEnabled(false);
    auto* panel = getChildByTag<mk::Sprite>(TAG_INFO);
    // The panel is built at the first opening and afterwards only hidden, so later openings swap
    // its picture and texts.
    if (!panel) {
        panel = QxUI::createSprite("bg_ItemInfo.png", visibleCentre(), mk::Vec2(0.5f, 0.5f));
        addChild(panel, Z_INFO, TAG_INFO);
    }
    std::string picture = stageFileNumber("s_mimikuso%02d%02d%02d.png", pageStage_, pageArea_, index + 1);
    if (auto* shown = panel->getChildByTag<mk::Sprite>(TAG_INFO_PICTURE)) {
        QxUtil::replaceSprite(shown, picture);
    } else {
        panel->addChild(QxUI::createSprite(picture, mk::Vec2(310, 450), mk::Vec2(0.5f, 0.5f)), 0,
                        TAG_INFO_PICTURE);
    }
    std::vector<std::string> texts = gdm()->getPlistItemTexts(pageStage_, pageArea_);
    // A piece with no entry in the list gets an empty text.
    std::string text = index < int(texts.size()) ? texts[index] : std::string();
    // The name and text labels are added together, so finding the name means that the text is
    // there too.
    if (mk::Node* name = panel->getChildByTag(TAG_INFO_NAME)) {
        setText(name, pieceName(index));
        setText(panel->getChildByTag(TAG_INFO_TEXT), text);
    } else {
        panel->addChild(QxUI::createLabel(pieceName(index), mk::Vec2(310, 240), 50, FONT,
                                          mk::Color3B{255, 0, 0}, mk::Vec2(0.5f, 0.5f), mk::Size(),
                                          mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER),
                        0, TAG_INFO_NAME);
        panel->addChild(QxUI::createLabel(text, mk::Vec2(310, 200), 38, FONT, mk::Color3B{0, 0, 0},
                                          mk::Vec2(0.5f, 1.0f), mk::Size(450, 170),
                                          mk::TextHAlignment::CENTER, mk::TextVAlignment::TOP),
                        0, TAG_INFO_TEXT);
    }
    gam()->seCount();
    panel->setVisible(true);
    panel->setScale(0.1f);
    panel->runAction(
        mk::Sequence::create({mk::ScaleTo::create(0.2f, 1.2f), mk::ScaleTo::create(0.1f, 1.0f)}));
}

void ListItemLayer::closeItemInfo() {
    mk::Node* panel = getChildByTag(TAG_INFO);
    // The touch can come while the opening pop is still running, and the two scalings would work
    // against each other.
    panel->stopAllActions();
    panel->runAction(mk::Sequence::create(
        {mk::ScaleTo::create(0.2f, 0.1f), mk::Hide::create(), mk::CallFunc::create([this] {
             setMenuEnabled(true);
             // Cleared only after the shrink: a touch before that goes to closing again and cannot
             // open another piece in a panel about to hide.
             isInfoOpen_ = false;
         })}));
}

// Screenshot post --------------------------------------------------------------------------------

void ListItemLayer::tweetButtonTapped() {
    if (isTweeting_) {
        return;
    }
    isTweeting_ = true;
    // removeWaitLayer undoes these locks, so each way out of the post has to reach it.
    setMenuEnabled(false);
    canTouch_ = false;
    showWaitLayer();
    tweetScreenshot();
}

void ListItemLayer::showWaitLayer() {
    mk::LayerColor* wait = QxUI::createColorLayerFull(mk::Color4B{0, 0, 0, 200});
    wait->addChild(QxUI::createLabel("ちょっと待ってて...", visibleCentre(), 60, FONT, WHITE,
                                     mk::Vec2(0.5f, 0.5f), mk::Size(), mk::TextHAlignment::CENTER,
                                     mk::TextVAlignment::CENTER));
    // Hung in the scene and not in this layer, because tweetScreenshot draws this layer and the
    // wait text would end up in the picture.
    mk::Director::getInstance()->getRunningScene()->addChild(wait, Z_WAIT, TAG_WAIT);
}

void ListItemLayer::tweetScreenshot() {
    mk::FileUtils& files = mk::FileUtils::getInstance();
    std::string path = files.getWritablePath() + SCREENSHOT;
    // The old picture goes first, so that a failed save leaves no earlier screen under this name.
    if (files.isFileExist(path)) {
        files.removeFile(path);
    }
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    mk::RenderTexture* shot = mk::RenderTexture::create(int(visible.width), int(visible.height));
    if (!shot) {
        mk::log("ListItemLayer: no picture for the post");
        // No save follows, so no answer will come to end the wait; it has to be ended here.
        removeWaitLayer(nullptr);
        return;
    }
    shot->clear();
    shot->draw(this);
    // The layer must outlive the save: the answer comes at the start of the next frame.
    mk::RefPtr<ListItemLayer> self(this);
    shot->saveToFile(SCREENSHOT, [self](bool ok, const std::string& fullPath) {
        if (ok) {
            self->postScreenshot(fullPath);
        } else {
            // Without a picture there is no post and no posting screen to wait for.
            mk::log("ListItemLayer: screenshot not saved, no post");
            self->removeWaitLayer(nullptr);
        }
    });
}

void ListItemLayer::postScreenshot(const std::string& fullPath) {
    // The post tells of the member chosen for play, whichever page is on show.
    GameDM* store = gdm();
    int stage = store->getStageNum();
    // Nothing here takes the wait layer down; that is left to the ce_WaitTwitter event, whose
    // listener init registered.
    SNSController::postTwitter(this, SNSController::TOTALS, stage, store->getAreaNum(), store->getBestKuso(),
                               store->getTotalKusoAll(), store->getTotalKusoStage(stage), 0, false, true,
                               fullPath);
}

void ListItemLayer::removeWaitLayer(mk::EventCustom*) {
    // An event that arrives with no post under way is ignored; it could otherwise unlock the menu
    // in the middle of an entry effect.
    if (!isTweeting_) {
        return;
    }
    setMenuEnabled(true);
    canTouch_ = true;
    isTweeting_ = false;
    if (mk::Scene* scene = mk::Director::getInstance()->getRunningScene()) {
        scene->removeChildByTag(TAG_WAIT);
    }
}
