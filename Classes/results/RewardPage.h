#pragma once

#include "data/Roster.h"
#include "mk/nodes/Layer.h"

/// One page of the rewards: a member's page (1 to 7) or the page of all members together (8), with
/// its icon, title and the two reward buttons, locked until the collections they ask for are complete.
///
/// Reward 1 asks for the normal area's super ear-wax collection, reward 2 for the LoveLove one; on
/// page 8 every member's. A reward button raises "ce_RewardShow" with the page and reward numbers.
class RewardPage : public mk::Layer {
public:
    /// Tags on the page.
    enum Tag {
        TAG_TITLE_FRAME = 1,
        TAG_ICON = 2,
        TAG_REWARD1 = 3,
        TAG_REWARD2 = 4,
    };
    /// Tags below: the lock on reward 1's and on reward 2's button, the label on a lock, and the
    /// title label in its frame.
    static constexpr int TAG_LOCK1 = 5;
    static constexpr int TAG_LOCK2 = 6;
    static constexpr int TAG_TITLE_LABEL = 7;
    static constexpr int TAG_LOCK_LABEL = 8;
    static constexpr int ALL_MEMBERS_PAGE = Roster::MEMBER_COUNT + 1;

    /// An empty page; `init(page)` builds it (autoreleased).
    static RewardPage* create();
    using mk::Layer::init;
    /// Builds page `page` (1 to 8): title, buttons and locks.
    bool init(int page);

    void initTitle();
    void initMenu();
    void initLock();

    /// Enables the buttons of the unlocked rewards (a locked one stays disabled), or disables both.
    void setMenuEnabled(bool enabled);
    /// The clear value of all members together: 1 every normal collection complete, 2 every LoveLove
    /// one, 3 both, 0 neither.
    int checkAllClear() const;

    /// The page's clear value: the member's stored one, or `checkAllClear()` on page 8.
    int clearValue() const;
    /// Whether reward `reward` (1 or 2) is open.
    bool isUnlocked(int reward) const;
    int getPage() const { return page_; }

private:
    RewardPage() = default;

    /// The member's name, or "みんな" on page 8.
    std::string pageName() const;
    void lock(int buttonTag, int lockTag, const std::string& text);

    int page_ = 1;
};

// A stored clear value outside 0 to 3 is logged and read as 0, so a damaged file locks both rewards
// rather than opening one without its lock or button state agreeing.
