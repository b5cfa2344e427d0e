/*
 * Builds one collection page at a time from a member's sprite sheet: silhouettes at fixed places,
 * with the owned hairs flying in from the sides. removeStage and setStage work as a pair around
 * every change of page, and both take the sheet's name from the current page number. hairSprites_
 * and hairSlots_ are parallel lists that the flight and the tap test read by the same position.
 * setEffect has to run between init and the end of the enter transition, because that transition
 * starts the flights and decides whether a new hair arrives. Page buttons and touches stay off
 * until then.
 */
#include "results/ListMimigeLayer.h"

#include "app/AndroidKeyController.h"
#include "app/InitScene.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "data/Roster.h"
#include "mk/actions/CallFunc.h"
#include "mk/actions/DelayTime.h"
#include "mk/actions/Hide.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/RotateBy.h"
#include "mk/actions/ScaleTo.h"
#include "mk/actions/Sequence.h"
#include "mk/actions/Spawn.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/Rect.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/Touch.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

const char* const FONT = "pomelle.ttf";
constexpr int Z_SILHOUETTE = 10;
constexpr int Z_HAIR = 20;
constexpr int Z_MENU = 30;
constexpr int Z_INFO = 50;
constexpr int Z_BACK_KEY = 500;
constexpr float HAIR_SCALE = 0.7f;
constexpr float TOUCH_SCALE = 0.4f;

// Read as [stage - 1][g], so row 0 belongs to stage 1. The same point places a silhouette and ends
// the flight of its hair, which is why the two always line up.
const mk::Vec2 REST_POSITIONS[][ListMimigeLayer::SLOTS] = {
    {{137, 533}, {492, 302}, {378, 463}, {155, 776}, {458, 668}, {155, 241}},
    {{268, 186}, {227, 555}, {472, 357}, {488, 614}, {161, 768}, {110, 298}},
    {{494, 647}, {126, 699}, {480, 341}, {143, 373}, {227, 178}, {284, 515}},
    {{508, 538}, {297, 593}, {146, 414}, {173, 174}, {411, 318}, {153, 773}},
    {{531, 321}, {454, 609}, {354, 297}, {177, 718}, {139, 485}, {167, 216}},
    {{513, 554}, {312, 612}, {119, 713}, {163, 369}, {477, 299}, {188, 174}},
    {{464, 610}, {83, 242}, {141, 561}, {492, 307}, {297, 385}, {165, 787}},
};
static_assert(std::size(REST_POSITIONS) == Roster::MEMBER_COUNT, "one row of hair places a member");
// Each slot starts far to the left (-300) or far to the right (940) of the rest places, whose x
// runs from 83 to 531.
const mk::Vec2 ENTRY_POSITIONS[ListMimigeLayer::SLOTS] = {{-300, 550}, {940, 160}, {940, 850},
                                                          {-300, 160}, {940, 550}, {-300, 850}};

std::string sheetName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "tex_smimige%02d.plist", stage);
    return name;
}

// The file numbers the hairs from 1 inside each area, while slots count from 0 across both. Stage
// 3, g 4 is area 2, index 1, so the name is s_mimige030202.png, and s_mimige030202w.png for its
// silhouette.
std::string hairName(int stage, int g, bool silhouette) {
    char name[40];
    std::snprintf(name, sizeof name, "s_mimige%02d%02d%02d%s.png", stage,
                  ListMimigeLayer::getAreaFromGIndex(g), ListMimigeLayer::getMimigeIndexFromGIndex(g) + 1,
                  silhouette ? "w" : "");
    return name;
}

// An index outside the list gives an empty string, so a short list of names or texts leaves a
// blank label instead of reading past its end.
std::string entryOf(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : std::string();
}

} // namespace

ListMimigeLayer* ListMimigeLayer::create() {
    return mk::createInitialised(new ListMimigeLayer());
}

bool ListMimigeLayer::init() {
    if (!QxBaseLayer::init() || !gdm() || !gam()) {
        return false;
    }
    setTouchEnabled(true);
    canTouch_ = true;
    pageStage_ = gdm()->getStageNum();
    pageArea_ = gdm()->getAreaNum();
    // The page number picks a row of REST_POSITIONS without a further check, so it must be a
    // member's number before setItemPos runs.
    if (!Roster::isMember(pageStage_)) {
        mk::log("ListMimigeLayer: stage %d shown as stage 1", pageStage_);
        pageStage_ = 1;
    }
    if (pageArea_ != 1 && pageArea_ != 2) {
        mk::log("ListMimigeLayer: area %d taken as area 1", pageArea_);
        pageArea_ = 1;
    }

    setBackLayer("bg_list_mimige_base.png", 1, 0, false, false, 0);
    addChild(QxUI::createLabel("", mk::Vec2(110, 926), 36, FONT, mk::Color3B{255, 255, 255},
                               mk::Vec2(0.5f, 0.5f), mk::Size(), mk::TextHAlignment::LEFT,
                               mk::TextVAlignment::TOP),
             Z_MENU, TAG_NAME);
    addChild(QxUI::onTapEnded(QxUI::createButtonLeft01(mk::Vec2(520, 821)), [this] { changePage(false); }),
             Z_MENU, TAG_LEFT);
    addChild(QxUI::onTapEnded(QxUI::createButtonRight01(mk::Vec2(527, 913)), [this] { changePage(true); }),
             Z_MENU, TAG_RIGHT);
    addChild(QxUI::onTapEnded(QxUI::createButtonBack01(mk::Vec2(494, 103)), [this] { backTapped(); }), Z_MENU,
             TAG_BACK);

    // The start places have to be filled before setStage, because addHair reads them for each
    // owned hair. They do not depend on the page, so they are set once here, while the rest places
    // are set again for each page.
    setItemPos();
    for (int g = 0; g < SLOTS; ++g) {
        entryPositions_[std::size_t(g)] = entryPosition(g);
    }
    // Looks the page buttons up by tag, so it can only come after they have been added.
    // onEnterTransitionDidFinish turns them on again, or endNewItemSet when a new hair arrives.
    setMenuEnabled(false);
    canTouch_ = false;
    setStage();
    addChild(AndroidKeyController::create(), Z_BACK_KEY);
    return true;
}

ListMimigeLayer::~ListMimigeLayer() {
    // Leaving by the back button has removed it already; any other way out must not leave it behind.
    if (!isPaging_) {
        mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheetName(pageStage_));
    }
}

void ListMimigeLayer::setEffect(const CatchRecord& shown) {
    // newIndex counts inside one area, so 0 to 2 are valid. Anything else leaves the page as init
    // built it, and no arrival is played.
    if (shown.newIndex < 0 || shown.newIndex > 2) {
        mk::log("ListMimigeLayer: no hair %d to show", shown.newIndex);
        return;
    }
    // The page was built with the hair already owned; it waits off its place for its arrival.
    removeStage();
    // Set between taking the page away and building it, since setStage leaves out the hair that
    // newIndex_ names. The area comes from pageArea_, not from the record.
    newIndex_ = shown.newIndex;
    setStage();
}

// Area 2, index 1 gives (2 - 1) * 3 + 1 = 4. getAreaFromGIndex and getMimigeIndexFromGIndex undo
// it: 4 is above 2, so area 2, and 4 - 3 = 1.
int ListMimigeLayer::getGIndex(int area, int index) {
    return (area - 1) * 3 + index;
}

int ListMimigeLayer::getAreaFromGIndex(int g) {
    return g > 2 ? 2 : 1;
}

int ListMimigeLayer::getMimigeIndexFromGIndex(int g) {
    return g > 2 ? g - 3 : g;
}

// No range check: stage must be 1 to 7 and g 0 to 5.
mk::Vec2 ListMimigeLayer::restPosition(int stage, int g) {
    return REST_POSITIONS[stage - 1][g];
}

mk::Vec2 ListMimigeLayer::entryPosition(int g) {
    return ENTRY_POSITIONS[g];
}

void ListMimigeLayer::setItemPos() {
    for (int g = 0; g < SLOTS; ++g) {
        restPositions_[std::size_t(g)] = restPosition(pageStage_, g);
    }
}

// The order matters: the sheet is loaded before sprites are made from its frames, and the rest
// places are set before setItemBase reads them. The name label must already be a child.
void ListMimigeLayer::setStage() {
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheetName(pageStage_));
    getChildByTag<mk::Label>(TAG_NAME)->setString(gdm()->getPlistStageName(pageStage_));
    setItemPos();
    setItemBase();
    for (int area = 1; area <= 2; ++area) {
        for (int index = 0; index < 3; ++index) {
            // The arriving hair already counts as owned, so without this test it would be on the
            // page before its own flight. With newIndex_ at -1 no index matches and every owned
            // hair is added.
            bool arriving = area == pageArea_ && index == newIndex_;
            if (gdm()->isMimigeGet(pageStage_, area, index) && !arriving) {
                addHair(getGIndex(area, index), Z_HAIR);
            }
        }
    }
}

// Puts the hair at its start place without moving it; the caller starts the flight. Sprite and
// slot are appended together, which keeps the two lists in step.
mk::Sprite* ListMimigeLayer::addHair(int g, int zOrder) {
    mk::Sprite* hair = QxUI::createSprite(hairName(pageStage_, g, false), entryPositions_[std::size_t(g)],
                                          mk::Vec2(0.5f, 0.5f));
    hair->setScale(HAIR_SCALE);
    addChild(hair, zOrder);
    hairSprites_.emplace_back(hair);
    hairSlots_.push_back(g);
    return hair;
}

// Frees the sheet of pageStage_, so it has to run before that number changes. Clearing both lists
// also drops the references that would keep the removed sprites alive.
void ListMimigeLayer::removeStage() {
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheetName(pageStage_));
    removeItemBase();
    for (const auto& hair : hairSprites_) {
        hair->removeFromParent();
    }
    hairSprites_.clear();
    hairSlots_.clear();
}

void ListMimigeLayer::setItemBase() {
    for (int g = 0; g < SLOTS; ++g) {
        mk::Sprite* silhouette = QxUI::createSprite(hairName(pageStage_, g, true),
                                                    restPositions_[std::size_t(g)], mk::Vec2(0.5f, 0.5f));
        silhouette->setScale(HAIR_SCALE);
        addChild(silhouette, Z_SILHOUETTE, TAG_SILHOUETTE);
    }
}

void ListMimigeLayer::removeItemBase() {
    // All six silhouettes share one tag, so removal repeats until a lookup finds none.
    while (getChildByTag(TAG_SILHOUETTE)) {
        removeChildByTag(TAG_SILHOUETTE);
    }
}

// The waits grow by 0.1 s in creation order: the first hair starts after 0.1 s and lands at 0.6 s,
// the fifth starts after 0.5 s and lands at 1.0 s. A turn of 360 degrees leaves the hair upright.
void ListMimigeLayer::dispItems() {
    for (std::size_t k = 0; k < hairSprites_.size(); ++k) {
        mk::Vec2 rest = restPositions_[std::size_t(hairSlots_[k])];
        hairSprites_[k]->runAction(mk::Sequence::create(
            mk::DelayTime::create(0.1f * float(k + 1)),
            mk::Spawn::create(mk::RotateBy::create(0.5f, 360), mk::MoveTo::create(0.5f, rest)),
            mk::CallFunc::create([this] { endDispItems(); })));
    }
}

void ListMimigeLayer::endDispItems() {
    gam()->seMimigePiyo();
}

void ListMimigeLayer::onEnterTransitionDidFinish() {
    QxBaseLayer::onEnterTransitionDidFinish();
    // Runs before setNewItem adds the new hair to the lists; the other way round, that hair would
    // be given the ordinary flight as well as its own.
    dispItems();
    if (newIndex_ < 0) {
        setMenuEnabled(true);
        canTouch_ = true;
        return;
    }
    setNewItem();
}

// The hair waits 0.6 s, is at the middle at 0.9 s, spins there until 1.2 s and lands at 1.4 s. At
// most five others fly, the last landing at 1.0 s, so the new one lands last. Being in the lists,
// it can be tapped like the rest.
void ListMimigeLayer::setNewItem() {
    int g = getGIndex(pageArea_, newIndex_);
    mk::Sprite* hair = addHair(g, Z_HAIR);
    hair->runAction(mk::Sequence::create(
        mk::DelayTime::create(0.6f),
        mk::Spawn::create(mk::MoveTo::create(0.3f, mk::Vec2(320, 480)), mk::RotateBy::create(0.3f, 360)),
        mk::RotateBy::create(0.3f, 360),
        mk::Spawn::create(mk::MoveTo::create(0.2f, restPositions_[std::size_t(g)]),
                          mk::RotateBy::create(0.2f, 360)),
        mk::CallFunc::create([this] { endNewItemSet(); })));
}

void ListMimigeLayer::endNewItemSet() {
    // Arrived: from now on the hair is one of the owned ones on every page built.
    newIndex_ = -1;
    gam()->sePika2();
    setMenuEnabled(true);
    canTouch_ = true;
}

// Covers the two page buttons only; the back button keeps working during an arrival or while the
// panel is open.
void ListMimigeLayer::setMenuEnabled(bool enabled) {
    getChildByTag<mk::Button>(TAG_LEFT)->setEnabled(enabled);
    getChildByTag<mk::Button>(TAG_RIGHT)->setEnabled(enabled);
}

void ListMimigeLayer::changePage(bool forward) {
    if (isPaging_) {
        return;
    }
    gam()->seBtnMya();
    // Must come before pageStage_ changes, or the wrong sheet would be freed.
    removeStage();
    const int members = Roster::MEMBER_COUNT;
    // Wraps within 1 to 7. Forward from 7: 7 % 7 + 1 = 1. Back from 1: (1 + 7 - 2) % 7 + 1 = 7.
    // Adding the member count first keeps the left side of % from going negative.
    pageStage_ = forward ? pageStage_ % members + 1 : (pageStage_ + members - 2) % members + 1;
    setStage();
    dispItems();
}

void ListMimigeLayer::backTapped() {
    if (isPaging_) {
        return;
    }
    // Set only here. It stops a second tap from asking for the main scene again, blocks paging,
    // and tells the destructor that the sheet is already gone.
    isPaging_ = true;
    gam()->seMenu02();
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheetName(pageStage_));
    InitScene::sharedInstance()->gts()->toMainScene();
}

// getContentSize ignores the sprite's scale, so the box is 0.4 / 0.7, about 57 %, of the drawn
// width. A 200 x 100 sprite centred at (300, 400) gives an 80 x 40 box with its corner at (260,
// 380).
mk::Rect ListMimigeLayer::RectWithSprite(const mk::Sprite* sprite) {
    const mk::Size& size = sprite->getContentSize();
    float width = size.width * TOUCH_SCALE;
    float height = size.height * TOUCH_SCALE;
    const mk::Vec2& position = sprite->getPosition();
    const mk::Vec2& anchor = sprite->getAnchorPoint();
    return mk::Rect(position.x - anchor.x * width, position.y - anchor.y * height, width, height);
}

bool ListMimigeLayer::onTouchBegan(mk::Touch* touch, mk::Event*) {
    if (!canTouch_) {
        return false;
    }
    touchPos_ = convertToNodeSpace(touch->getLocation());
    return true;
}

// Tests the point where the touch began, not where it ended. While the panel is open any tap
// closes it. Where boxes overlap, the hair created first wins, and the test uses each sprite's
// present position, even in flight.
void ListMimigeLayer::onTouchEnded(mk::Touch*, mk::Event*) {
    if (isInfoOpen_) {
        closeItemInfo();
        return;
    }
    for (std::size_t k = 0; k < hairSprites_.size(); ++k) {
        if (RectWithSprite(hairSprites_[k].get()).containsPoint(touchPos_)) {
            openItemInfo(hairSlots_[k]);
            return;
        }
    }
}

void ListMimigeLayer::openItemInfo(int g) {
    if (isInfoOpen_) {
        return;
    }
    isInfoOpen_ = true;
    setMenuEnabled(false);
    int area = getAreaFromGIndex(g);
    int index = getMimigeIndexFromGIndex(g);

    // The panel and its three children are made on the first opening and only hidden on closing,
    // so later openings replace their contents.
    auto* panel = getChildByTag<mk::Sprite>(TAG_INFO);
    if (!panel) {
        mk::Director* director = mk::Director::getInstance();
        mk::Size visible = director->getVisibleSize();
        mk::Vec2 origin = director->getVisibleOrigin();
        panel =
            QxUI::createSprite("bg_ItemInfo.png", origin + mk::Vec2(visible.width / 2, visible.height / 2),
                               mk::Vec2(0.5f, 0.5f));
        addChild(panel, Z_INFO, TAG_INFO);
    }
    std::string picture = hairName(pageStage_, g, false);
    if (auto* shown = panel->getChildByTag<mk::Sprite>(TAG_INFO_PICTURE)) {
        QxUtil::replaceSprite(shown, picture);
    } else {
        panel->addChild(QxUI::createSprite(picture, mk::Vec2(310, 450), mk::Vec2(0.5f, 0.5f)), 1,
                        TAG_INFO_PICTURE);
    }
    std::string name = entryOf(gdm()->getPlistMimigeNames(pageStage_, area), index);
    if (auto* label = panel->getChildByTag<mk::Label>(TAG_INFO_NAME)) {
        label->setString(name);
    } else {
        panel->addChild(QxUI::createLabel(name, mk::Vec2(310, 240), 50, FONT, mk::Color3B{255, 0, 0},
                                          mk::Vec2(0.5f, 0.5f), mk::Size(), mk::TextHAlignment::CENTER,
                                          mk::TextVAlignment::CENTER),
                        0, TAG_INFO_NAME);
    }
    std::string text = entryOf(gdm()->getPlistMimigeTexts(pageStage_, area), index);
    if (auto* label = panel->getChildByTag<mk::Label>(TAG_INFO_TEXT)) {
        label->setString(text);
    } else {
        panel->addChild(QxUI::createLabel(text, mk::Vec2(310, 200), 38, FONT, mk::Color3B{0, 0, 0},
                                          mk::Vec2(0.5f, 1), mk::Size(450, 170), mk::TextHAlignment::CENTER,
                                          mk::TextVAlignment::TOP),
                        0, TAG_INFO_TEXT);
    }

    gam()->seCount();
    // Starts from a known state, since closing leaves the panel hidden and at 0.1 scale. It then
    // grows past full size to 1.2 and settles at 1.0.
    panel->stopAllActions();
    panel->setVisible(true);
    panel->setScale(0.1f);
    panel->runAction(mk::Sequence::create(mk::ScaleTo::create(0.2f, 1.2f), mk::ScaleTo::create(0.1f, 1.0f)));
}

// isInfoOpen_ stays true until the shrinking ends, so no other hair can be opened meanwhile. A tap
// during that time lands here again and restarts the shrinking from the present scale.
void ListMimigeLayer::closeItemInfo() {
    mk::Node* panel = getChildByTag(TAG_INFO);
    if (!panel) {
        isInfoOpen_ = false;
        return;
    }
    panel->stopAllActions();
    panel->runAction(mk::Sequence::create(mk::ScaleTo::create(0.2f, 0.1f), mk::Hide::create(),
                                          mk::CallFunc::create([this] {
                                              setMenuEnabled(true);
                                              isInfoOpen_ = false;
                                          })));
}
