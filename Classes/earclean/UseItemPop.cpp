/*
 * Asks whether to spend a cure item and carries out the answer. A yes runs in a fixed order: the
 * store is changed and saved, the count is redrawn, the listener is called, and then a message box
 * is shown whose dismissal closes the popup. A no starts the close at once and leaves the store
 * alone. The held count lives in the store, and the label is only a copy of it.
 */
#include "earclean/UseItemPop.h"

#include "app/InitScene.h"
#include "app/Services.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxMsgbox.h"
#include "toolkit/QxUI.h"

#include <cstdio>
#include <utility>

namespace {
const char* const FONT = "pomelle.ttf";
const mk::Color3B BLACK{0, 0, 0};
constexpr int Z_MSGBOX = 100;

void playMenuSound() {
    if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
        audio->seMenu02();
    }
}
} // namespace

UseItemPop* UseItemPop::create(std::function<void()> itemUsed) {
    auto* popup = new UseItemPop();
    // Stored before `createInitialised` is called, so the listener is in place before there is a
    // button to tap.
    popup->itemUsed_ = std::move(itemUsed);
    return mk::createInitialised(popup);
}

bool UseItemPop::init() {
    if (!initWithModalType(ModalType::MODAL) || !gdm()) {
        return false;
    }
    // The picture has to come first: the other three steps add their children to `getPopup()`.
    initPopup();
    initMenu();
    initItem();
    setHandItemCount();
    return true;
}

void UseItemPop::initPopup() {
    setBackLayerColor(mk::Color4B{0, 0, 0, 150});
    setPopup("bg_ItemInfo.png", false, ShowType::CENTER);
}

void UseItemPop::initItem() {
    mk::Node* popup = getPopup();
    popup->addChild(QxUI::createSprite("item_shop0101.png", mk::Vec2(300, 514), mk::Vec2(0.5f, 0.5f)), 10,
                    TAG_ITEM_IMAGE);
    popup->addChild(QxUI::createLabel(gdm()->getPlistShopItemNames(0, 0), mk::Vec2(300, 385), 48, FONT, BLACK,
                                      mk::Vec2(0.5f, 0.5f), mk::Size(), mk::TextHAlignment::CENTER,
                                      mk::TextVAlignment::CENTER),
                    20, TAG_ITEM_NAME);
    popup->addChild(QxUI::createLabel("を使用して\n耳の痛みを0にしますか？", mk::Vec2(300, 270), 36, FONT,
                                      BLACK, mk::Vec2(0.5f, 0.5f), mk::Size(465, 120),
                                      mk::TextHAlignment::CENTER, mk::TextVAlignment::TOP),
                    20, TAG_QUESTION);
}

void UseItemPop::initMenu() {
    mk::Node* popup = getPopup();
    mk::Button* use = QxUI::createButtonUseItem(mk::Vec2(178, 142));
    use->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        // A touch reports several phases; only its end counts, so that one tap spends one item.
        if (type == mk::TouchEventType::ENDED) {
            useButtonTapped();
        }
    });
    popup->addChild(use, 50, TAG_USE);
    mk::Button* notUse = QxUI::createButtonNotUseItem(mk::Vec2(448, 142));
    notUse->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            notUseButtonTapped();
        }
    });
    popup->addChild(notUse, 50, TAG_NOT_USE);
}

void UseItemPop::setHandItemCount() {
    char text[64];
    std::snprintf(text, sizeof text, "持ってる数：%d個", gdm()->getCureItemCount());
    // The label is rebuilt, not edited, so the old one goes first or the two would overlap. Its
    // anchor is the right edge, so a longer number grows to the left from x = 550.
    getPopup()->removeChildByTag(TAG_COUNT);
    getPopup()->addChild(QxUI::createLabel(text, mk::Vec2(550, 640), 36, FONT, BLACK, mk::Vec2(1, 0.5f),
                                           mk::Size(), mk::TextHAlignment::LEFT, mk::TextVAlignment::TOP),
                         1, TAG_COUNT);
}

void UseItemPop::useItem() {
    gdm()->setMimiPain(0);
    gdm()->setCureItemCount(gdm()->getCureItemCount() - 1);
    // The item is spent the moment the pain is gone: on disk at once, or a quit would give it back.
    gdm()->saveChangedData();
    // The count stays on screen under the confirmation: it shows what is left.
    setHandItemCount();
}

void UseItemPop::useButtonTapped() {
    playMenuSound();
    useItem();
    // The listener may be empty. The popup still shows its message box after the call, so the
    // listener must not destroy it.
    if (itemUsed_) {
        itemUsed_();
    }
    showMsgBoxSuccess();
}

void UseItemPop::notUseButtonTapped() {
    playMenuSound();
    startClosePopup();
}

void UseItemPop::showMsgBoxSuccess() {
    QxMsgbox* box = QxMsgbox::create();
    box->init(QxMsgbox::Type::OK, "", "回復アイテムを使用しました\nもう耳は痛くないよ！");
    box->addTouchEventListener([this](QxMsgbox* sender, int button) { successMsgCallback(sender, button); });
    addChild(box, Z_MSGBOX);
    box->startShowPopup();
}

// Which button was pressed does not matter: any answer to the box closes the popup.
void UseItemPop::successMsgCallback(QxMsgbox*, int) {
    startClosePopup();
}
