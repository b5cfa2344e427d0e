/*
 * Checks how a node's position, anchor, size, rotation and scale become a transform to its parent
 * and to the world, and how opacity and colour multiply down the tree. The cases build small
 * trees, mostly with makeNode, read points through the conversion calls and compare them with
 * hand-worked values. Angles count clockwise with y pointing up, and rotation and scale act about
 * the anchor. Nodes are held by reference counts, so one that moves between parents is retained
 * across the gap.
 */
#include "mk/nodes/Node.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class NodeTransformTest : public mk_test::HeadlessTest {};

// The margin of 0.001 takes up float rounding from the rotations; the text names the failing case
// when many share one call.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

Node* makeNode(Vec2 position, Vec2 anchor, Size size, float rotation, float scaleX, float scaleY) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setContentSize(size);
    node->setRotation(rotation);
    node->setScale(scaleX, scaleY);
    return node;
}

TEST_F(NodeTransformTest, AnchorRotationAndScalePlaceCornersInTheParent) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float rotation, scaleX, scaleY;
        Vec2 local, expectedInParent;
    };
    // Node at (100, 100) of size 20 x 10.
    const Case cases[] = {
        {"plain, anchor lower left", {0, 0}, 0, 1, 1, {20, 10}, {120, 110}},
        {"centre anchor", {0.5f, 0.5f}, 0, 1, 1, {0, 0}, {90, 95}},
        {"90 degrees turns clockwise", {0.5f, 0.5f}, 90, 1, 1, {20, 10}, {105, 90}},
        {"scale about the anchor", {0.5f, 0.5f}, 0, 2, 3, {20, 10}, {120, 115}},
        {"negative x scale mirrors", {0.5f, 0.5f}, 0, -1, 1, {0, 0}, {110, 95}},
        {"-90 degrees turns counter-clockwise", {0, 0}, -90, 1, 1, {20, 0}, {100, 120}},
    };
    for (const Case& c : cases) {
        // The anchor times the size is the fixed point, (10, 5) for a centre anchor. It is
        // subtracted first, then scale, rotation and position follow: in the 90 degree case (20,
        // 10) becomes (10, 5), turns to (5, -10) and lands on (105, 90).
        Node* node = makeNode({100, 100}, c.anchor, {20, 10}, c.rotation, c.scaleX, c.scaleY);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent, c.what);
    }
}

TEST_F(NodeTransformTest, NestedNodesConvertBothWays) {
    Node* root = makeNode({100, 200}, {0.5f, 0.5f}, {100, 50}, 30, 2, 0.5f);
    Node* middle = makeNode({10, 20}, {0.2f, 0.8f}, {40, 40}, -45, 1.5f, -1);
    Node* leaf = makeNode({-5, 7}, {1, 0}, {8, 3}, 200, 0.25f, 4);
    root->addChild(middle);
    middle->addChild(leaf);
    // No scale in the chain is zero, so it can be inverted; the negative y scale of middle makes
    // it a mirrored one. Points need not lie in the leaf's 8 x 3 content, as (100, 50) shows.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, -4), Vec2(100, 50), Vec2(-20, 13.5f)}) {
        expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p, "leaf round trip");
        expectNear(middle->convertToWorldSpace(leaf->getNodeToParentTransform().apply(p)),
                   leaf->convertToWorldSpace(p), "world of a leaf point through its parent");
    }
}

TEST_F(NodeTransformTest, ParentScaleAndRotationCarryToChildren) {
    // With an empty size the anchor has no effect, so only position, rotation and scale act here.
    Node* parent = makeNode({100, 0}, {0, 0}, {0, 0}, 90, 2, 2);
    Node* child = makeNode({10, 0}, {0, 0}, {0, 0}, 0, 1, 1);
    parent->addChild(child);
    // (10, 0) doubled is (20, 0), turned clockwise a quarter is (0, -20), then moved by (100, 0).
    expectNear(child->convertToWorldSpace(Vec2()), {100, -20}, "child origin");
    expectNear(child->convertToNodeSpace(Vec2(100, -20)), {0, 0}, "back to the child");
}

TEST_F(NodeTransformTest, WorldTransformFollowsChangesAboveAfterItWasRead) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    leaf->setPosition(1, 1);
    // This read has to come before the changes: a world transform kept from it and not renewed
    // would still give (1, 1) below.
    expectNear(leaf->convertToWorldSpace(Vec2()), {1, 1}, "before");

    top->setPosition(100, 0);
    expectNear(leaf->convertToWorldSpace(Vec2()), {101, 1}, "grandparent moved");
    // The scale acts on the leaf's offset inside middle but not on the position of top: (1, 1)
    // doubled plus (100, 0) is (102, 2).
    middle->setScale(2);
    expectNear(leaf->convertToWorldSpace(Vec2()), {102, 2}, "parent scaled");
    top->setPosition(0, 0);
    middle->setRotation(180);
    expectNear(leaf->convertToWorldSpace(Vec2()), {-2, -2}, "both changed, read once");

    // Moving the leaf to another parent takes the new parent's transform.
    Node* other = Node::create();
    other->setPosition(50, 50);
    // This reference covers the time between the two parents; it is given back once the new parent
    // holds the leaf.
    leaf->retain();
    leaf->removeFromParent();
    expectNear(leaf->convertToWorldSpace(Vec2()), {1, 1}, "without a parent");
    other->addChild(leaf);
    leaf->release();
    expectNear(leaf->convertToWorldSpace(Vec2()), {51, 51}, "under the new parent");
}

TEST_F(NodeTransformTest, BoundingBoxEnclosesTheTurnedContentInParentSpace) {
    // A clockwise quarter turn takes (x, y) to (y, -x), so the 100 x 50 content spans x 0 to 50
    // and y -100 to 0.
    Node* node = makeNode({0, 0}, {0, 0}, {100, 50}, 90, 1, 1);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-3);
    EXPECT_NEAR(box.getMinY(), -100, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);

    // The width is 20 times 2, spread around x = 10, so it runs from -10 to 30. A negative scale
    // mirrors the content, but the box keeps a positive width.
    Node* mirrored = makeNode({10, 10}, {0.5f, 0.5f}, {20, 20}, 0, -2, 1);
    EXPECT_EQ(mirrored->getBoundingBox(), Rect(-10, 0, 40, 20));
}

TEST_F(NodeTransformTest, OpacityAndColourCascadeToChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    // 128 * 128 / 255 is 64.25, shown as 64; a third 128 gives 64 * 128 / 255, about 32. The
    // displayed value is apart from a node's own, which stays 255 for the grandchild until it is
    // set.
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getOpacity(), 255);
    grandchild->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 32);

    // Channels multiply as opacity does: red 255 * 128 / 255 is 128, green stays 0, and blue 128 *
    // 255 / 255 is 128.
    parent->setColor(Color3B{255, 0, 128});
    child->setColor(Color3B{128, 255, 255});
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{128, 0, 128}));
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
}

} // namespace
