#pragma once

#include "toolkit/QxBasePopup.h"

class QxMsgbox;

/// The cure-item popup of the main scene: asks whether to use one held cure item, which sets the
/// ear's pain to 0, and confirms with a message box.
///
/// Its parent is the main layer, which it asks to start a new attempt after the cure.
class UseItemPop : public QxBasePopup {
public:
    /// Tags on the popup picture.
    enum Tag {
        TAG_ITEM_IMAGE = 1,
        TAG_ITEM_NAME = 2,
        TAG_QUESTION = 3,
        TAG_COUNT = 4,
        TAG_USE = 5,
        TAG_NOT_USE = 6,
    };

    /// The popup, built and hidden; `startShowPopup()` opens it (autoreleased).
    static UseItemPop* create();
    bool init() override;

    /// The dimmed back and the popup picture.
    void initPopup();
    /// The item's picture, name and the question.
    void initItem();
    /// The use and do-not-use buttons.
    void initMenu();
    /// The number of items held.
    void setHandItemCount();
    /// Pain to 0 and one item fewer (saved with the store's next save).
    void useItem();
    void showMsgBoxSuccess();
    /// The confirmation was dismissed: the popup closes.
    void successMsgCallback(QxMsgbox* sender, int button);

private:
    UseItemPop() = default;

    void useButtonTapped();
    void notUseButtonTapped();
};
