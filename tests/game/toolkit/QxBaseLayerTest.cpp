/*
 * Checks how QxBaseLayer takes touches and how it places a background picture. The scene holds a
 * plain node with its own listener at z-order 0 and the layer under test at 1, so the layer is
 * asked first and behindHeard_ counts what gets past it. RecordingLayer notes each handler it
 * hears, and the tests read both records after a tap or a drag.
 */
#include "toolkit/QxBaseLayer.h"

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/events/Touch.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen that writes down what its touch handlers hear.
class RecordingLayer : public QxBaseLayer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }

    // The answer comes from the base class, so the tests see its decision to claim the touch and
    // not one made here.
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override {
        heard.push_back("began");
        return QxBaseLayer::onTouchBegan(touch, event);
    }
    void onTouchMoved(mk::Touch*, mk::Event*) override { heard.push_back("moved"); }
    void onTouchEnded(mk::Touch*, mk::Event*) override { heard.push_back("ended"); }

    std::vector<std::string> heard;
};

class QxBaseLayerTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        mk_test::GameTest::SetUp();
        scene_ = mk::Scene::create();
        // A listener behind the layer: it hears only what the layer lets through.
        mk::Node* behind = mk::Node::create();
        auto* listener = mk::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; the counter rises once per touch, at its start.
        listener->onTouchBegan = [this](mk::Touch*, mk::Event*) {
            ++behindHeard_;
            return true;
        };
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  behind);
        scene_->addChild(behind, 0);
        layer_ = RecordingLayer::create();
        scene_->addChild(layer_, 1);
        runScene(scene_);
    }

    mk::Scene* scene_ = nullptr;
    RecordingLayer* layer_ = nullptr;
    int behindHeard_ = 0;
};

TEST_F(QxBaseLayerTest, WithoutTouchEnabledTheLayerHearsNothing) {
    tap(100, 100);
    EXPECT_TRUE(layer_->heard.empty());
    EXPECT_EQ(behindHeard_, 1);
}

TEST_F(QxBaseLayerTest, TouchEnabledTakesAndSwallowsEveryTouch) {
    layer_->setTouchEnabled(true);
    drag(100, 100, 200, 200, 0.05);

    // A drag may produce several moves, so the test fixes the first two entries and the last one
    // but not the total.
    ASSERT_GE(layer_->heard.size(), 3u);
    EXPECT_EQ(layer_->heard.front(), "began");
    EXPECT_EQ(layer_->heard[1], "moved");
    EXPECT_EQ(layer_->heard.back(), "ended");
    EXPECT_EQ(behindHeard_, 0);
}

TEST_F(QxBaseLayerTest, TurningTouchOffLeavesTheListenerAndTurningItOnTwiceAddsNone) {
    layer_->setTouchEnabled(true);
    // A repeated call must not register a second listener, and the later call with false must not
    // remove the first. The tap is therefore still heard once and still swallowed.
    layer_->setTouchEnabled(true);
    layer_->setTouchEnabled(false);
    tap(100, 100);

    EXPECT_EQ(layer_->heard, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(behindHeard_, 0);
}

TEST_F(QxBaseLayerTest, BackPictureFromTheBottomOrHangingFromTheTop) {
    writeImage("bg_mimi_test.png", 640, 300);
    // With both flags false the picture is an image file standing 40 above the bottom edge. With
    // both true, as in the next call, it is a cached frame hanging 100 below the top.
    mk::Sprite* bottom = layer_->setBackLayer("bg_mimi_test.png", 7, -1, false, false, 40);
    mk::Sprite* top = layer_->setBackLayer("btn_WDMsgbox00101.png", 8, 2, true, true, 100);

    EXPECT_EQ(layer_->getChildByTag(7), bottom);
    EXPECT_EQ(bottom->getLocalZOrder(), -1);
    EXPECT_EQ(bottom->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_EQ(bottom->getPosition(), mk::Vec2(0, 40));
    EXPECT_EQ(bottom->getContentSize(), mk::Size(640, 300));

    EXPECT_EQ(layer_->getChildByTag(8), top);
    EXPECT_EQ(top->getLocalZOrder(), 2);
    EXPECT_EQ(top->getAnchorPoint(), mk::Vec2(0, 1));
    // The anchor is the top left corner, so on a screen 1136 high the upper edge lies at 1036 and
    // the picture reaches down from there.
    EXPECT_EQ(top->getPosition(), mk::Vec2(0, 1136 - 100));
    EXPECT_EQ(top->getSpriteFrame(),
              mk::SpriteFrameCache::getInstance().getSpriteFrameByName("btn_WDMsgbox00101.png"));
}

} // namespace
