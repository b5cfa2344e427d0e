/*
 * Shows a numbered set of tutorial pictures one page at a time inside a popup picture. Setup has
 * two steps: create() makes the modal popup with its back layer, then init(int) adds the picture,
 * the buttons and the first page. An arrow tap goes through turnPage, which changes pageNo_ and
 * calls setPage; that swaps the picture and lets setMenu update the buttons.
 */
#include "toolkit/ManualPop.h"

#include "app/InitScene.h"
#include "audio/AudioEngineMN.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
const mk::Color4B BACK_COLOUR{0, 0, 0, 150};
constexpr int Z_PAGE = 10;
constexpr int Z_ARROW = 50;
// The pain tutorial is a single page.
constexpr int SINGLE_PAGE_SET = 3;
} // namespace

ManualPop* ManualPop::create() {
    ManualPop* popup =
        mk::createInitialised(new ManualPop(), &ManualPop::initWithModalType, ModalType::MODAL);
    // The back layer has to exist before init(int) runs, because setPopup attaches the picture to
    // it and adds nothing without it.
    if (popup) {
        popup->setBackLayerColor(BACK_COLOUR);
    }
    return popup;
}

bool ManualPop::init(int manualNo) {
    setPopup("pop_guide.png", false, ShowType::CENTER);
    if (!getPopup()) {
        return false;
    }
    manualNo_ = manualNo;
    pageNo_ = 1;
    // Each set number other than 3 gets three pages.
    pageCount_ = manualNo == SINGLE_PAGE_SET ? 1 : 3;
    // The buttons come before the first page, because setPage ends in setMenu, which shows or
    // hides them for page 1.
    initMenu();
    setPage();
    return true;
}

void ManualPop::initMenu() {
    setCloseButton(mk::Vec2(275, 56.5f), "btn_close.png", "");
    setClosetButtonSE("se_menu_2.mp3");
    mk::Node* picture = getPopup();
    mk::Button* left = QxUI::createButtonLeft01(mk::Vec2(84.5f, 57));
    left->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            turnPage(-1);
        }
    });
    picture->addChild(left, Z_ARROW, TAG_LEFT);
    mk::Button* right = QxUI::createButtonRight01(mk::Vec2(421.5f, 57));
    right->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            turnPage(1);
        }
    });
    picture->addChild(right, Z_ARROW, TAG_RIGHT);
}

void ManualPop::turnPage(int step) {
    // The sound plays before the range check, so it is heard even when the page does not change.
    if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
        audio->seMenu02();
    }
    int page = pageNo_ + step;
    if (page < 1 || page > pageCount_) {
        return;
    }
    pageNo_ = page;
    setPage();
}

void ManualPop::setPage() {
    char name[32];
    // Set 1, page 2 gives "tutorial0102.png".
    std::snprintf(name, sizeof name, "tutorial%02d%02d.png", manualNo_, pageNo_);
    mk::Node* picture = getPopup();
    // The first call adds the page sprite; later calls find it by tag and change its image, so
    // pages do not pile up.
    if (auto* page = picture->getChildByTag<mk::Sprite>(TAG_PAGE)) {
        QxUtil::replaceSprite(page, name);
    } else {
        picture->addChild(QxUI::createSprite(name, mk::Vec2(7, 112), mk::Vec2(0, 0)), Z_PAGE, TAG_PAGE);
    }
    setMenu();
}

mk::Node* ManualPop::arrow(int tag) const {
    mk::Node* picture = getPopup();
    return picture ? picture->getChildByTag(tag) : nullptr;
}

void ManualPop::setMenu() {
    if (mk::Button* close = getCloseButton()) {
        close->setVisible(pageNo_ == pageCount_);
    }
    if (mk::Node* left = arrow(TAG_LEFT)) {
        left->setVisible(pageNo_ > 1);
    }
    if (mk::Node* right = arrow(TAG_RIGHT)) {
        right->setVisible(pageNo_ < pageCount_);
    }
}
