/*
 * Shows a window onto a larger inner node and moves that node by dragging, timed scrolling or
 * jumps. offset_ is the shared state: the distance scrolled from the left and from the top, with 0
 * to scrollRange as its resting range. Whatever changes it must call applyOffset to move the inner
 * node. Touches pass through interceptTouch, which turns movement past a threshold into a drag; on
 * release touchEnded springs an overshoot back. init must succeed before sizes are set, since they
 * are stored on the inner node.
 */
#include "mk/ui/ScrollView.h"

#include "HitTest.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// The key under which the step callback is scheduled; stopScroll needs the same one to remove it.
const char* const SCROLL_TIMER = "mk.ui.ScrollView.scroll";
/// How long a view pulled past its end takes to spring back.
constexpr float BOUNCE_BACK_SECONDS = 0.3f;

float clampPercent(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}

} // namespace

ScrollView* ScrollView::create() {
    return mk::createInitialised(new ScrollView());
}

bool ScrollView::init() {
    if (!Node::init()) {
        return false;
    }
    inner_ = Node::create();
    // Anchored at its lower left corner, which is the point applyOffset positions.
    inner_->setAnchorPoint(Vec2());
    Node::addChild(inner_.get(), 0);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch*, Event*) { touchEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { touchEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                          this);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    clampOffset();
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Passing the inner size back in enlarges it if the view has outgrown it, and clamps the
    // offset to the new range.
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The inner node is at least as large as the view on both axes, so content shorter than the
    // view has a range of 0 there.
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    clampOffset();
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Size ScrollView::scrollRange() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Size(std::max(0.0f, inner.width - view.width), std::max(0.0f, inner.height - view.height));
}

// Brings the offset back into range after a change of size or direction, at once and without
// animation.
void ScrollView::clampOffset() {
    Size range = scrollRange();
    offset_.x = std::clamp(offset_.x, 0.0f, range.width);
    offset_.y = std::clamp(offset_.y, 0.0f, range.height);
    applyOffset();
}

void ScrollView::applyOffset() {
    // With y growing upwards, offset 0 must put the two top edges together. For a view of 200 and
    // content of 500 the inner node sits at -300, and at offset 300 it reaches 0, showing the
    // bottom.
    float top = getContentSize().height - inner_->getContentSize().height;
    inner_->setPosition(-offset_.x, top + offset_.y);
}

float ScrollView::percentOf(float offset, float range) const {
    // Content that cannot scroll reports 0 instead of dividing by zero. While the content is
    // pulled past an end, the result lies below 0 or above 100.
    return range > 0 ? offset / range * 100.0f : 0.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    return percentOf(offset_.x, scrollRange().width);
}

float ScrollView::getScrolledPercentVertical() const {
    return percentOf(offset_.y, scrollRange().height);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    // The other axis keeps its current offset as the target.
    startScroll(Vec2(scrollRange().width * clampPercent(percent) / 100.0f, offset_.y), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startScroll(Vec2(offset_.x, scrollRange().height * clampPercent(percent) / 100.0f), seconds, attenuated);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0.0f, false);
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0.0f, false);
}

void ScrollView::startScroll(const Vec2& target, float seconds, bool attenuated) {
    // A new scroll replaces a running one, and a jump must end it too, or the next step would
    // overwrite the offset.
    stopScroll();
    if (seconds <= 0.0f) {
        offset_ = target;
        applyOffset();
        return;
    }
    autoScrolling_ = true;
    scrollFrom_ = offset_;
    scrollTo_ = target;
    scrollDuration_ = seconds;
    scrollElapsed_ = 0.0f;
    scrollAttenuated_ = attenuated;
    schedule([this](float dt) { stepScroll(dt); }, 0.0f, SCROLL_TIMER);
}

void ScrollView::stepScroll(float dt) {
    scrollElapsed_ += dt;
    // Frame steps summed in floats fall a hair short of the duration; that last frame is the end.
    bool done = scrollElapsed_ >= scrollDuration_ - 1e-4f;
    float t = done ? 1.0f : scrollElapsed_ / scrollDuration_;
    // Attenuated scrolling starts fast and slows down: halfway through the time, 1 - 0.5 cubed =
    // 0.875 of the way is done.
    float eased = scrollAttenuated_ ? 1.0f - std::pow(1.0f - t, 3.0f) : t;
    // The last step takes the target itself, so rounding cannot leave the content slightly off.
    offset_ = done ? scrollTo_ : scrollFrom_ + (scrollTo_ - scrollFrom_) * eased;
    applyOffset();
    if (done) {
        stopScroll();
    }
}

void ScrollView::stopScroll() {
    if (autoScrolling_) {
        autoScrolling_ = false;
        unschedule(SCROLL_TIMER);
    }
}

bool ScrollView::touchBegan(Touch* touch) {
    // A touch on a part of the view that an outer scroll view has clipped away is not taken.
    if (!HitTest::hits(this, touch->getLocation())) {
        return false;
    }
    interceptTouch(TouchPhase::BEGAN, this, touch);
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    interceptTouch(TouchPhase::MOVED, this, touch);
}

// Ends the touch whether it was released or cancelled. With bounce off, dragBy has kept the offset
// in range, so there is nothing to spring back.
void ScrollView::touchEnded() {
    touching_ = false;
    dragging_ = false;
    if (bounceEnabled_) {
        Size range = scrollRange();
        Vec2 inside(std::clamp(offset_.x, 0.0f, range.width), std::clamp(offset_.y, 0.0f, range.height));
        if (inside != offset_) {
            startScroll(inside, BOUNCE_BACK_SECONDS, true);
        }
    }
}

// Returns whether the touch is a drag of this view. For the closing phases that is the state
// before the touch ended.
bool ScrollView::interceptTouch(TouchPhase phase, Node*, Touch* touch) {
    switch (phase) {
    case TouchPhase::BEGAN:
        touching_ = true;
        dragging_ = false;
        return false;
    case TouchPhase::MOVED: {
        // A move without a BEGAN before it is ignored.
        if (!touching_) {
            return false;
        }
        // Touch points are compared in the view's own space, so a scaled or rotated view still
        // moves in step with the finger.
        Vec2 now = convertToNodeSpace(touch->getLocation());
        if (!dragging_) {
            Vec2 moved = now - convertToNodeSpace(touch->getStartLocation());
            // Only movement along the scroll direction counts towards the threshold; a sideways
            // swipe does not start a drag.
            float along = direction_ == Direction::HORIZONTAL ? moved.x : moved.y;
            if (std::fabs(along) > DRAG_THRESHOLD) {
                dragging_ = true;
                // A running scroll is stopped here and not on BEGAN, so a mere press lets it go
                // on; left running, it would fight the drag over offset_.
                stopScroll();
            }
        }
        if (dragging_) {
            // Applies only the step since the previous event, so the distance spent reaching the
            // threshold is not made up in a jump.
            dragBy(now - convertToNodeSpace(touch->getPreviousLocation()));
        }
        return dragging_;
    }
    case TouchPhase::ENDED:
    case TouchPhase::CANCELLED: {
        // Saved first, because touchEnded clears the flag.
        bool wasDragging = dragging_;
        if (touching_) {
            touchEnded();
        }
        return wasDragging;
    }
    }
    return false;
}

// With bounce on and a range of 300, a step of 10 from offset 300 gives 305, while a step of -10
// from 305 lands inside and counts in full, giving 295.
void ScrollView::dragBy(const Vec2& delta) {
    Size range = scrollRange();
    // Moving the finger left (or up) moves the content with it, further from its start.
    float* offset = direction_ == Direction::HORIZONTAL ? &offset_.x : &offset_.y;
    float step = direction_ == Direction::HORIZONTAL ? -delta.x : delta.y;
    float max = direction_ == Direction::HORIZONTAL ? range.width : range.height;
    if (!bounceEnabled_) {
        *offset = std::clamp(*offset + step, 0.0f, max);
    } else {
        // Past an end the content follows the finger at half speed.
        bool outside = *offset + step < 0.0f || *offset + step > max;
        *offset += outside ? step / 2 : step;
    }
    applyOffset();
}

void ScrollView::visit(DrawList& list) {
    // Without clipping the children are drawn wherever they lie, also outside the view.
    if (!clippingEnabled_) {
        Node::visit(list);
        return;
    }
    const AffineTransform& world = getNodeToWorldTransform();
    const Size& size = getContentSize();
    Vec2 corners[] = {world.apply(Vec2(0, 0)), world.apply(Vec2(size.width, 0)),
                      world.apply(Vec2(0, size.height)), world.apply(Vec2(size.width, size.height))};
    // The clip is an upright rectangle, so it takes the bounds of the four transformed corners;
    // for a rotated view it is larger than the view itself.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    list.pushClip(Rect(minX, minY, maxX - minX, maxY - minY));
    Node::visit(list);
    // Must match the pushClip above, or the clip would stay on for nodes drawn later.
    list.popClip();
}

} // namespace mk
