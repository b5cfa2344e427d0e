#pragma once

#include "mk/base/RefPtr.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/events/Touch.h"
#include "mk/nodes/Node.h"

namespace mk {

/// A rectangle that shows part of a larger inner container and scrolls it along one axis.
///
/// Content goes into `getInnerContainer()`. Children are drawn only inside the view, and touches
/// outside the view do not reach the buttons in it. Dragging scrolls (no inertia); with bounce off the
/// container stops at its ends. Percentages run from the start (the left, or the top) at 0 to the end
/// at 100.
class ScrollView : public Node {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    /// How far a finger moves before the touch becomes a drag (design units).
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// A vertical view of size zero, bounce off (autoreleased).
    static ScrollView* create();
    bool init() override;

    /// The axis the container moves along.
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    /// On: a drag may pull the container past its ends, and it springs back when released.
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    /// Off: the children are drawn outside the view too.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    /// The view's size; the container is never smaller.
    void setContentSize(const Size& size) override;
    /// The node that holds the scrolled content (borrowed; owned by the view).
    Node* getInnerContainer() const { return inner_.get(); }
    /// The container's size, at least the view's on each axis.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    /// Scrolls to `percent` (0..100) of the way along the horizontal axis in `seconds`; attenuated
    /// slows down towards the end. The end point is reached exactly when the time is up.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    /// Moves there at once.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    /// How far along the axis the view is, 0..100 (0 when there is nothing to scroll).
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;
    /// Whether a timed scroll is running.
    bool isAutoScrolling() const { return autoScrolling_; }
    /// Whether the current touch has become a drag.
    bool isDragging() const { return dragging_; }

    /// Told by a button inside the view about its touch, so that a drag started on a button still
    /// scrolls. Answers whether the touch is now a drag (the button then lets go of it).
    virtual bool interceptTouch(TouchPhase phase, Node* sender, Touch* touch);

    void visit(DrawList& list) override;

protected:
    ScrollView() = default;
    /// Puts the container where the current offset says.
    void applyOffset();
    /// Called after the container changed size: keeps the offset inside the new range.
    void clampOffset();

private:
    /// The room to scroll on each axis (container minus view).
    Size scrollRange() const;
    float percentOf(float offset, float range) const;
    void startScroll(const Vec2& target, float seconds, bool attenuated);
    void stepScroll(float dt);
    void stopScroll();
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded();
    void dragBy(const Vec2& delta);

    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool clippingEnabled_ = true;
    RefPtr<Node> inner_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    /// How far the container is moved from its start: x from the left, y from the top (both ≥ 0 without
    /// bounce).
    Vec2 offset_;

    bool autoScrolling_ = false;
    Vec2 scrollFrom_;
    Vec2 scrollTo_;
    float scrollDuration_ = 0.0f;
    float scrollElapsed_ = 0.0f;
    bool scrollAttenuated_ = false;

    bool touching_ = false;
    bool dragging_ = false;
};

/// Usage:
///
///     auto* view = ScrollView::create();
///     view->setContentSize(Size(570, 650));
///     view->setInnerContainerSize(Size(570, 2000));
///     view->getInnerContainer()->addChild(content);
///     view->scrollToPercentVertical(100, 0.5f, true);   // the bottom, half a second later
///
/// The container's node space has its origin at its lower-left corner. Vertically, 0 % shows the top
/// of the container, so content laid out from the top appears first.

} // namespace mk
