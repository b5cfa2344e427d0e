/*
 * Stacks items along one axis inside a scroll view's inner container and reports the item on which
 * a touch ends without a drag. items_ holds the order and must match the container's children, so
 * items are added and removed through this class. Changes to items, margin, direction or view size
 * end in doLayout, which recomputes the inner size and places the items.
 */
#include "mk/ui/ListView.h"

#include "HitTest.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"

#include <algorithm>

namespace mk {

ListView* ListView::create() {
    return mk::createInitialised(new ListView());
}

void ListView::pushBackCustomItem(Node* item) {
    if (!item) {
        return;
    }
    if (item->getParent()) {
        logTagged(Log::Priority::WARN, "engine", "list item refused: it has a parent already");
        return;
    }
    getInnerContainer()->addChild(item);
    items_.push_back(item);
    doLayout();
}

void ListView::removeAllItems() {
    for (Node* item : items_) {
        getInnerContainer()->removeChild(item, true);
    }
    items_.clear();
    // Both indexes refer to positions in items_, which no longer exist.
    selectedIndex_ = -1;
    touchedIndex_ = -1;
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    Node* item = getItem(index);
    if (!item) {
        return;
    }
    items_.erase(items_.begin() + index);
    getInnerContainer()->removeChild(item, true);
    // Later items move down by one, so a stored index could name a different item; both are
    // dropped.
    selectedIndex_ = -1;
    touchedIndex_ = -1;
    doLayout();
}

Node* ListView::getItem(ssize_t index) const {
    return index >= 0 && std::size_t(index) < items_.size() ? items_[std::size_t(index)] : nullptr;
}

ssize_t ListView::getIndex(const Node* item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : found - items_.begin();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    // Runs after the base call because the layout reads the new direction.
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::doLayout() {
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0.0f;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size& size = items_[i]->getContentSize();
        // The margin goes between items only: three items of 40 with a margin of 10 take 140.
        length += (horizontal ? size.width : size.height) + (i > 0 ? margin_ : 0.0f);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back because the base class enlarges it to at least the view. A vertical list 140 long
    // in a view of 200 gets 200, and its first item starts at the top.
    const Size& inner = getInnerContainerSize();
    // Along the axis from the start (left, or top); across it centred.
    float along = horizontal ? 0.0f : inner.height;
    for (Node* item : items_) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        if (horizontal) {
            // Positions refer to the anchor, so its share of the item's size is added to the
            // item's left and lower edges.
            item->setPosition(along + anchor.x * size.width,
                              (inner.height - size.height) / 2 + anchor.y * size.height);
            along += size.width + margin_;
        } else {
            item->setPosition((inner.width - size.width) / 2 + anchor.x * size.width,
                              along - size.height + anchor.y * size.height);
            along -= size.height + margin_;
        }
    }
}

ssize_t ListView::itemIndexOf(const Node* node) const {
    // Climbs to the direct child of the inner container, so a button nested in an item maps to
    // that item; a node outside gives -1.
    for (; node && node->getParent() != getInnerContainer(); node = node->getParent()) {
    }
    return node ? getIndex(node) : -1;
}

bool ListView::interceptTouch(TouchPhase phase, Node* sender, Touch* touch) {
    if (phase == TouchPhase::BEGAN) {
        touchedIndex_ = sender == this ? -1 : itemIndexOf(sender);
    }
    // Read before the base call, which clears the dragging flag when the touch ends.
    bool wasDragging = isDragging();
    bool dragging = ScrollView::interceptTouch(phase, sender, touch);
    if (phase != TouchPhase::ENDED && phase != TouchPhase::CANCELLED) {
        return dragging;
    }
    ssize_t touched = touchedIndex_;
    // Cleared before the listener runs, so a listener that alters the list finds no touch pending.
    touchedIndex_ = -1;
    Node* item = getItem(touched);
    if (phase == TouchPhase::ENDED && !wasDragging && item && HitTest::hits(item, touch->getLocation())) {
        selectedIndex_ = touched;
        if (listener_) {
            // The listener may release the last other reference to this list; this one holds it
            // until the call returns.
            RefPtr<ListView> keepAlive(this);
            listener_(this, EventType::ON_SELECTED_ITEM_END);
        }
    }
    return dragging;
}

} // namespace mk
