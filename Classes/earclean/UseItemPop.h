#pragma once

#include "toolkit/QxBasePopup.h"

#include <functional>

class QxMsgbox;

/// The cure-item popup of the main scene: asks whether to use one held cure item, which sets the
/// ear's pain to 0, and confirms with a message box.
///
/// After the cure it calls the listener it was made with, so that the game starts a new attempt.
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

    /// The popup, built and hidden; `startShowPopup()` opens it (autoreleased). `itemUsed` is called
    /// once the item has been used.
    static UseItemPop* create(std::function<void()> itemUsed = {});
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

    std::function<void()> itemUsed_;
};
