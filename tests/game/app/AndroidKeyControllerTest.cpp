/*
 * Drives the back-key handler inside a running scene and checks the quit question it opens among
 * its own children. The tests press the key with backKey(), find the open boxes by scanning the
 * controller's child list, and answer by tapping where a button is on screen, so an answer passes
 * through the touch dispatch like a player's. The outcome is read from the director, the save data
 * loaded again, and the child order of the scene.
 */
#include "app/AndroidKeyController.h"

#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Layer.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"
#include "toolkit/QxMsgbox.h"

namespace {

class AndroidKeyControllerTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mk::Scene* scene = mk::Scene::create();
        controller_ = AndroidKeyController::create();
        scene->addChild(controller_);
        runScene(scene);
    }

    // Boxes come in the order of the controller's child list, so the tests take front() as the
    // first question asked and back() as the one on top.
    std::vector<QxMsgbox*> boxes() const {
        std::vector<QxMsgbox*> found;
        for (mk::Node* child : controller_->getChildren()) {
            if (auto* box = dynamic_cast<QxMsgbox*>(child)) {
                found.push_back(box);
            }
        }
        return found;
    }

    /// Taps the box's button `number` (from 1) where it is on screen.
    void tapButton(QxMsgbox* box, int number) {
        // Buttons are tagged by index from 0: number 1 is tag 0, "いいえ", and number 2 is tag 1,
        // "はい".
        mk::Node* button = box->getPopup()->getChildByTag(number - 1);
        ASSERT_NE(button, nullptr);
        // A node's position is given in its parent's space, so the parent has to do the
        // conversion.
        mk::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        tap(at.x, at.y);
    }

    AndroidKeyController* controller_ = nullptr;
};

} // namespace

TEST_F(AndroidKeyControllerTest, TheBackKeyAsksWhetherToQuit) {
    EXPECT_TRUE(logContains("Androidのkeypad有効化"));
    EXPECT_TRUE(boxes().empty());
    backKey();
    ASSERT_EQ(boxes().size(), 1u);
    QxMsgbox* box = boxes().front();
    EXPECT_EQ(box->getType(), QxMsgbox::Type::NO_YES);
    auto* text = box->getPopup()->getChildByTag<mk::Label>(QxMsgbox::TAG_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "「アプリ」を終了しますか？");
    EXPECT_EQ(box->getPopup()->getChildByTag(QxMsgbox::TAG_TITLE), nullptr) << "no title";
    EXPECT_EQ(box->getButtonLabels(), (std::vector<std::string>{"いいえ", "はい"}));
}

TEST_F(AndroidKeyControllerTest, NoClosesTheQuestionAndLeavesTheScreenAsItWas) {
    backKey();
    runSeconds(0.5);
    tapButton(boxes().front(), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(mk::Director::getInstance()->isEndRequested());
    // The controller's parent is the scene started in SetUp, so equality here means no other scene
    // took over.
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), controller_->getParent());
}

TEST_F(AndroidKeyControllerTest, YesWritesWhatChangedAndEndsTheApp) {
    gdm()->setBGMMute(true);
    gdm()->setMimiPain(40);
    backKey();
    runSeconds(0.5);
    tapButton(boxes().front(), 2);
    EXPECT_TRUE(mk::Director::getInstance()->isEndRequested());
    GameDM* disk = reloadDB();
    EXPECT_TRUE(disk->isBGMMute());
    EXPECT_EQ(disk->getMimiPain(), 40);
}

TEST_F(AndroidKeyControllerTest, ASecondPressAsksAgainOnTop) {
    backKey();
    backKey();
    ASSERT_EQ(boxes().size(), 2u);
    runSeconds(0.5);
    tapButton(boxes().back(), 1);
    EXPECT_EQ(boxes().size(), 1u) << "the top question closed, the first is still open";
    tapButton(boxes().front(), 2);
    EXPECT_TRUE(mk::Director::getInstance()->isEndRequested());
}

TEST_F(AndroidKeyControllerTest, TheQuestionOpensOverAPopupOpenedAfterTheController) {
    // A tutorial that swallows every touch, at the controller's order but opened later.
    mk::Layer* tutorial = mk::Layer::create();
    auto* swallow = mk::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](mk::Touch*, mk::Event*) { return true; };
    // Scene graph priority ties the listener to where the tutorial is drawn. Having claimed a
    // touch by returning true, it swallows it, so nothing drawn beneath the tutorial would hear
    // it.
    mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                              tutorial);
    // Both nodes get order 170 and the tutorial is added later, so it starts out above the
    // controller. The question is reachable only if the key press brings the controller to the
    // front.
    controller_->setLocalZOrder(170);
    controller_->getParent()->addChild(tutorial, 170);

    backKey();
    runSeconds(0.5);
    const auto& order = controller_->getParent()->getChildren();
    EXPECT_EQ(order.back(), controller_) << "drawn last, over the tutorial";
    tapButton(boxes().front(), 1);
    EXPECT_TRUE(boxes().empty()) << "the answer reached the question, not the tutorial";
    EXPECT_EQ(tutorial->getParent(), controller_->getParent());
}

TEST_F(AndroidKeyControllerTest, OtherScreensControllersOnlyListenWhileTheirScreenRuns) {
    AndroidKeyController* offScreen = AndroidKeyController::create();
    // No parent holds this controller, so the test keeps its own reference until the release at
    // the end.
    offScreen->retain();
    backKey();
    EXPECT_EQ(offScreen->getChildrenCount(), 0u);
    EXPECT_EQ(boxes().size(), 1u);
    offScreen->release();
}
