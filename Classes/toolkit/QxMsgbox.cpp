/*
 * Builds a message box in one pass and reports the tapped button. create gives a box without
 * content; one of the init overloads then stores the texts and runs build, which attaches the
 * picture, adds the buttons, stacks text and title above them and finally stretches the picture to
 * the summed height. Font size, labels and emphasis are read during build, so they must be set by
 * then. A tap runs the listener first and closes the box afterwards.
 */
#include "toolkit/QxMsgbox.h"

#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"
#include "mk/director/Director.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/NineSliceSprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxUI.h"

namespace {

constexpr const char* PICTURE = "pop_WDMsgbox001.png";
// The three heights are 91 apart, the same step by which textBase rises for each stacked button,
// so the two must change together.
constexpr float BUTTON_LOW_Y = 46.0f;
constexpr float BUTTON_MIDDLE_Y = 137.0f;
constexpr float BUTTON_HIGH_Y = 228.0f;
constexpr float BUTTON_FONT_SIZE = 30.0f;
constexpr float TEXT_WIDTH = 500.0f;
constexpr float MARGIN = 45.0f;
constexpr float TITLE_GAP = 20.0f;
constexpr int TEXT_Z = 320;
constexpr int PICTURE_Z = 300;
const mk::Color3B BUTTON_TEXT_COLOUR{0, 102, 255};

} // namespace

QxMsgbox* QxMsgbox::create() {
    return mk::createInitialised(new QxMsgbox(), &QxMsgbox::initWithModalType, ModalType::MODAL);
}

bool QxMsgbox::init(Type type, const std::string& title, const std::string& text) {
    // build creates the back layer, so its presence marks a built box. A second build would append
    // the standard labels again and add a second picture.
    if (getBackLayer()) {
        mk::log("QxMsgbox: already built, \"%s\" not shown", text.c_str());
        return false;
    }
    type_ = type;
    title_ = title;
    text_ = text;
    build();
    return true;
}

bool QxMsgbox::init(Type type, const std::string& title, const std::string& text, int emphasised,
                    const std::vector<std::string>& labels) {
    // Stored before the shared init runs, because build reads both while it creates the buttons.
    // For the yes/no and cancel/OK types build then sets the emphasis to 2, whatever was passed.
    emphasised_ = emphasised;
    labels_.insert(labels_.end(), labels.begin(), labels.end());
    return init(type, title, text);
}

// The default covers the side by side types and VERTICAL_2, so a new type counts as two buttons
// until it gets a case here.
int QxMsgbox::buttonCount() const {
    switch (type_) {
    case Type::VERTICAL_3:
        return 3;
    case Type::VERTICAL_1:
    case Type::OK:
        return 1;
    default:
        return 2;
    }
}

bool QxMsgbox::isSideBySide() const {
    return type_ == Type::NO_YES || type_ == Type::NO_YES_EN || type_ == Type::CANCEL_OK ||
           type_ == Type::CUSTOM_2;
}

// Height at which the space for the texts begins. One row of buttons, single or side by side,
// needs 92; each further stacked row adds 91, giving 183 and 274.
float QxMsgbox::textBase() const {
    switch (type_) {
    case Type::VERTICAL_2:
        return 183.0f;
    case Type::VERTICAL_3:
        return 274.0f;
    default:
        return 92.0f;
    }
}

void QxMsgbox::build() {
    setBackLayerColor(mk::Color4B{0, 0, 0, 150});
    mk::NineSliceSprite* picture =
        mk::NineSliceSprite::createWithSpriteFrameName(PICTURE, mk::Rect(20, 20, 500, 250));
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    picture->setPosition(visible.width / 2, visible.height / 2);
    // build leaves the picture hidden, so init alone does not put the box on screen.
    picture->setVisible(false);
    // Attached before any button is made, since addButton hangs the buttons on getPopup().
    getBackLayer()->addChild(picture, PICTURE_Z, TAG_POPUP);

    switch (type_) {
    case Type::NO_YES:
        // Appended, so the caller's labels keep the lower indexes: {"A", "B"} with NO_YES makes
        // four labels, and the two buttons show A and B.
        labels_.insert(labels_.end(), {"いいえ", "はい"});
        emphasised_ = 2;
        break;
    case Type::NO_YES_EN:
        labels_.insert(labels_.end(), {"No", "Yes"});
        emphasised_ = 2;
        break;
    case Type::CANCEL_OK:
        labels_.insert(labels_.end(), {"Cancel", "OK"});
        emphasised_ = 2;
        break;
    case Type::OK:
        labels_.push_back("OK");
        break;
    default:
        break;
    }
    // Counted after the standard labels are in. A shortage is only logged; addButton gives a
    // button without a label an empty title.
    if (static_cast<int>(labels_.size()) < buttonCount()) {
        mk::log("QxMsgbox: %d button labels for %d buttons", static_cast<int>(labels_.size()), buttonCount());
    }

    float width = picture->getContentSize().width;
    if (isSideBySide()) {
        addButton(1, width / 4, BUTTON_LOW_Y, "btn_WDMsgbox00101.png", "btn_WDMsgbox00102.png");
        addButton(2, 3 * width / 4, BUTTON_LOW_Y, "btn_WDMsgbox00201.png", "btn_WDMsgbox00202.png");
    } else {
        addButton(1, width / 2, BUTTON_LOW_Y, "btn_WDMsgbox00301.png", "btn_WDMsgbox00302.png");
        if (buttonCount() >= 2) {
            addButton(2, width / 2, BUTTON_MIDDLE_Y, "btn_WDMsgbox00401.png", "btn_WDMsgbox00402.png");
        }
        if (buttonCount() >= 3) {
            addButton(3, width / 2, BUTTON_HIGH_Y, "btn_WDMsgbox00401.png", "btn_WDMsgbox00402.png");
        }
    }

    const mk::Vec2 centred(0.5f, 0.5f);
    float base = textBase();
    // Created at a provisional position, because its centre depends on the height the wrapped text
    // takes; only the width is fixed.
    mk::Label* text =
        QxUI::createLabel(text_, mk::Vec2(), textFontSize_, "Helvetica", mk::Color3B::BLACK, centred,
                          mk::Size(TEXT_WIDTH, 0), mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
    float textHeight = text->getContentSize().height;
    text->setPosition(width / 2, base + MARGIN + textHeight / 2);
    picture->addChild(text, TEXT_Z, TAG_TEXT);

    float titleHeight = 0.0f;
    if (!title_.empty()) {
        mk::Label* title = QxUI::createLabel(title_, mk::Vec2(), titleFontSize_, "Helvetica Bold",
                                             mk::Color3B::BLACK, centred, mk::Size(TEXT_WIDTH, 0),
                                             mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
        titleHeight = title->getContentSize().height;
        title->setPosition(width / 2, base + MARGIN + textHeight + TITLE_GAP + titleHeight / 2);
        picture->addChild(title, TEXT_Z, TAG_TITLE);
    }
    // The width goes back unchanged, so the x positions worked out from it still hold. VERTICAL_2
    // with a text 60 high and a title 36 high gives 183 + 45 + 60 + 20 + 36 + 45 = 389; without a
    // title the gap still counts, giving 353.
    picture->setPreferredSize(mk::Size(width, base + MARGIN + textHeight + TITLE_GAP + titleHeight + MARGIN));
}

void QxMsgbox::addButton(int number, float x, float y, const char* normal, const char* pressed) {
    std::size_t index = static_cast<std::size_t>(number - 1);
    std::string label = index < labels_.size() ? labels_[index] : std::string();
    // Button numbers start at 1, so an emphasis of 0 matches no button.
    const char* font = number == emphasised_ ? "Helvetica Bold" : "Helvetica";
    // The pressed picture also serves as the disabled one.
    mk::Button* button = QxUI::createButtonPlistWithText(mk::Vec2(x, y), normal, pressed, pressed, label,
                                                         font, BUTTON_FONT_SIZE, BUTTON_TEXT_COLOUR);
    button->addTouchEventListener([this, number](mk::Ref*, mk::TouchEventType type) {
        if (type != mk::TouchEventType::ENDED) {
            return;
        }
        // The listener may remove the box; it must outlive its own close.
        mk::RefPtr<QxMsgbox> self(this);
        if (buttonListener_) {
            buttonListener_(this, number);
        }
        // Runs with or without a listener, so a completed tap closes the box in either case.
        closePopup();
    });
    // Buttons get tags 0 to 2, which keeps them clear of TAG_TEXT (3) and TAG_TITLE (5) on the
    // same parent.
    getPopup()->addChild(button, 1, number - 1);
}
