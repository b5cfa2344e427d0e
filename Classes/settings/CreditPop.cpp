/*
 * Fills a modal popup with the credit lines held by the game data, one list row per line. The
 * lines are copied into lines_ first, because the list is built from that copy. The back layer and
 * picture follow, since the close button and the list both hang on the picture. Nothing is shown
 * here: the popup stays hidden until startShowPopup() is called.
 */
#include "settings/CreditPop.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/ui/Label.h"
#include "mk/ui/ListView.h"
#include "toolkit/QxUI.h"

namespace {

constexpr float CLOSE_BUTTON_Y = 67;
constexpr int Z_LIST = 10;
const mk::Size LIST_SIZE(570, 650);
const mk::Vec2 LIST_CENTRE(306, 442);
const mk::Size ROW_SIZE(570, 40);

} // namespace

CreditPop* CreditPop::create() {
    return mk::createInitialised(new CreditPop());
}

bool CreditPop::init() {
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    if (!initWithModalType(ModalType::MODAL) || !gdm) {
        return false;
    }
    for (const std::string& line : gdm->getPlistCreditText()) {
        lines_.push_back(mk::Value(line));
    }
    initPopup();
    initMenu();
    initListView();
    return true;
}

void CreditPop::initPopup() {
    setBackLayerColor(mk::Color4B{0, 0, 0, 150});
    setPopup("bg_poplarge.png", false, ShowType::CENTER);
}

void CreditPop::initMenu() {
    setCloseButton(mk::Vec2(getPopup()->getContentSize().width / 2, CLOSE_BUTTON_Y), "btn_close.png", "");
    setClosetButtonSE("se_menu_2.mp3");
}

void CreditPop::initListView() {
    mk::ListView* list = mk::ListView::create();
    list->setDirection(mk::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(false);
    list->setContentSize(LIST_SIZE);
    list->setAnchorPoint(mk::Vec2(0.5f, 0.5f));
    list->setPosition(LIST_CENTRE);
    for (int row = 0; row < int(lines_.size()); ++row) {
        list->pushBackCustomItem(createCell(row));
    }
    getPopup()->addChild(list, Z_LIST, TAG_LIST);
}

mk::Node* CreditPop::createCell(int row) {
    mk::Node* cell = mk::Node::create();
    cell->setContentSize(ROW_SIZE);
    // A row outside lines_ gives a cell with empty text instead of reading past the end.
    std::string text =
        row >= 0 && row < int(lines_.size()) ? lines_[std::size_t(row)].asString() : std::string();
    // The numbers follow ROW_SIZE: y 20 is half of the 40 high row, and the 5 margin plus the 565
    // wide text box fills the 570 width.
    cell->addChild(QxUI::createLabel(text, mk::Vec2(5, 20), 28, "pomelle.ttf", mk::Color3B{0, 0, 0},
                                     mk::Vec2(0, 0.5f), mk::Size(565, 39), mk::TextHAlignment::LEFT,
                                     mk::TextVAlignment::CENTER));
    return cell;
}
