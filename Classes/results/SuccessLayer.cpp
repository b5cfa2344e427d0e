/*
 * Turns a won pull-out into a drawn prize, the screen that shows it and an entry in the save
 * store. init builds only the backdrop and the back key; setItem does the rest in a fixed order,
 * because later steps read members that earlier ones filled. The draw settles kind, index and
 * weight, the sheet, mark and picture follow from those, and the mark decides the sound and the
 * post kind. Recording comes last, since the mark and the new total are worked out against the
 * store as it was before this catch. OK then hands the record to one of two collection screens.
 */
#include "results/SuccessLayer.h"

#include "app/AndroidKeyController.h"
#include "app/InitScene.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "sharing/SNSController.h"
#include "toolkit/QxMsgbox.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const char* const FONT = "pomelle.ttf";
const char* const SCREEN_SHEET = "tex_success.plist";
const char* const FACEBOOK_NOTICE = "投稿文がまっしろの場合は、ポップアップ表示後に貼り付けを行って下さい";
const mk::Color3B TEXT_BLUE{0, 0, 255};
constexpr long long TOTAL_CAP = 999999999999999LL;
constexpr int PIECES = 6;
constexpr int HAIRS = 3;
// 50 kg in milligrams, given only to a catch that passes all seven rungs.
constexpr int TOP_WEIGHT = 50000000;

constexpr int Z_COLOUR = 0;
constexpr int Z_BACK = 2;
constexpr int Z_LOGO = 5;
constexpr int Z_TEXT_BACK = 10;
constexpr int Z_BUTTON = 20;
constexpr int Z_TEXT = 30;
constexpr int Z_ITEM = 30;
constexpr int Z_MARK = 40;
constexpr int Z_POPUP = 500;

// One rung of the weight ladder: the class a catch that stops here falls in, and what passing needs.
struct Rung {
    // Bounds in milligrams. The drawn value is cut afterwards, so the largest result of rung 2 is
    // 899,900, not 899,999.
    int min;
    int max;
    // Weights are cut down to a multiple of this; rung 1 keeps values below 1,000 whole.
    int cut;
    // The stored best catch, in milligrams, needed to pass this rung; 0 asks for nothing.
    int bestNeeded;
    // The lowest ear-pick grade that may pass this rung; 0 asks for nothing.
    int gradeNeeded;
    // Logged when a catch passes the rung; null logs nothing.
    const char* passLog;
};

// Ordered from light to heavy, and paired by position with the StopOdds entries, so a rung that is
// added or moved needs its odds changed as well. The grade requirements also cap the weight: grade
// 1 cannot pass rung 3 and ends at 8,900,000 mg at most, and grade 2 cannot pass rung 5 and ends
// at 28,900,000 mg.
const Rung LADDER[] = {
    {10, 99999, 100, 0, 0, nullptr},
    {100000, 899999, 100, 500000, 0, "999gの壁突破"},
    {1000000, 8999999, 100000, 5000000, 2, "9kgの壁突破"},
    {10000000, 18999999, 100000, 15000000, 0, "19kgの壁突破"},
    {20000000, 28999999, 100000, 25000000, 3, "29kgの壁突破"},
    {30000000, 38999999, 100000, 35000000, 0, "39kgの壁突破"},
    {40000000, 48999999, 100000, 45000000, 0, "50kg達成"},
};

// Stop probabilities of rungs 1 to 6 by ear-pick grade; rung 7 always stops with 0.99.
struct StopOdds {
    float p[6];
};
constexpr float LAST_RUNG_STOP = 0.99f;

StopOdds stopOddsFor(int grade) {
    switch (grade) {
    case 2:
        return {{0.6f, 0.8f, 0.8f, 0.8f, 0.85f, 0.85f}};
    case 3:
        return {{0.4f, 0.7f, 0.7f, 0.7f, 0.8f, 0.8f}};
    default:
        return {{0.8f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}};
    }
}

float visibleHeight() {
    return mk::Director::getInstance()->getVisibleSize().height;
}

mk::Label* blueLabel(const std::string& text, const mk::Vec2& pos) {
    return QxUI::createLabel(text, pos, 50, FONT, TEXT_BLUE, mk::Vec2(0.5f, 0.5f), mk::Size(),
                             mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
}

// An index outside the list gives an empty name instead of reading past the end, so a name list
// shorter than the collection only leaves the text blank.
std::string nameAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < int(names.size()) ? names[index] : std::string();
}

// Passes on only the end of a touch; without the check the handler would run for the other touch
// phases too.
void onEnded(mk::Button* button, std::function<void()> handler) {
    button->addTouchEventListener([handler = std::move(handler)](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            handler();
        }
    });
}
} // namespace

SuccessLayer* SuccessLayer::create() {
    return mk::createInitialised(new SuccessLayer());
}

bool SuccessLayer::init() {
    // The later methods use the game data and the random source without a null check, so the
    // screen refuses to start when either is missing.
    if (!mk::Layer::init() || !gdm() || !grd()) {
        return false;
    }
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SCREEN_SHEET);
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    mk::LayerColor* colour =
        mk::LayerColor::create(mk::Color4B{241, 122, 159, 255}, visible.width, visible.height);
    colour->setAnchorPoint(mk::Vec2(0, 0));
    colour->setPosition(0, 0);
    addChild(colour, Z_COLOUR);

    mk::Sprite* back = QxUI::createSprite("bg_itemget.png", mk::Vec2(visible.width / 2, visible.height / 2),
                                          mk::Vec2(0.5f, 0.5f));
    back->runAction(mk::RepeatForever::create(mk::RotateBy::create(3.0f, 360.0f)));
    addChild(back, Z_BACK, TAG_BACK);

    addChild(QxUI::createSprite("logo_success.png", mk::Vec2(0, 0), mk::Vec2(0, 0)), Z_LOGO, TAG_LOGO);
    initAndrodKey();
    return true;
}

SuccessLayer::~SuccessLayer() {
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SCREEN_SHEET);
}

void SuccessLayer::initAndrodKey() {
    addChild(AndroidKeyController::create(), Z_POPUP);
}

// Set-up -----------------------------------------------------------------------------------------

void SuccessLayer::setItem(ItemState state, int index) {
    // Must run first: the sheet, mark, picture, name and sound all depend on the state, index and
    // weight it stores.
    drawPrize(checkedState(state, index), index);
    loadItemSheet();
    addMark();
    addItemPicture();
    addTexts();
    addButtons();
    playResultSound();
    // The picture starts at a tenth of its size and grows to full size in 1.5 seconds. The lookup
    // by tag needs addItemPicture to have run.
    getChildByTag(TAG_ITEM)->runAction(mk::ScaleTo::create(1.5f, 1.0f));
    // On disk before the player sees it: the catch is kept however the game ends from here.
    record_ = isMimige_ ? CatchRecord::recordMimige(gdm(), newIndex_)
                        : CatchRecord::recordKuso(gdm(), kusoSize_, newIndex_);
}

SuccessLayer::ItemState SuccessLayer::checkedState(ItemState state, int index) {
    switch (state) {
    case S_MIMIKUSO:
    case MIMIKUSO:
    case MIMIKUSO_SMALL:
        return state;
    case MIMIGE:
        // Valid hair indexes are 0 to 2; the index later selects the name, the picture and the
        // ownership entry.
        if (index >= 0 && index < HAIRS) {
            return state;
        }
        mk::log("SuccessLayer: no ear hair %d, shown as a tiny lump", index);
        return MIMIKUSO_SMALL;
    }
    // Reached only by a number that matches no enumerator, which a cast from int can produce.
    mk::log("SuccessLayer: unknown prize kind %d, shown as a tiny lump", int(state));
    return MIMIKUSO_SMALL;
}

void SuccessLayer::drawPrize(ItemState state, int index) {
    itemState_ = state;
    itemIndex_ = index;
    switch (state) {
    case MIMIKUSO_SMALL:
        kusoSize_ = grd()->randomIntAtOnce(1, 8);
        // Clears the index passed in, which may be the rejected hair index from checkedState.
        itemIndex_ = -1;
        break;
    case S_MIMIKUSO:
        itemIndex_ = reaItemGetDrawing();
        mk::log("S耳くそ抽選結果[%d]", itemIndex_);
        if (itemIndex_ < 0) {
            // Only a LoveLove area without any open piece gets here, which the pull-out never sends.
            mk::log("SuccessLayer: no super ear-wax piece can be drawn here, shown as a tiny lump");
            // The nested call overwrites the state and the index, so the later steps treat the
            // catch as a tiny lump throughout.
            drawPrize(MIMIKUSO_SMALL, index);
        }
        break;
    case MIMIKUSO:
        kusoSize_ = sizeDrawing();
        break;
    case MIMIGE:
        // Set only here, so a hair turned into a tiny lump is recorded and listed as ear wax.
        isMimige_ = true;
        break;
    }
}

std::string SuccessLayer::kusoText(int milligrams) {
    char text[64];
    if (milligrams < 1000) {
        std::snprintf(text, sizeof text, "%s %dmg", "耳くそ", milligrams);
    } else if (milligrams < 1000000) {
        std::snprintf(text, sizeof text, "%s %d.%dg", "耳くそ", milligrams / 1000, (milligrams % 1000) / 100);
    } else {
        std::snprintf(text, sizeof text, "%s %d.%dkg", "耳くそ", milligrams / 1000000,
                      (milligrams % 1000000) / 100000);
    }
    return text;
}

std::string SuccessLayer::nameText() const {
    GameDM* store = gdm();
    switch (itemState_) {
    case S_MIMIKUSO:
        return nameAt(store->getPlistItemNames(store->getStageNum(), store->getAreaNum()), itemIndex_);
    case MIMIGE:
        return nameAt(store->getPlistMimigeNames(store->getStageNum(), store->getAreaNum()), itemIndex_);
    case MIMIKUSO:
    case MIMIKUSO_SMALL:
        break;
    }
    return kusoText(kusoSize_);
}

// Has to run before addItemPicture, which looks up its frame by name. Super pieces have a sheet
// per stage and area, hairs one per stage: stage 3, area 1 loads tex_smimikuso0301.plist or
// tex_smimige03.plist.
void SuccessLayer::loadItemSheet() const {
    char sheet[40];
    switch (itemState_) {
    case S_MIMIKUSO:
        std::snprintf(sheet, sizeof sheet, "tex_smimikuso%02d%02d.plist", gdm()->getStageNum(),
                      gdm()->getAreaNum());
        break;
    case MIMIGE:
        std::snprintf(sheet, sizeof sheet, "tex_smimige%02d.plist", gdm()->getStageNum());
        break;
    case MIMIKUSO:
    case MIMIKUSO_SMALL:
        std::snprintf(sheet, sizeof sheet, "tex_mimikuso.plist");
        break;
    }
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void SuccessLayer::addMark() {
    GameDM* store = gdm();
    float height = visibleHeight();
    int stage = store->getStageNum();
    int area = store->getAreaNum();
    bool owned = true;
    if (itemState_ == S_MIMIKUSO) {
        owned = store->isItemGet(stage, area, itemIndex_);
    } else if (itemState_ == MIMIGE) {
        owned = store->isMimigeGet(stage, area, itemIndex_);
    } else {
        // Tiny lumps take this branch too. The comparison is strict, so equalling the best catch
        // earns no mark, while any lump beats a stored best of 0.
        if (store->getBestKuso() < kusoSize_) {
            addChild(
                QxUI::createSprite("kakimoji_big.png", mk::Vec2(200, height / 2 + 350), mk::Vec2(0.5f, 0.5f)),
                Z_MARK, TAG_MARK);
            isBig_ = true;
        }
        // Correct only while the store does not yet hold this catch. Both arguments of std::min
        // must have one type, so the sum has to be long long like the cap.
        totalKuso_ = std::min(store->getTotalKusoAll() + kusoSize_, TOTAL_CAP);
        return;
    }
    if (!owned) {
        addChild(
            QxUI::createSprite("kakimoji_new.png", mk::Vec2(200, height / 2 + 325), mk::Vec2(0.5f, 0.5f)),
            Z_MARK, TAG_MARK);
        // Stays -1 for a piece or hair already owned, which tells the record that nothing new was
        // found.
        newIndex_ = itemIndex_;
        isNew_ = true;
    }
}

std::string SuccessLayer::itemPictureName() const {
    char name[40];
    switch (itemState_) {
    case MIMIKUSO_SMALL:
        return "mimikuso001.png";
    case S_MIMIKUSO:
        // File names count pieces from 1 while indexes count from 0: stage 3, area 1, index 0
        // gives s_mimikuso030101.png.
        std::snprintf(name, sizeof name, "s_mimikuso%02d%02d%02d.png", gdm()->getStageNum(),
                      gdm()->getAreaNum(), itemIndex_ + 1);
        return name;
    case MIMIGE:
        std::snprintf(name, sizeof name, "s_mimige%02d%02d%02d.png", gdm()->getStageNum(),
                      gdm()->getAreaNum(), itemIndex_ + 1);
        return name;
    case MIMIKUSO:
        break;
    }
    // The limits fall on ladder bounds: rung 1 shows picture 002, rung 2 picture 003, rungs 3 to 5
    // picture 004, and everything heavier picture 005.
    if (kusoSize_ < 100000) {
        return "mimikuso002.png";
    }
    if (kusoSize_ < 1000000) {
        return "mimikuso003.png";
    }
    return kusoSize_ < 30000000 ? "mimikuso004.png" : "mimikuso005.png";
}

void SuccessLayer::addItemPicture() {
    mk::Sprite* item =
        QxUI::createSprite(itemPictureName(), mk::Vec2(320, visibleHeight() / 2 + 60), mk::Vec2(0.5f, 0.5f));
    item->setScale(0.1f);
    addChild(item, Z_ITEM, TAG_ITEM);
}

void SuccessLayer::addTexts() {
    float height = visibleHeight();
    addChild(QxUI::createSprite("bg_itemgettext.png", mk::Vec2(320, height / 2 - 234), mk::Vec2(0.5f, 0.5f)),
             Z_TEXT_BACK);
    addChild(blueLabel(nameText(), mk::Vec2(320, height / 2 - 195)), Z_TEXT);
    addChild(blueLabel("がとれたよ！", mk::Vec2(320, height / 2 - 260)), Z_TEXT);
}

void SuccessLayer::addButtons() {
    float y = visibleHeight() / 2 - 350;
    mk::Button* ok = QxUI::createButtonOK002(mk::Vec2(165, y));
    ok->addTouchEventListener(
        [this](mk::Ref* sender, mk::TouchEventType type) { okButtonTapped(sender, type); });
    addChild(ok, Z_BUTTON, TAG_OK);

    mk::Button* twitter = QxUI::createButtonSnsTwitter(mk::Vec2(327, y));
    onEnded(twitter, [this] { postTwitter(); });
    addChild(twitter, Z_BUTTON, TAG_TWITTER);

    mk::Button* facebook = QxUI::createButtonSnsFacebook(mk::Vec2(427, y));
    onEnded(facebook, [this] { showFacebookNotice(); });
    addChild(facebook, Z_BUTTON, TAG_FACEBOOK);

    mk::Button* line = QxUI::createButtonSnsLine(mk::Vec2(527, y));
    onEnded(line, [this] { postLine(); });
    addChild(line, Z_BUTTON, TAG_LINE);
}

int SuccessLayer::getPostKind() const {
    switch (itemState_) {
    case S_MIMIKUSO:
        return 3;
    case MIMIGE:
        return 4;
    case MIMIKUSO:
    case MIMIKUSO_SMALL:
        break;
    }
    // isBig_ is set by addMark, so the kind is settled only after that step. A tiny lump can also
    // be a new best and give 2.
    return isBig_ ? 2 : 1;
}

void SuccessLayer::playResultSound() {
    // Sound is optional here: init does not ask for the audio engine, so a missing one just leaves
    // the screen silent.
    AudioEngineMN* audio = InitScene::sharedInstance()->gam();
    if (!audio) {
        return;
    }
    if (isNew_ || isBig_) {
        audio->seGetNew();
    } else {
        audio->seGetNormal();
    }
}

// Draws ------------------------------------------------------------------------------------------

int SuccessLayer::reaItemGetDrawing() {
    GameDM* store = gdm();
    QxRandom* random = grd();
    int stage = store->getStageNum();
    int area = store->getAreaNum();
    int unlock = store->getItemUnlock(stage);
    // Outside the LoveLove area the unlock value is itself the highest open index: 0 opens piece 0
    // alone, and 5 or more opens all six.
    int highest = std::min(unlock, PIECES - 1);
    if (area == 2) {
        if (unlock < 6) {
            return -1;
        }
        // From 6 on the value counts LoveLove pieces: 6 opens piece 0, and 8 opens pieces 0 to 2.
        highest = unlock - 6;
    }
    int owned = 0;
    int firstMissing = -1;
    for (int i = 0; i < PIECES; ++i) {
        if (store->isItemGet(stage, area, i)) {
            ++owned;
        } else if (firstMissing < 0) {
            firstMissing = i;
        }
    }
    // With two pieces missing, the lower one is at index 4 or below, so requiring highest above 3
    // makes sure that firstMissing is already open. With 1 and 5 missing and highest at 4, the
    // help gives piece 1.
    if (owned == 4 && highest > 3) {
        if (random->randomBernoulliAtOnce(0.2f)) {
            mk::log("ラス２ゲット(補正)");
            return firstMissing;
        }
        mk::log("ラス２ゲット(通常)");
        // The plain draw covers owned pieces as well, so it can return a duplicate.
        return random->randomIntAtOnce(0, highest);
    }
    // Requires index 5 to be open, so the single missing piece lies within the open range wherever
    // it is.
    if (owned == 5 && highest > 4) {
        // The help hands out the one piece still missing, whichever it is.
        if (random->randomBernoulliAtOnce(0.2f)) {
            mk::log("ラス１ゲット(補正)");
            return firstMissing;
        }
        mk::log("ラス１ゲット(通常)");
        return random->randomIntAtOnce(0, highest);
    }
    if (owned == PIECES) {
        mk::log("コンプ後抽選ゲット");
        return random->randomIntAtOnce(0, PIECES - 1);
    }
    // Also reached with four or five pieces owned while the help is not yet allowed: four owned
    // and highest at 3 draws from 0 to 3.
    mk::log("通常抽選ゲット");
    return random->randomIntAtOnce(0, highest);
}

int SuccessLayer::sizeDrawing() {
    GameDM* store = gdm();
    QxRandom* random = grd();
    int best = store->getBestKuso();
    int grade = store->getMimikakiNo();
    StopOdds odds = stopOddsFor(grade);
    int rung = 0;
    for (const Rung& step : LADDER) {
        // rung still counts from 0 here, so p[0] belongs to the first rung. The seventh has no
        // entry and would read past the array, hence the separate constant.
        float stopChance = rung < 6 ? odds.p[rung] : LAST_RUNG_STOP;
        ++rung;
        bool stop = random->randomBernoulliAtOnce(stopChance);
        // With a best of 480,000, rung 2 holds the catch even when the trial lets it pass, because
        // it needs 500,000.
        if (stop || best < step.bestNeeded || grade < step.gradeNeeded) {
            int weight = random->randomIntAtOnce(step.min, step.max);
            // Dividing and multiplying back drops the remainder: 45,678 on rung 1 becomes 45,600
            // and 1,234,567 on rung 3 becomes 1,200,000, while 457 stays as it is.
            return weight < 1000 ? weight : weight / step.cut * step.cut;
        }
        if (step.passLog) {
            mk::log("%s", step.passLog);
        }
    }
    return TOP_WEIGHT;
}

// Buttons ----------------------------------------------------------------------------------------

void SuccessLayer::okButtonTapped(mk::Ref*, mk::TouchEventType type) {
    // The flag lets only the first finished tap change the scene; a second tap during the change
    // is ignored.
    if (type != mk::TouchEventType::ENDED || isLeaving_) {
        return;
    }
    isLeaving_ = true;
    TransScenes* scenes = InitScene::sharedInstance()->gts();
    if (isMimige_) {
        scenes->toListMimigeScene(record_);
    } else {
        scenes->toListItemScene(record_);
    }
}

void SuccessLayer::showFacebookNotice() {
    QxMsgbox* box = QxMsgbox::create();
    box->setFontSizeText(24);
    box->init(QxMsgbox::Type::OK, "", FACEBOOK_NOTICE);
    // The post starts from the box's callback, so the notice has been answered before posting
    // begins.
    box->addTouchEventListener([this](QxMsgbox*, int) { postFacebook(); });
    addChild(box, Z_POPUP);
    box->startShowPopup();
}

void SuccessLayer::postTwitter() {
    GameDM* store = gdm();
    // For a piece or a hair the weight and the total are still 0 here, since only the weight draws
    // fill them.
    SNSController::postTwitter(this, getPostKind(), store->getStageNum(), store->getAreaNum(), kusoSize_,
                               totalKuso_, 0, itemIndex_, false, false, "");
}

void SuccessLayer::postFacebook() {
    GameDM* store = gdm();
    SNSController::postFacebook(this, getPostKind(), store->getStageNum(), store->getAreaNum(), kusoSize_,
                                totalKuso_, 0, itemIndex_, false);
}

void SuccessLayer::postLine() {
    GameDM* store = gdm();
    SNSController::postLINE(getPostKind(), store->getStageNum(), store->getAreaNum(), kusoSize_, totalKuso_,
                            0, itemIndex_, false);
}
