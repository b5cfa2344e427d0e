#pragma once

#include "toolkit/QxBasePopup.h"

#include <functional>
#include <string>
#include <vector>

/// A ready-made message box: a title, a text and one to three labelled buttons on a darkened
/// screen. The box grows to fit its text; a tap on a button tells the listener which one (from 1)
/// and closes the box at once.
class QxMsgbox : public QxBasePopup {
public:
    /// The layout and the standard labels.
    enum class Type {
        /// "いいえ" and "はい" side by side, "はい" emphasised.
        NO_YES = 0,
        /// "No" and "Yes" side by side, "Yes" emphasised.
        NO_YES_EN = 1,
        /// "Cancel" and "OK" side by side, "OK" emphasised.
        CANCEL_OK = 2,
        /// The caller's two labels side by side.
        CUSTOM_2 = 3,
        /// The caller's two labels stacked.
        VERTICAL_2 = 4,
        /// The caller's three labels stacked.
        VERTICAL_3 = 5,
        /// The caller's one label.
        VERTICAL_1 = 6,
        /// One button "OK".
        OK = 7,
    };
    using ButtonListener = std::function<void(QxMsgbox* sender, int button)>;

    static constexpr int TAG_TEXT = 3;
    static constexpr int TAG_TITLE = 5;

    /// An empty, modal box; build it with `init` (autoreleased).
    static QxMsgbox* create();

    /// Builds the box of `type` with the type's standard labels; false for a box already built.
    bool init(Type type, const std::string& title, const std::string& text);
    /// Builds the box with the caller's `labels` first and button `emphasised` (from 1) in bold.
    bool init(Type type, const std::string& title, const std::string& text, int emphasised,
              const std::vector<std::string>& labels);
    using QxBasePopup::init;

    /// Sets the listener told which button (from 1) was tapped (a later call replaces it).
    void addTouchEventListener(ButtonListener listener) { buttonListener_ = std::move(listener); }
    /// The text's font size (26 unless changed); set it before `init`.
    void setFontSizeText(float size) { textFontSize_ = size; }

    /// The labels in button order: the caller's, then the type's own.
    const std::vector<std::string>& getButtonLabels() const { return labels_; }
    /// The emphasised button (from 1), or 0 for none.
    int getEmphasisedButton() const { return emphasised_; }
    Type getType() const { return type_; }

protected:
    QxMsgbox() = default;

private:
    void build();
    int buttonCount() const;
    bool isSideBySide() const;
    void addButton(int number, float x, float y, const char* normal, const char* pressed);
    float textBase() const;

    std::string title_;
    std::string text_;
    std::vector<std::string> labels_;
    Type type_ = Type::NO_YES;
    int emphasised_ = 0;
    ButtonListener buttonListener_;
    float textFontSize_ = 26.0f;
    float titleFontSize_ = 30.0f;
};

// Layout (W is the box's width): buttons sit at y 46 (side by side at W / 4 and 3W / 4; stacked at
// W / 2 with the others at 137 and 228, button 1 lowest), tags 0 to 2. Above them, from a base of
// 92 (183 for two stacked, 274 for three stacked), come 45 units of space, the text (tag 3), 20
// units, the title (tag 5, only when not empty) and 45 units more: that sum is the box's height.
//
// Usage:
//
//     auto* box = QxMsgbox::create();
//     box->setFontSizeText(24);
//     box->init(QxMsgbox::Type::NO_YES, "", "アイテムを使いますか？");
//     box->addTouchEventListener([this](QxMsgbox*, int button) { if (button == 2) useItem(); });
//     addChild(box, 100);
//     box->startShowPopup();
