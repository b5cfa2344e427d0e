/*
 * Drives the rewards screen with simulated taps, custom events and recorded audio, then reads back
 * its nodes, sounds and log lines. Clear values go into the shared game store before a page is
 * initialised, and the page derives its locked and open rewards from them. Some tests build a page
 * on its own to try many values, while others enter the whole screen to follow paging, the
 * pictures with their voice, and leaving. A reward tap travels as a "ce_RewardShow" event carrying
 * page and reward, which the screen answers by showing pictures and swapping the music for a
 * voice.
 */
#include "results/RewardLayer.h"

#include "CollectionsTest.h"
#include "mk/events/EventCustom.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Layer.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "results/RewardPage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RewardLayerTest : public collections_test::CollectionsTest {
protected:
    void SetUp() override {
        CollectionsTest::SetUp();
        // Pages made on their own need the sheet the screen loads for them.
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_reward.plist");
    }

    RewardLayer* enterRewards() { return enter(RewardLayer::create()); }

    // Null for a page that has not been visited yet, because the screen builds a page on its first
    // showing. Check the result before using it on a page the test has not paged to.
    static RewardPage* page(RewardLayer* layer, int p) {
        return layer->getChildByTag<RewardPage>(RewardLayer::pageTag(p));
    }
    // Anything other than 1 is taken as reward 2. Both buttons exist on a page whether locked or
    // not, so callers use the result directly.
    static mk::Button* rewardButton(RewardPage* page, int reward) {
        return page->getChildByTag<mk::Button>(reward == 1 ? RewardPage::TAG_REWARD1
                                                           : RewardPage::TAG_REWARD2);
    }
    // The lock is a child of the button, not of the page, and null here means the reward is open.
    static mk::Node* lockOf(RewardPage* page, int reward) {
        return rewardButton(page, reward)
            ->getChildByTag(reward == 1 ? RewardPage::TAG_LOCK1 : RewardPage::TAG_LOCK2);
    }
    // A missing lock or label gives a marker text instead of a null access, so a wrong state fails
    // as a readable string comparison.
    static std::string lockText(RewardPage* page, int reward) {
        mk::Node* lock = lockOf(page, reward);
        auto* label = lock ? lock->getChildByTag<mk::Label>(RewardPage::TAG_LOCK_LABEL) : nullptr;
        return label ? label->getString() : std::string("<no lock>");
    }
    static mk::Button* button(RewardLayer* layer, int tag) { return layer->getChildByTag<mk::Button>(tag); }

    // Entry 0 belongs to stage 1, and the list must hold at least seven values because the index
    // is not checked.
    void setAllClears(std::vector<int> values) {
        for (int stage = 1; stage <= 7; ++stage) {
            gdm()->setStageClear(stage, values[std::size_t(stage - 1)]);
        }
    }

    // Counts by playing id rather than by file, so a stop of the music is not mistaken for a stop
    // of the voice.
    std::size_t stopsOf(int id) {
        return std::size_t(std::count_if(audio().calls().begin(), audio().calls().end(),
                                         [id](const auto& c) { return c.op == "stop" && c.id == id; }));
    }
    // Finds the latest play whose path ends in the given name, so the folder does not matter. Null
    // if there was none.
    const mk::SimulatedAudioBackend::Call* lastPlayOf(const std::string& file) {
        const mk::SimulatedAudioBackend::Call* found = nullptr;
        for (const auto& c : audio().calls()) {
            // The length test must come first: the subtraction is unsigned and would wrap for a
            // shorter path. With the 20 characters of "voice_reward0101.mp3", a 22-character path
            // is compared from position 2.
            if (c.op == "play" && c.file.size() >= file.size() &&
                c.file.compare(c.file.size() - file.size(), file.size(), file) == 0) {
                // No break here, so a later play of the same file replaces an earlier one.
                found = &c;
            }
        }
        return found;
    }
};

} // namespace

// Entering builds page 1 and leaves page 2 unbuilt, which is why the second lookup has to be null
// and not merely hidden.
TEST_F(RewardLayerTest, OpensOnPageOneWithItsButtonsAndTheTitleMusic) {
    RewardLayer* layer = enterRewards();
    struct Place {
        int tag;
        float x, y;
    };
    for (const Place& p : {Place{RewardLayer::TAG_BACK, 320, 92}, Place{RewardLayer::TAG_LEFT, 93, 625},
                           Place{RewardLayer::TAG_RIGHT, 541, 625}}) {
        mk::Button* b = button(layer, p.tag);
        ASSERT_NE(b, nullptr) << p.tag;
        EXPECT_EQ(b->getPosition(), mk::Vec2(p.x, p.y));
        EXPECT_EQ(b->getLocalZOrder(), 50);
        EXPECT_TRUE(b->isEnabled());
    }
    RewardPage* first = page(layer, 1);
    ASSERT_NE(first, nullptr);
    // Below the 50 of the screen's own buttons, so Back and the arrows stay on top of the page.
    EXPECT_EQ(first->getLocalZOrder(), 10);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(page(layer, 2), nullptr);
    EXPECT_EQ(layer->getPageNo(), 1);

    EXPECT_TRUE(showsFrame(first->getChildByTag(RewardPage::TAG_ICON), "btn_stage0101.png"));
    EXPECT_EQ(first->getChildByTag(RewardPage::TAG_ICON)->getPosition(), mk::Vec2(100, 840));
    EXPECT_FLOAT_EQ(first->getChildByTag(RewardPage::TAG_ICON)->getScale(), 0.9f);
    mk::Node* frame = first->getChildByTag(RewardPage::TAG_TITLE_FRAME);
    EXPECT_TRUE(showsFrame(frame, "flame_reward_title.png"));
    EXPECT_EQ(frame->getPosition(), mk::Vec2(415, 840));
    // The label hangs under the title frame, so it takes two lookups to reach it from the page.
    auto* title = frame->getChildByTag<mk::Label>(RewardPage::TAG_TITLE_LABEL);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "こむぎからの\nごほうび");
    EXPECT_EQ(title->getFontSize(), 60);
    // The outer parentheses are needed: the preprocessor does not group by braces and would split
    // the macro's arguments at these commas.
    EXPECT_EQ(title->getTextColor(), (mk::Color4B{217, 112, 171, 255}));
    EXPECT_EQ(rewardButton(first, 1)->getPosition(), mk::Vec2(320, 464));
    EXPECT_EQ(rewardButton(first, 2)->getPosition(), mk::Vec2(320, 256));

    // Comparing the whole list also proves that nothing besides the title music plays on entry.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"bgm_title.mp3"});
    EXPECT_TRUE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_reward.plist"));
}

// The clear value works as two flags: 1 opens reward 1, 2 opens reward 2, and 3 opens both. With
// 2, reward 1 keeps its lock although the number is higher than 1.
TEST_F(RewardLayerTest, LocksFollowTheMembersClearValue) {
    struct Case {
        int clear;
        bool reward1, reward2;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        // Stored before the new page is initialised, so that the page picks up this case's value.
        gdm()->setStageClear(2, c.clear);
        RewardPage* p = RewardPage::create();
        ASSERT_TRUE(p->init(2));
        EXPECT_EQ(rewardButton(p, 1)->isEnabled(), c.reward1);
        EXPECT_EQ(rewardButton(p, 2)->isEnabled(), c.reward2);
        // The enabled flag and the lock node have to agree: a closed button carries a lock, an
        // open one has none.
        EXPECT_EQ(lockOf(p, 1) != nullptr, !c.reward1);
        EXPECT_EQ(lockOf(p, 2) != nullptr, !c.reward2);
        if (!c.reward1) {
            EXPECT_EQ(lockText(p, 1), "ほしみの\nスーパー耳くそを\n全部集めたら解放");
            EXPECT_TRUE(showsFrame(lockOf(p, 1), "lock_reward01.png"));
        }
        if (!c.reward2) {
            EXPECT_EQ(lockText(p, 2), "ほしみ(ラブラブ)の\nスーパー耳くそを\n全部集めたら解放");
            auto* label = lockOf(p, 2)->getChildByTag<mk::Label>(RewardPage::TAG_LOCK_LABEL);
            EXPECT_EQ(label->getFontSize(), 40);
            EXPECT_EQ(label->getTextColor(), (mk::Color4B{25, 46, 32, 255}));
            // Centred on the button, so the lock covers it.
            EXPECT_EQ(centreOf(lockOf(p, 2)), centreOf(rewardButton(p, 2)));
        }
        // Enabling the page again never opens a locked reward.
        p->setMenuEnabled(false);
        // Expected for an open reward too, since switching the page off overrides the clear value.
        EXPECT_FALSE(rewardButton(p, 1)->isEnabled());
        p->setMenuEnabled(true);
        // Switching on has to go back to the clear value. With 1, reward 1 returns and reward 2
        // stays shut, which would fail if both buttons were simply enabled.
        EXPECT_EQ(rewardButton(p, 1)->isEnabled(), c.reward1);
        EXPECT_EQ(rewardButton(p, 2)->isEnabled(), c.reward2);
    }
}

// 7 is binary 111, so testing the two flags alone would open both rewards. The page reads it as 0
// instead and logs the stage and the value.
TEST_F(RewardLayerTest, AStoredClearValueOutOfRangeLocksBothWithALogLine) {
    gdm()->setStageClear(4, 7);
    RewardPage* p = RewardPage::create();
    ASSERT_TRUE(p->init(4));
    EXPECT_FALSE(rewardButton(p, 1)->isEnabled());
    EXPECT_FALSE(rewardButton(p, 2)->isEnabled());
    EXPECT_NE(lockOf(p, 1), nullptr);
    EXPECT_NE(lockOf(p, 2), nullptr);
    EXPECT_TRUE(logContains("clear value 7 of stage 4 read as 0"));
}

// The results equal a bitwise AND over the seven stages: a flag survives if each member has it.
// {1, 2, 3, 3, 3, 3, 3} gives 1 & 2 = 0, so neither reward opens, while a single 1 among threes
// gives 1.
TEST_F(RewardLayerTest, TheAllMembersValueNeedsEveryMember) {
    struct Case {
        std::vector<int> clears;
        int all;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 3, 3, 3}, 3}, {{3, 3, 3, 3, 3, 3, 1}, 1}, {{1, 3, 3, 3, 3, 3, 3}, 1},
        {{2, 3, 3, 3, 3, 3, 2}, 2}, {{1, 2, 3, 3, 3, 3, 3}, 0}, {{3, 3, 3, 0, 3, 3, 3}, 0},
        {{0, 0, 0, 0, 0, 0, 0}, 0}, {{1, 1, 1, 1, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        setAllClears(c.clears);
        RewardPage* p = RewardPage::create();
        ASSERT_TRUE(p->init(8));
        EXPECT_EQ(p->checkAllClear(), c.all) << ::testing::PrintToString(c.clears);
        // Page 8 has no member of its own, so its clear value is the combined one.
        EXPECT_EQ(p->clearValue(), c.all);
    }
}

// Stage 6 holds 1 and the others 3, so the combined value is 1: reward 1 opens and reward 2 keeps
// its lock.
TEST_F(RewardLayerTest, PageEightOpensRewardOneWhenEveryNormalCollectionIsComplete) {
    setAllClears({3, 3, 3, 3, 3, 1, 3});
    RewardPage* p = RewardPage::create();
    ASSERT_TRUE(p->init(8));
    EXPECT_TRUE(rewardButton(p, 1)->isEnabled());
    EXPECT_EQ(lockOf(p, 1), nullptr);
    EXPECT_FALSE(rewardButton(p, 2)->isEnabled());
    EXPECT_EQ(lockText(p, 2), "みんな(ラブラブ)の\nスーパー耳くそを\n全部集めたら解放");
    EXPECT_EQ(p->getChildByTag(RewardPage::TAG_TITLE_FRAME)
                  ->getChildByTag<mk::Label>(RewardPage::TAG_TITLE_LABEL)
                  ->getString(),
              "みんなからの\nごほうび");
    EXPECT_TRUE(showsFrame(p->getChildByTag(RewardPage::TAG_ICON), "btn_stage0801.png"));
}

TEST_F(RewardLayerTest, PagingWrapsBothWaysAndKeepsEachPage) {
    RewardLayer* layer = enterRewards();
    // Drops the title music from the record, so the count at the end covers the arrow taps alone.
    clearSounds();
    tapOn(button(layer, RewardLayer::TAG_LEFT));
    EXPECT_EQ(layer->getPageNo(), 8);
    ASSERT_NE(page(layer, 8), nullptr);
    EXPECT_TRUE(page(layer, 8)->isVisible());
    EXPECT_FALSE(page(layer, 1)->isVisible());
    tapOn(button(layer, RewardLayer::TAG_RIGHT));
    EXPECT_EQ(layer->getPageNo(), 1);

    RewardPage* first = page(layer, 1);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        tapOn(button(layer, RewardLayer::TAG_RIGHT));
        seen.push_back(layer->getPageNo());
        int shown = 0;
        for (int p = 1; p <= 8; ++p) {
            // The null test matters on the first steps, when pages 3 to 7 are not built yet. A
            // visible page adds 1 and anything else 0.
            shown += page(layer, p) && page(layer, p)->isVisible();
        }
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(layer->shownPage()->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1}));
    // The same pointer after a full round shows that pages are hidden and shown again, not
    // rebuilt.
    EXPECT_EQ(page(layer, 1), first);
    // Two taps before the loop and eight inside it make ten.
    EXPECT_EQ(playedSounds(), std::vector<std::string>(10, "se_mya.mp3"));
}

// Follows one reward from start to end: the tap sends the event, the first picture and the voice
// start, one touch moves to the second picture, and the next touch closes and restores the screen.
TEST_F(RewardLayerTest, ARewardShowsItsPicturesWithItsVoiceAndClosesOnTheSecondTouch) {
    gdm()->setStageClear(1, 1);
    RewardLayer* layer = enterRewards();
    std::vector<int> heard;
    auto* spy = mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "ce_RewardShow", [&heard](mk::EventCustom* event) {
            // The data is page first, then reward. The numbers are copied out during the dispatch
            // instead of keeping the event's pointer.
            for (const mk::Value& v : *static_cast<mk::ValueVector*>(event->getUserData())) {
                heard.push_back(v.asInt());
            }
        });
    // Noted before the tap, because the stored id falls to -1 once the reward opens and the stop
    // could no longer be matched.
    int music = gam()->getBgmId();
    ASSERT_GE(music, 0);

    tapOn(rewardButton(page(layer, 1), 1));
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
    // The listener refers to a local vector, so it must not stay registered after this test
    // returns.
    mk::Director::getInstance()->getEventDispatcher()->removeEventListener(spy);

    mk::Node* back = layer->getChildByTag(RewardLayer::TAG_PICTURE_BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(showsImage(back, "rewardback0101.png"));
    // 90 for the backdrop and 100 for the picture put both above the page (10) and the buttons
    // (50).
    EXPECT_EQ(back->getLocalZOrder(), 90);
    EXPECT_EQ(back->getPosition(), mk::Vec2(0, 0));
    EXPECT_EQ(back->getAnchorPoint(), mk::Vec2(0, 0));
    mk::Node* picture = layer->getChildByTag(RewardLayer::TAG_PICTURE);
    ASSERT_NE(picture, nullptr);
    // The digits are page, reward and picture, two each; the backdrop and the voice carry page and
    // reward alone.
    EXPECT_TRUE(showsImage(picture, "reward010101.png"));
    EXPECT_EQ(picture->getLocalZOrder(), 100);
    EXPECT_EQ(picture->getPosition(), mk::Vec2(320, 0));
    EXPECT_EQ(picture->getAnchorPoint(), mk::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(picture->getScale(), 1136.0f / 1334.0f);
    EXPECT_EQ(layer->getPictureNo(), 1);

    EXPECT_TRUE(logContains("[ごぼうボイス再生開始]"));
    EXPECT_EQ(gam()->getBgmId(), -1);
    EXPECT_EQ(stopsOf(music), 1u);
    const auto* voice = lastPlayOf("voice_reward0101.mp3");
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->loop);
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
    EXPECT_EQ(layer->getVoiceId(), voice->id);
    for (int tag : {RewardLayer::TAG_BACK, RewardLayer::TAG_LEFT, RewardLayer::TAG_RIGHT}) {
        EXPECT_FALSE(button(layer, tag)->isEnabled()) << tag;
    }
    EXPECT_FALSE(rewardButton(page(layer, 1), 1)->isEnabled());

    tap(320, 600);
    EXPECT_EQ(layer->getPictureNo(), 2);
    EXPECT_TRUE(showsImage(layer->getChildByTag(RewardLayer::TAG_PICTURE), "reward010102.png"));
    EXPECT_EQ(layer->getVoiceId(), voice->id) << "the voice goes on across the pictures";

    clearSounds();
    // Kept because closing resets the layer's id to -1, after which the stop can be matched
    // through this copy alone.
    int voiceId = layer->getVoiceId();
    tap(320, 600);
    EXPECT_TRUE(logContains("[ごぼうボイス再生強制停止]"));
    EXPECT_EQ(stopsOf(voiceId), 1u);
    EXPECT_EQ(layer->getVoiceId(), -1);
    EXPECT_EQ(layer->getChildByTag(RewardLayer::TAG_PICTURE), nullptr);
    EXPECT_EQ(layer->getChildByTag(RewardLayer::TAG_PICTURE_BACK), nullptr);
    EXPECT_EQ(layer->getPictureNo(), 0);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"bgm_title.mp3"});
    for (int tag : {RewardLayer::TAG_BACK, RewardLayer::TAG_LEFT, RewardLayer::TAG_RIGHT}) {
        EXPECT_TRUE(button(layer, tag)->isEnabled()) << tag;
    }
    EXPECT_TRUE(rewardButton(page(layer, 1), 1)->isEnabled());
    EXPECT_FALSE(rewardButton(page(layer, 1), 2)->isEnabled()) << "the locked reward stays locked";
    // This line belongs to a voice that runs out by itself, so a forced stop must not write it.
    EXPECT_FALSE(logContains("[ごぼうボイス再生終了]"));
}

// Value 2 on stage 3 opens reward 2 alone, and two steps to the right lead from page 1 to page 3.
TEST_F(RewardLayerTest, AVoiceThatEndedFirstIsNotStoppedAndTheMusicStillComesBack) {
    gdm()->setStageClear(3, 2);
    RewardLayer* layer = enterRewards();
    tapOn(button(layer, RewardLayer::TAG_RIGHT));
    tapOn(button(layer, RewardLayer::TAG_RIGHT));
    ASSERT_EQ(layer->getPageNo(), 3);
    tapOn(rewardButton(page(layer, 3), 2));
    ASSERT_EQ(layer->getPictureNo(), 1);
    int voiceId = layer->getVoiceId();
    ASSERT_GE(voiceId, 0);
    EXPECT_TRUE(lastPlayOf("voice_reward0302.mp3") != nullptr);
    EXPECT_TRUE(showsImage(layer->getChildByTag(RewardLayer::TAG_PICTURE), "reward030201.png"));

    // Long enough for the simulated voice to finish. Its end clears the id but does not advance or
    // close the pictures, as the next touch shows.
    runSeconds(30);
    EXPECT_TRUE(logContains("[ごぼうボイス再生終了]"));
    EXPECT_EQ(layer->getVoiceId(), -1);

    tap(100, 100);
    EXPECT_TRUE(showsImage(layer->getChildByTag(RewardLayer::TAG_PICTURE), "reward030202.png"));
    clearSounds();
    tap(100, 100);
    EXPECT_TRUE(logContains("[ごぼうボイス再生強制停止]"));
    // Closing writes its log line either way; with the id already at -1 no stop reaches the audio
    // backend.
    EXPECT_EQ(stopsOf(voiceId), 0u);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"bgm_title.mp3"});
}

// First a touch with no reward open, then two malformed events: page 9 lies past the last page, 8,
// and the other event carries no data at all.
TEST_F(RewardLayerTest, WithoutARewardShownTouchesPassThroughAndEventsWithBadDataAreRefused) {
    RewardLayer* layer = enterRewards();
    int heardBelow = 0;
    auto* below = mk::Layer::create();
    auto* listener = mk::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heardBelow](mk::Touch*, mk::Event*) {
        ++heardBelow;
        return true;
    };
    mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              below);
    // Order -1 places this layer behind the rewards, so it hears the tap only if the rewards
    // screen does not swallow it.
    layer->getParent()->addChild(below, -1);
    runFrames(1);
    tap(320, 700);
    EXPECT_EQ(heardBelow, 1);

    mk::ValueVector wrongPage{mk::Value(9), mk::Value(1)};
    mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_RewardShow", &wrongPage);
    mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_RewardShow", nullptr);
    EXPECT_EQ(layer->getPictureNo(), 0);
    EXPECT_EQ(layer->getChildByTag(RewardLayer::TAG_PICTURE), nullptr);
    EXPECT_TRUE(logContains("reward 1 of page 9 not shown"));
    EXPECT_TRUE(logContains("ce_RewardShow without its page and reward"));
}

TEST_F(RewardLayerTest, BackLeavesOnceAndTheScreenLetsGoOfItsListenerAndSheet) {
    RewardLayer* layer = enterRewards();
    // Read before the first tap, so the second one lands on the same spot while the screen is
    // leaving.
    mk::Vec2 at = centreOf(button(layer, RewardLayer::TAG_BACK));
    clearSounds();
    tap(at.x, at.y);
    tap(at.x, at.y);
    EXPECT_EQ(logCount("[[[[[メイン画面に遷移]]]]]]"), 1u);
    // Guards the next line, since front() on an empty vector is undefined.
    ASSERT_FALSE(playedSounds().empty());
    EXPECT_EQ(playedSounds().front(), "se_menu_2.mp3");
    // One local copy, so that begin and end surely come from the same vector.
    std::vector<std::string> sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_menu_2.mp3"), 1);

    // Lets the change of screen finish, so the checks below see the state after the old screen has
    // gone.
    runSeconds(2.5);
    EXPECT_FALSE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_reward.plist"));
    clearLog();
    // Page and reward are both in range, so the silence cannot come from the refusal of bad data;
    // it shows that no listener is left.
    mk::ValueVector data{mk::Value(1), mk::Value(1)};
    mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_RewardShow", &data);
    EXPECT_FALSE(logContains("[ごぼうボイス再生開始]"));
}

TEST_F(RewardLayerTest, NavigationOpensTheRewards) {
    gts()->toRewardScene();
    runSeconds(1.5);
    mk::Scene* running = mk::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    // Gives null if the scene holds another kind of node, which the next line turns into a clean
    // failure.
    auto* layer = dynamic_cast<RewardLayer*>(running->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPageNo(), 1);
    EXPECT_TRUE(logContains("[[[[[ごほうび画面に遷移]]]]]]"));
}
