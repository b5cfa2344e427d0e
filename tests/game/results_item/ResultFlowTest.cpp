#include "ResultsTest.h"

#include "app/TransScenes.h"

namespace {

using results_test::ResultsTest;

class ResultFlowTest : public ResultsTest {
protected:
    template <class T> static T* screen() {
        mk::Scene* running = mk::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() ? dynamic_cast<T*>(running->getChildren().front())
                                                          : nullptr;
    }
};

TEST_F(ResultFlowTest, AWonWeightEndsUpInTheGameFileOnDisk) {
    play(6, 1);
    gdm()->setTotalKusoAll(2000000);
    gdm()->setTotalKusoStage(6, 499999);
    runScene(mk::Scene::create());
    gts()->toSccessScene(SuccessLayer::MIMIKUSO, 0);
    runFrames(1);
    auto* result = screen<SuccessLayer>();
    ASSERT_NE(result, nullptr) << "the result is shown at once, without a fade";
    int weight = result->getKusoSize();
    ASSERT_GE(weight, 10);
    EXPECT_TRUE(result->isBig()) << "nothing was caught before";

    tapChild(result, SuccessLayer::TAG_OK);
    runSeconds(1.1);
    auto* list = screen<ListItemLayer>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(
        logContains("List表示init:累積量[" + std::to_string(2000000 + weight) + "]:新規アイテム[-1]"));
    ASSERT_TRUE(runUntilIdle(list));

    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getTotalKusoAll(), 2000000 + weight);
    EXPECT_EQ(disk->getTotalKusoStage(6), 499999 + weight);
    EXPECT_EQ(disk->getBestKuso(), weight);
    EXPECT_EQ(disk->getItemUnlock(6), 1) << "any weight passes the first threshold from 499,999 mg";
    EXPECT_TRUE(shows(list->getSlotSprites()[1], "flame_icon_no.png"));
}

} // namespace
