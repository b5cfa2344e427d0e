#pragma once

#include "mk/ui/ScrollView.h"

#include <functional>
#include <sys/types.h>
#include <vector>

namespace mk {

/// A scroll view that lines its items up one after another, with a margin between them, and tells
/// which item a tap on one of its buttons selected.
///
/// Vertical lists run from the top down, horizontal ones from left to right; across the axis each item
/// is centred. The container grows with the items. An item counts as selected when a touch on a button
/// inside it began and ended on that item without turning into a drag.
class ListView : public ScrollView {
public:
    enum class EventType {
        /// A tap on a button inside an item ended; `getCurSelectedIndex()` is that item's index.
        ON_SELECTED_ITEM_END,
    };
    using Listener = std::function<void(Ref* sender, EventType type)>;

    /// A vertical list of size zero, bounce off (autoreleased).
    static ListView* create();

    /// Appends an item (any node; its content size is its room in the list) and lays the list out.
    void pushBackCustomItem(Node* item);
    /// Removes every item.
    void removeAllItems();
    /// Removes the item at `index`, if any.
    void removeItem(ssize_t index);
    /// The items in order (borrowed).
    const std::vector<Node*>& getItems() const { return items_; }
    /// The item at `index`, or null when out of range.
    Node* getItem(ssize_t index) const;
    /// The index of `item`, or -1.
    ssize_t getIndex(const Node* item) const;

    /// The space between two items along the axis.
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    /// Lays the items out again (after an item changed size).
    void doLayout();

    /// The index of the item last selected, or -1.
    ssize_t getCurSelectedIndex() const { return selectedIndex_; }
    /// Sets the selection listener (a later call replaces it).
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

    void setDirection(Direction direction) override;
    void setContentSize(const Size& size) override;
    bool interceptTouch(TouchPhase phase, Node* sender, Touch* touch) override;

protected:
    ListView() = default;

private:
    /// The item that holds `node`, or -1 when it is not inside an item.
    ssize_t itemIndexOf(const Node* node) const;

    std::vector<Node*> items_;
    float margin_ = 0.0f;
    ssize_t selectedIndex_ = -1;
    ssize_t touchedIndex_ = -1;
    Listener listener_;
};

/// Usage (a horizontal train of cells):
///
///     auto* list = ListView::create();
///     list->setDirection(ScrollView::Direction::HORIZONTAL);
///     list->setContentSize(Size(640, 421));
///     list->addEventListener([list](Ref*, ListView::EventType) { pick(list->getCurSelectedIndex()); });
///     for (int i = 0; i < 16; ++i) {
///         list->pushBackCustomItem(makeCell(i));   // a 250 × 421 node, with a button in it
///     }
///     list->scrollToPercentHorizontal(53.75f, 1.5f, true);
///
/// Items are children of the inner container; find them with `getItem`, not by tag on the list.

} // namespace mk
