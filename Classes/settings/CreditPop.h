#pragma once

#include "mk/base/Value.h"
#include "toolkit/QxBasePopup.h"

namespace mk {
class Node;
}

/// The credits: a modal popup with the credit lines of the bundle table in a scrolling list, one
/// row per line in table order, and a close button.
class CreditPop : public QxBasePopup {
public:
    /// Tag of the list view on the popup picture.
    static constexpr int TAG_LIST = 10;

    /// The popup, built and hidden; `startShowPopup()` opens it (autoreleased).
    static CreditPop* create();
    bool init() override;

    /// The dimmed back and the large popup picture, opening from the centre.
    void initPopup();
    /// The close button with its sound.
    void initMenu();
    /// The list of credit lines.
    void initListView();
    /// The row of credit line `row`: a 570 × 40 cell holding its text.
    mk::Node* createCell(int row);

private:
    CreditPop() = default;

    mk::ValueVector lines_;
};
