#pragma once

#include "toolkit/QxBasePopup.h"

/// The tutorial popup: one of three page sets shown page by page, with arrows to page back and on,
/// and a close button on the last page only, so a tutorial is always read to its end.
///
/// Page set 1 is the main game's (three pages), 2 the pull-out game's (three pages), 3 the main
/// game's pain tutorial (one page).
class ManualPop : public QxBasePopup {
public:
    static constexpr int TAG_PAGE = 0;
    static constexpr int TAG_LEFT = 1;
    static constexpr int TAG_RIGHT = 2;

    /// A modal popup with a dark back, still without pages; `init(int)` fills it (autoreleased).
    static ManualPop* create();
    /// Page set `manualNo` from its first page.
    bool init(int manualNo);
    using QxBasePopup::init;

    /// The close button and the two arrows.
    void initMenu();
    /// Shows page `pageNo`, then `setMenu`.
    void setPage();
    /// Close button on the last page only, left arrow on all but the first, right on all but the last.
    void setMenu();

    int getManualNo() const { return manualNo_; }
    int getPageNo() const { return pageNo_; }
    int getPageCount() const { return pageCount_; }

private:
    ManualPop() = default;
    /// The arrow `tag` on the popup picture, or null.
    mk::Node* arrow(int tag) const;
    void turnPage(int step);

    int manualNo_ = 0;
    int pageNo_ = 1;
    int pageCount_ = 3;
};

// Usage, as the main layer shows the first tutorial and starts the game once it has been closed:
//
//     ManualPop* popup = ManualPop::create();
//     popup->init(1);
//     popup->addCloseEventListener([this](QxBasePopup*) { startGame(); });
//     addChild(popup, 170, 22);
//     popup->startShowPopup();
