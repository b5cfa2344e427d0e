/*
 * Drives ListView and ScrollView with simulated touches and elapsed time, then checks where their
 * content ends up. The main fixture puts a horizontal list in a running scene. Buttons in its
 * cells write to the journal while the list's own selection events go to a separate vector, so a
 * test can compare what each side saw. Scrolling is read from the inner container's position,
 * which horizontally runs from 0 at the start down to view width minus content width at the end.
 * The later fixtures cover a vertical list that is in no scene and a plain scroll view.
 */
#include "mk/ui/ListView.h"
#include "WidgetTestBase.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/nodes/Sprite.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

using Journal = std::vector<std::string>;

/// The stage train: a horizontal list of 640 × 421 at (0, 100) holding 16 cells of 250 × 421, cells
/// 1 to 14 with a button at the cell's centre.
class ListViewTest : public WidgetTest {
protected:
    void SetUp() override {
        // Must come first: it creates the scene the list is added to and writes the images the
        // buttons load.
        WidgetTest::SetUp();
        list = ListView::create();
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setBounceEnabled(false);
        list->setContentSize(Size(640, 421));
        list->setPosition(0, 100);
        list->addEventListener([this](Ref*, ListView::EventType type) {
            if (type == ListView::EventType::ON_SELECTED_ITEM_END) {
                selections.push_back(list->getCurSelectedIndex());
            }
        });
        for (int i = 0; i < 16; ++i) {
            Node* cell = Node::create();
            cell->setContentSize(Size(250, 421));
            // Tags run from 30 to 45, so a tag cannot be mistaken for an index when the order is
            // checked.
            cell->setTag(i + 30);
            if (i >= 1 && i <= 14) {
                button("cell" + std::to_string(i), cell, 125, 210);
            }
            list->pushBackCustomItem(cell);
        }
        scene->addChild(list);
    }

    /// Where the centre of cell i's button is on screen now.
    Vec2 buttonOf(int i) const { return list->getItem(i)->convertToWorldSpace(Vec2(125, 210)); }

    ListView* list = nullptr;
    std::vector<ssize_t> selections;
};

TEST_F(ListViewTest, ItemsInOrderAndTheContainerFollowsThem) {
    EXPECT_EQ(list->getItems().size(), 16u);
    // 16 cells × 250 = 4000 wide.
    EXPECT_EQ(list->getInnerContainerSize(), Size(4000, 421));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(list->getItem(i)->getTag(), i + 30);
        EXPECT_EQ(list->getItem(i)->convertToWorldSpace(Vec2()), Vec2(250.0f * i, 100)) << i;
    }
    EXPECT_EQ(list->getItem(16), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);

    list->setItemsMargin(10);
    // The margin lies only between items: 15 gaps × 10 add 150 to 4000. Cell 2 has two gaps before
    // it, hence 2 × 250 + 2 × 10 = 520 below.
    EXPECT_EQ(list->getInnerContainerSize(), Size(4150, 421));
    EXPECT_EQ(list->getItem(2)->convertToWorldSpace(Vec2()), Vec2(520, 100));

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // With no items left the container falls back to the size of the view, not to zero.
    EXPECT_EQ(list->getInnerContainerSize(), Size(640, 421));
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, ScrollToPercentReachesItsEndPointsWhenTheTimeIsUp) {
    const float range = 4000 - 640;
    struct Step {
        float percent;
        double seconds;
    };
    // Each step starts where the previous one stopped, so both directions are covered. With a
    // range of 3360 the targets are -3360, -1680, 0 and, for 53.75 %, -1806.
    for (Step step : {Step{100, 0.5}, Step{50, 1.0}, Step{0, 0.3}, Step{53.75f, 1.5}}) {
        float before = list->getInnerContainer()->getPositionX();
        float target = -range * step.percent / 100;
        list->scrollToPercentHorizontal(step.percent, float(step.seconds), true);
        runSeconds(step.seconds / 2);
        float halfway = list->getInnerContainer()->getPositionX();
        // Under way, and past the linear halfway point: it slows down towards the end.
        EXPECT_GT(std::fabs(halfway - before), std::fabs(target - before) / 2) << step.percent;
        // Rules out a jump straight to the target, which would also pass the check above.
        EXPECT_GT(std::fabs(halfway - target), 1.0f) << step.percent;
        runSeconds(step.seconds / 2);
        EXPECT_FALSE(list->isAutoScrolling());
        EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), step.percent);
        EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), target);
        runFrames(5);
        EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), target) << "stays at the end";
    }
}

TEST_F(ListViewTest, JumpsAndOutOfRangePercentagesAreClamped) {
    list->jumpToPercentHorizontal(100);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -3360);
    list->jumpToPercentHorizontal(250);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100);
    // Clamping holds for animated scrolling as well: -20 % ends at 0 %, not at a positive
    // position.
    list->scrollToPercentHorizontal(-20, 0.2f, false);
    runSeconds(0.2);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
}

TEST_F(ListViewTest, TapOnAnItemsButtonSelectsIt) {
    Vec2 p = buttonOf(2);
    tap(p.x, p.y);
    EXPECT_EQ(selections, (std::vector<ssize_t>{2}));
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(journal, (Journal{"cell2:BEGAN", "cell2:ENDED"}));

    list->jumpToPercentHorizontal(100); // cells 12 to 15 in view
    // The position has to be worked out again after the jump. Cell 13 starts at 3250 in the
    // container, so its button's centre is now at 3250 + 125 - 3360 = 15, just inside the view.
    p = buttonOf(13);
    ASSERT_GT(p.x, 0);
    ASSERT_LT(p.x, 640);
    tap(p.x, p.y);
    EXPECT_EQ(selections, (std::vector<ssize_t>{2, 13}));
}

TEST_F(ListViewTest, TapOffTheButtonsSelectsNothing) {
    tap(125, 200); // cell 0 has no button
    Vec2 p = buttonOf(1);
    // The button is 50 high and centred at y 310, so it ends at 335. The tap at 410 is above it
    // but still within the cell, which reaches 521.
    tap(p.x, p.y + 100); // cell 1, above its button
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(ListViewTest, DragFromAButtonScrollsAndSelectsNothing) {
    Vec2 p = buttonOf(2);
    // From x 625 to 425. The button gets the touch first and loses it once the list recognises a
    // drag, so its last event is CANCELED and no selection follows.
    drag(p.x, p.y, p.x - 200, p.y, 0.5);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(journal.front(), "cell2:BEGAN");
    EXPECT_EQ(journal.back(), "cell2:CANCELED");
    // The content followed the finger (less the slack before the drag was recognised).
    float moved = -list->getInnerContainer()->getPositionX();
    EXPECT_GT(moved, 200 - 2 * ScrollView::DRAG_THRESHOLD);
    EXPECT_LE(moved, 200);
    // The cast relies on the button being the only child that SetUp gives cells 1 to 14.
    EXPECT_FALSE(static_cast<Button*>(list->getItem(2)->getChildren().at(0))->isPressed());
}

TEST_F(ListViewTest, SmallWobbleIsStillATap) {
    Vec2 p = buttonOf(1);
    post(TouchPhase::BEGAN, p.x, p.y);
    // Half the threshold is too little to count as a drag, so the button keeps the touch and the
    // content does not move.
    post(TouchPhase::MOVED, p.x - ScrollView::DRAG_THRESHOLD / 2, p.y);
    post(TouchPhase::ENDED, p.x - ScrollView::DRAG_THRESHOLD / 2, p.y);
    runFrames(1);
    EXPECT_EQ(selections, (std::vector<ssize_t>{1}));
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
}

TEST_F(ListViewTest, WithoutBounceADragStopsAtTheEnds) {
    // Starts at x 300, left of cell 1's button (325 to 425), so the touch begins on the cell
    // itself. Following the finger would put the container at +300.
    drag(300, 300, 600, 300, 0.3); // towards before the start
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
    list->jumpToPercentHorizontal(100);
    drag(600, 300, 100, 300, 0.3);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -3360);
}

TEST_F(ListViewTest, WithBounceADragPastTheEndSpringsBack) {
    list->setBounceEnabled(true);
    post(TouchPhase::BEGAN, 300, 300);
    post(TouchPhase::MOVED, 400, 300);
    post(TouchPhase::MOVED, 500, 300);
    runFrames(1);
    // While the finger is down the content may sit past its start; only after the release does it
    // return to 0.
    EXPECT_GT(list->getInnerContainer()->getPositionX(), 0);
    post(TouchPhase::ENDED, 500, 300);
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0);
}

TEST_F(ListViewTest, ItemsAreClippedToTheViewAndTouchesOutsideItMissThem) {
    list->setContentSize(Size(300, 421)); // cell 1 (x 250..500) sticks out at the right
    listenBehind();
    DrawList drawn;
    Director::getInstance()->buildDrawList(drawn);
    // Without this an empty draw list would let the loop below pass without checking anything.
    ASSERT_FALSE(drawn.getQuads().empty());
    for (const DrawQuad& quad : drawn.getQuads()) {
        EXPECT_TRUE(quad.clipped);
        EXPECT_EQ(quad.clip, Rect(0, 100, 300, 421));
    }
    // Cell 1's button spans x 325..425 on screen: wholly outside the view.
    tap(375, 310);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(journal, (Journal{"back:BEGAN", "back:ENDED"}));

    // The same tap now hits, which shows that the narrower view alone made it miss before.
    list->setContentSize(Size(640, 421));
    tap(375, 310);
    EXPECT_EQ(selections, (std::vector<ssize_t>{1}));
}

class VerticalListTest : public mk_test::HeadlessTest {};

TEST_F(VerticalListTest, RunsFromTheTopAndScrollsToTheBottom) {
    ListView* list = ListView::create();
    // No direction is set, so this also relies on vertical being the default.
    list->setContentSize(Size(570, 650));
    for (int i = 0; i < 30; ++i) {
        Node* row = Node::create();
        row->setContentSize(Size(570, 40));
        list->pushBackCustomItem(row);
    }
    // 30 rows × 40 = 1200, which is 550 more than the view's height. As y points up, the container
    // goes from -550 at 0 % to 0 at 100 %.
    EXPECT_EQ(list->getInnerContainerSize(), Size(570, 1200));
    // 0 %: the first row's top at the top of the view.
    EXPECT_FLOAT_EQ(list->convertToNodeSpace(list->getItem(0)->convertToWorldSpace(Vec2(0, 40))).y, 650);
    list->jumpToPercentVertical(100);
    // At 100 % the last row's bottom edge rests on the bottom of the view.
    EXPECT_FLOAT_EQ(list->convertToNodeSpace(list->getItem(29)->convertToWorldSpace(Vec2())).y, 0);
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 50);
}

} // namespace

namespace {

class ScrollViewTest : public WidgetTest {};

TEST_F(ScrollViewTest, ContainerIsNeverSmallerThanTheView) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    // Smaller than the view in both directions, so both are raised. That leaves a scroll range of
    // zero, for which the percentage must read 0 even after scrolling to 100.
    view->setInnerContainerSize(Size(100, 100));
    scene->addChild(view);
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 400));
    view->scrollToPercentVertical(100, 0.2f, false);
    runSeconds(0.2);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0) << "nothing to scroll";
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2());
}

TEST_F(ScrollViewTest, DraggingTheViewItselfScrollsItsContent) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    view->setPosition(100, 100);
    view->setInnerContainerSize(Size(300, 1400));
    scene->addChild(view);
    // 400 - 1400 = -1000: the container hangs below the view until it is scrolled.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -1000) << "the top shows first";
    drag(250, 200, 250, 450, 0.4); // finger up: content up, towards the bottom
    float moved = view->getInnerContainer()->getPositionY() + 1000;
    EXPECT_GT(moved, 250 - 2 * ScrollView::DRAG_THRESHOLD);
    EXPECT_LE(moved, 250);
    // The range is 1000, so moved / 1000 × 100 is moved / 10.
    EXPECT_NEAR(view->getScrolledPercentVertical(), moved / 10, 1e-3);
    // The view's top edge is at y 500. The finger starts at 600 and ends inside at 300, so it is
    // the starting point that decides.
    drag(250, 600, 250, 300, 0.2); // begins outside the view: nothing moves
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY() + 1000, moved);
}

} // namespace
