/*
 * Keeps a tree of nodes and carries transforms, colour, life cycle hooks and drawing through it. A
 * parent retains its children in a list sorted by local z, while a child points back without
 * retaining. Setters mark transforms stale, and the matrices are rebuilt when read, parents first.
 * Entering and leaving the running state walks the tree, resuming or pausing the timers and
 * actions that the Director's scheduler and action manager hold for each node. A child added to a
 * running node is entered at once.
 */
#include "mk/nodes/Node.h"

#include "mk/actions/ActionManager.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/events/EventDispatcher.h"
#include "mk/time/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// Shared by all nodes and raised on every insertion, so a larger number means a later insertion,
// even under different parents.
std::uint64_t nextArrival = 0;

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

// Hooks may add or remove children of the node they run on; walk a retained copy and skip the gone.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

} // namespace

Node* Node::create() {
    return mk::createInitialised(new Node());
}

Node::Node() = default;

bool Node::init() {
    return true;
}

// The scheduler, action manager and dispatcher are told to forget this node before its memory
// goes. Children held elsewhere outlive it, so their parent pointer is cleared before the
// reference is dropped.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// Transform ------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position != position_) {
        position_ = position;
        markTransformDirty();
    }
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}
void Node::setPositionX(float x) {
    setPosition(Vec2(x, position_.y));
}
void Node::setPositionY(float y) {
    setPosition(Vec2(position_.x, y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor != anchor_) {
        anchor_ = anchor;
        markTransformDirty();
    }
}

// The size matters to the transform because the anchor is a fraction of it: resizing moves the
// pivot.
void Node::setContentSize(const Size& size) {
    if (size != contentSize_) {
        contentSize_ = size;
        markTransformDirty();
    }
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX != scaleX_ || scaleY != scaleY_) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        markTransformDirty();
    }
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    if (degrees != rotation_) {
        rotation_ = degrees;
        markTransformDirty();
    }
}

// For changes to the node's own values. Descendants keep their local matrices, which do not depend
// on this node, and lose their world matrices.
void Node::markTransformDirty() {
    localTransformDirty_ = true;
    markWorldTransformDirty();
}

// Relies on a node with a fresh world transform having fresh ancestors. getNodeToWorldTransform()
// keeps that true by refreshing the parent before it clears the node's own flag.
void Node::markWorldTransformDirty() const {
    // A node whose world transform is stale has stale descendants already; stop there.
    if (worldTransformDirty_) {
        return;
    }
    worldTransformDirty_ = true;
    for (Node* child : children_) {
        child->markWorldTransformDirty();
    }
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (localTransformDirty_) {
        constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
        float radians = rotation_ * DEGREES_TO_RADIANS;
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        AffineTransform t;
        // Clockwise on a y-up screen: x' = cos·x + sin·y, y' = −sin·x + cos·y, after scaling.
        t.a = cosine * scaleX_;
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
        // The translation is chosen so that the pivot lands on the position. With size 100 by 50,
        // anchor (0.5, 0.5), position (200, 100), no rotation and scale 1, the pivot is (50, 25)
        // and the translation (150, 75).
        Vec2 pivot(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
        t.tx = position_.x - (t.a * pivot.x + t.c * pivot.y);
        t.ty = position_.y - (t.b * pivot.x + t.d * pivot.y);
        localTransform_ = t;
        localTransformDirty_ = false;
    }
    return localTransform_;
}

const AffineTransform& Node::getNodeToWorldTransform() const {
    if (worldTransformDirty_) {
        // The parent's matrix is on the left: a point goes through the local transform first, then
        // through the parent's. The recursion climbs until it meets a fresh ancestor or the root.
        worldTransform_ = parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform()
                                  : getNodeToParentTransform();
        worldTransformDirty_ = false;
    }
    return worldTransform_;
}

// The inverse is not cached; for converting many points, keep the result instead of calling
// convertToNodeSpace() for each.
AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The upright box, in the parent's space, around the transformed content rectangle. Children
// reaching beyond the content size do not widen it.
Rect Node::getBoundingBox() const {
    const AffineTransform& t = getNodeToParentTransform();
    Vec2 corners[] = {t.apply(Vec2(0, 0)), t.apply(Vec2(contentSize_.width, 0)),
                      t.apply(Vec2(0, contentSize_.height)),
                      t.apply(Vec2(contentSize_.width, contentSize_.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Appearance -----------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

// Multiplies in the opacity of each ancestor that passes its colour on; the others are skipped
// without ending the climb. Integer division rounds down at each step: 200 under a parent at 128
// gives 25600 / 255 = 100.
std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n->passesColorOn_) {
            value = value * n->opacity_ / 255;
        }
    }
    return static_cast<std::uint8_t>(value);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

// Works per channel like getDisplayedOpacity(), and is likewise computed on each call, so
// setColor() has nothing to propagate.
Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n->passesColorOn_) {
            r = r * n->color_.r / 255;
            g = g * n->color_.g / 255;
            b = b * n->color_.b / 255;
        }
    }
    return Color3B{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

// Order ----------------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) {
        return;
    }
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    Node* parent = parent_;
    auto& siblings = parent->children_;
    // The node leaves the list before its z changes, since insertChild() does a binary search that
    // needs the remaining list sorted.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    localZOrder_ = z;
    parent->insertChild(this);
}

void Node::setGlobalZOrder(float z) {
    globalZOrder_ = z;
}

void Node::insertChild(Node* child) {
    child->orderOfArrival_ = ++nextArrival;
    // After every sibling of lower or equal z: equal z keeps the order of arrival.
    auto place = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                                  [](int z, const Node* sibling) { return z < sibling->localZOrder_; });
    // With siblings at z 0, 0 and 1, a new child at 0 goes to index 2, before the 1.
    children_.insert(place, child);
}

// Children -------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) {
        addChild(child, child->localZOrder_, child->tag_);
    }
}

void Node::addChild(Node* child, int z) {
    if (child) {
        addChild(child, z, child->tag_);
    }
}

// The other overloads end here, passing the child's present z or tag where none is given. A
// refused child is left unchanged, and the caller learns of it only through the log.
void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->isAncestorOf(this)) {
        logTagged(Log::Priority::WARN, "engine",
                  "addChild refused: no child, or the node itself or its ancestor");
        return;
    }
    if (child->parent_) {
        logTagged(Log::Priority::WARN, "engine", "addChild refused: the child has a parent already (tag %d)",
                  child->tag_);
        return;
    }
    // This reference belongs to the child list; detachChild() or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    child->localZOrder_ = z;
    insertChild(child);
    // Clearing the flag first keeps markWorldTransformDirty() from returning early at the child
    // itself, so the walk reaches its children too.
    child->worldTransformDirty_ = false;
    child->markWorldTransformDirty();
    if (running_) {
        child->onEnter();
        // A node added after the parent's transition has ended would otherwise miss this hook, as
        // the parent's own walk is over.
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

// A node counts as its own ancestor here. addChild() depends on that to refuse adding a node to
// itself, which would make the upward and downward walks endless.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// Looks at direct children only and returns the first match in z order, or null.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// A null child, or one that belongs to another parent, is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanup);
    }
}

// The hooks run while the child is still in the tree, so they can reach its parent. Without
// cleanup the child's timers and actions stay registered, paused by onExit(), and resume if it is
// added to a running node again.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The exit hooks may have removed the child already.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) {
        return;
    }
    children_.erase(found);
    child->parent_ = nullptr;
    // The cached world matrix still includes the former parent and has to be rebuilt without it.
    child->markWorldTransformDirty();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

// The parent drops its reference here, which may destroy this node; a caller that goes on using it
// must hold a reference of its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (auto& child : snapshot(children_)) {
        removeChild(child.get(), cleanup);
    }
}

// Life cycle -----------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked: a child that a hook adds is then entered by addChild(),
    // and the check on running_ below keeps it from being entered twice.
    running_ = true;
    transitionFinished_ = false;
    if (!userPaused_) {
        resumeTimersAndActions();
    }
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk so that children added from now on get this hook from addChild().
    transitionFinished_ = true;
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Pausing touches neither userPaused_ nor the registrations, so a later onEnter() can pick the
    // timers and actions up where this left them.
    pauseTimersAndActions();
    running_ = false;
    transitionFinished_ = false;
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Drops the actions and timers of the whole subtree, whether or not it is running. Event listeners
// are not touched here; the destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) {
            child->cleanup();
        }
    }
}

// Timers ---------------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // A node outside the running tree, or paused by the user, registers as paused; onEnter() or
    // resume() sets it going.
    scheduler().scheduleUpdate(this, priority, !running_ || userPaused_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The node stays alive while its own callback runs, even if the callback removes it.
    auto keepingAlive = [this, callback = std::move(callback)](float dt) {
        RefPtr<Node> self(this);
        callback(dt);
    };
    scheduler().schedule(keepingAlive, this, interval, repeat, delay, !running_ || userPaused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Actions --------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // Null is passed back without starting anything. An action given to a node that is not running
    // waits, paused, until the node is entered.
    if (action) {
        actionManager().addAction(action, this, !running_ || userPaused_);
    }
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The action alone identifies what to remove; this node is not consulted, unlike in the
    // lookups by tag.
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// Affects this node's timers and actions, not those of its children. The flag outlasts leaving and
// entering the tree, so onEnter() does not undo a pause.
void Node::pause() {
    userPaused_ = true;
    pauseTimersAndActions();
}

void Node::resume() {
    userPaused_ = false;
    // Outside the running tree clearing the flag is enough, because onEnter() does the resuming.
    if (running_) {
        resumeTimersAndActions();
    }
}

void Node::pauseTimersAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeTimersAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// Drawing --------------------------------------------------------------------------------------------

void Node::visit(DrawList& list) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) {
        return;
    }
    std::size_t i = 0;
    // Children are sorted by z, so those below zero come first and are drawn behind the node
    // itself. With z values -1, 0 and 2 the order is -1, the node, 0, 2; the index carries on into
    // the second loop.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(list);
    }
    draw(list);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(list);
    }
}

void Node::draw(DrawList&) {}

} // namespace mk
