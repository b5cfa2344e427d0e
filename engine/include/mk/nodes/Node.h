#pragma once

#include "mk/base/AffineTransform.h"
#include "mk/base/Color.h"
#include "mk/base/Rect.h"
#include "mk/base/Ref.h"
#include "mk/base/Size.h"
#include "mk/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mk {

class Action;
class DrawList;

/// The element of the scene graph: a transform, a place among its siblings and a list of children.
///
/// A node owns its children (each one retained while it is a child) and borrows its parent.
/// Children are kept in drawing order: ascending local z, equal z in the order they arrived
/// (a child whose z changes counts as arriving anew).
class Node : public Ref {
public:
    /// What `schedule` takes as its repeat count to keep a timer running until unscheduled.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    /// A new, empty node (autoreleased).
    static Node* create();
    /// Second phase of creation; false makes `create()` give null.
    virtual bool init();
    ~Node() override;

    // Transform ---------------------------------------------------------------------------------

    /// Where the anchor point sits in the parent, in the parent's node space.
    void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// The point of the content box (0..1 on each axis) that sits at the position; the pivot of scale and
    /// rotation.
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }

    /// The size of the node's own content box in node space.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    /// Scale on both axes; a negative scale mirrors.
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    /// The X scale (the one scale of a uniformly scaled node).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Rotation in degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// From node space to the parent's node space.
    const AffineTransform& getNodeToParentTransform() const;
    /// From node space to world space (the scene's space: design units). Recomputed only after a change above
    /// or at this node.
    const AffineTransform& getNodeToWorldTransform() const;
    /// From world space to node space.
    AffineTransform getWorldToNodeTransform() const;
    /// A world point (design units) in this node's space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of this node's space in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The content box transformed into the parent's space, as the smallest enclosing rectangle.
    Rect getBoundingBox() const;

    // Appearance --------------------------------------------------------------------------------

    /// A hidden node draws nothing, nor do its children, and gets no touches.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    /// This node's own opacity, 0..255.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    /// The opacity drawn: this node's times every ancestor's (each as a fraction of 255), leaving out
    /// ancestors that keep their colour to themselves (colour layers).
    std::uint8_t getDisplayedOpacity() const;

    /// This node's own tint (white = untinted).
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    /// The tint drawn: this node's multiplied channel by channel with every ancestor's, leaving out
    /// ancestors that keep their colour to themselves.
    Color3B getDisplayedColor() const;

    // Order, tags, names ------------------------------------------------------------------------

    /// Drawing order among siblings; re-sorts the parent's children (the node arrives anew among equals).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    /// Drawing order across the whole scene: a node with a higher global z draws (and is touched) above all
    /// of lower.
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Children ----------------------------------------------------------------------------------

    /// Adds a child with its current local z and tag. A child that already has a parent is refused with a log
    /// line.
    void addChild(Node* child);
    /// Adds a child at local z `z`.
    void addChild(Node* child, int z);
    /// Adds a child at local z `z` with tag `tag`.
    virtual void addChild(Node* child, int z, int tag);
    /// The first child (in drawing order) with this tag, or null.
    Node* getChildByTag(int tag) const;
    template <class T> T* getChildByTag(int tag) const { return static_cast<T*>(getChildByTag(tag)); }
    /// The first child (in drawing order) with this name, or null.
    Node* getChildByName(const std::string& name) const;
    /// The children in drawing order (borrowed).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    /// The parent, or null for a root (a scene, or a node not yet added).
    Node* getParent() const { return parent_; }

    /// Removes a child; with `cleanup` its actions and timers (and its children's) stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with this tag, if any.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes this node from its parent, with cleanup.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    /// Removes every child, with cleanup.
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // Life cycle hooks (an override must call the base, which passes the call on to the children) --

    /// The node became part of the running scene. Its timers and actions start ticking.
    virtual void onEnter();
    /// The scene this node belongs to has finished its entry transition (or had none).
    virtual void onEnterTransitionDidFinish();
    /// The scene this node belongs to is about to leave through a transition.
    virtual void onExitTransitionDidStart();
    /// The node left the running scene. Its timers and actions are paused.
    virtual void onExit();
    /// Stops the actions and timers of this node and all below it.
    virtual void cleanup();
    /// Between onEnter and onExit.
    bool isRunning() const { return running_; }

    // Timers ------------------------------------------------------------------------------------

    /// Calls `update(dt)` once per frame from now on (priority 0).
    void scheduleUpdate();
    /// Calls `update(dt)` once per frame; lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// The per-frame callback; does nothing unless overridden.
    virtual void update(float dt);

    /// Calls `callback` every `interval` seconds (0: every frame) until unscheduled. The same key replaces
    /// the timer.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls `callback` first after `delay` seconds, then `repeat` more times every `interval` seconds.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Calls `callback` once after `delay` seconds; the timer then unschedules itself.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    /// Stops the timer with this key (safe inside its own callback).
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Stops every timer and the per-frame update of this node.
    void unscheduleAllCallbacks();

    // Actions -----------------------------------------------------------------------------------

    /// Starts `action` on this node and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// The number of actions running (or waiting while paused) on this node.
    std::size_t getNumberOfRunningActions() const;

    /// Holds the timers and actions of this node (not of its children).
    void pause();
    /// Lets the timers and actions of this node run again.
    void resume();

    // Drawing -----------------------------------------------------------------------------------

    /// Adds this node and its visible children to `list` in drawing order (negative z, self, the rest).
    virtual void visit(DrawList& list);
    /// Adds this node's own quads; a plain node has none.
    virtual void draw(DrawList& list);

protected:
    Node();
    /// Stops this node's own colour and opacity from reaching its children (a colour layer's fill is
    /// what it draws, not a tint for what it holds).
    void keepColorToSelf() { passesColorOn_ = false; }

private:
    /// Whether `node` is this node or lies below it.
    bool isAncestorOf(const Node* node) const;
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();
    void markWorldTransformDirty() const;
    void pauseTimersAndActions();
    void resumeTimersAndActions();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool passesColorOn_ = true;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool userPaused_ = false;

    mutable AffineTransform localTransform_;
    mutable AffineTransform worldTransform_;
    mutable bool localTransformDirty_ = true;
    mutable bool worldTransformDirty_ = true;
};

/// Node lifetime and ownership, in short:
///
///     auto* layer = Layer::create();          // autoreleased: freed after the frame unless kept
///     auto* sprite = Sprite::create("a.png");
///     layer->addChild(sprite, 2, 10);         // the layer now owns the sprite
///     layer->getChildByTag<Sprite>(10)->setFlippedX(true);
///     sprite->removeFromParent();             // stops its actions and timers, drops it
///
/// Transforms: a node's point p lands in its parent at
/// position + R(rotation) · S(scale) · (p − anchor × contentSize), R turning clockwise.

} // namespace mk
