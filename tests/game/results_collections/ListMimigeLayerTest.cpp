/*
 * Checks the screen that lists a member's hairs: silhouettes and owned hairs in their slots, the
 * fly-in, the arrival of a new hair, paging, the info panel and the way back. A test marks hairs
 * as owned in gdm(), opens a page, mostly by enterList(), and then lets time pass or taps. Hairs
 * have to be marked before the page is built, because create() and paging make their sprites from
 * what is recorded at that moment. A new hair is written to disk by CatchRecord::recordMimige()
 * first, and the layer merely gets the resulting record through setEffect() to show its arrival.
 * Buttons and touches are off while a new hair arrives.
 */
#include "results/ListMimigeLayer.h"

#include "CollectionsTest.h"
#include "mk/base/Rect.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class ListMimigeLayerTest : public collections_test::CollectionsTest {
protected:
    /// The hair list of the member and area being played, entered; `newIndex` recorded and handed
    /// over as the result screen does (negative for none).
    ListMimigeLayer* enterList(int stage, int area, int newIndex = -1) {
        // Member and area have to be set first: neither recordMimige() nor create() is told them,
        // so both depend on what gdm() holds.
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
        // Records before the layer is created, so that the new hair already counts as owned when
        // its sprite is made. With a negative index the result is dropped.
        CatchRecord shown = CatchRecord::recordMimige(gdm(), newIndex);
        ListMimigeLayer* layer = ListMimigeLayer::create();
        if (newIndex >= 0) {
            // Handed over before the layer is entered, so that the entry finds the new hair and
            // can let it arrive.
            layer->setEffect(shown);
        }
        return enter(layer);
    }

    // Collects them in child order. The tests use the place in this list as the slot index, so the
    // silhouettes have to be added from slot 0 to slot 5. Paging makes new ones, so the list is
    // asked for again after it.
    static std::vector<mk::Node*> silhouettes(ListMimigeLayer* layer) {
        std::vector<mk::Node*> found;
        for (mk::Node* child : layer->getChildren()) {
            if (child->getTag() == ListMimigeLayer::TAG_SILHOUETTE) {
                found.push_back(child);
            }
        }
        return found;
    }
    // Slots and sprites are parallel lists that hold owned hairs only. With the slots {1, 3}, slot
    // 3 is found at place 1 and gives the second sprite; a slot without an owned hair gives null.
    static mk::Sprite* hairInSlot(ListMimigeLayer* layer, int g) {
        const auto& slots = layer->getHairSlots();
        auto it = std::find(slots.begin(), slots.end(), g);
        return it == slots.end() ? nullptr : layer->getHairSprites()[std::size_t(it - slots.begin())].get();
    }
    static mk::Button* button(ListMimigeLayer* layer, int tag) {
        return layer->getChildByTag<mk::Button>(tag);
    }
    // Null until a hair has been tapped for the first time; a closed panel stays a child and is
    // merely invisible.
    static mk::Node* panel(ListMimigeLayer* layer) { return layer->getChildByTag(ListMimigeLayer::TAG_INFO); }

    std::size_t timesPlayed(const std::string& file) {
        std::vector<std::string> sounds = playedSounds();
        return std::size_t(std::count(sounds.begin(), sounds.end(), file));
    }

    /// Whether hair `index` of (stage, area) is recorded in the game file on disk.
    bool hairOnDisk(int stage, int area, int index) {
        // The file is read anew at each call, so this sees what was saved and not what gdm() holds
        // in memory.
        mk::ValueMap file = gameFile();
        const mk::ValueVector& masks = file["MimigeGet"].asValueVector();
        // Two masks per member, one for each area: member 3 in area 2 is at (3 - 1) * 2 + (2 - 1)
        // = 5. Within the mask, bit `index` stands for the hair. A file with too few masks counts
        // as not having it.
        std::size_t at = std::size_t((stage - 1) * 2 + (area - 1));
        return at < masks.size() && GameDM::checkBitFlag(masks[at].asInt(), index);
    }

    static bool near(const mk::Vec2& a, const mk::Vec2& b) {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
    }
};

} // namespace

TEST_F(ListMimigeLayerTest, SlotIndexRunsOverBothAreas) {
    struct Case {
        int area, index, g;
    };
    // Three hairs per area, the second area following the first: area 2 with index 1 is slot 3 + 1
    // = 4. The two getters have to lead back from 4 to area 2 and index 1.
    const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {2, 0, 3}, {2, 1, 4}, {2, 2, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(ListMimigeLayer::getGIndex(c.area, c.index), c.g);
        EXPECT_EQ(ListMimigeLayer::getAreaFromGIndex(c.g), c.area);
        EXPECT_EQ(ListMimigeLayer::getMimigeIndexFromGIndex(c.g), c.index);
    }
}

TEST_F(ListMimigeLayerTest, BeforeEntryTheOwnedHairsWaitOffScreenWithButtonsAndTouchesOff) {
    gdm()->setStageNum(5);
    gdm()->setMimigeGet(5, 1, 1, true);
    gdm()->setMimigeGet(5, 2, 0, true);
    // Created but not entered, so the state before the fly-in can be looked at.
    ListMimigeLayer* layer = ListMimigeLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());
    EXPECT_FALSE(button(layer, ListMimigeLayer::TAG_RIGHT)->isEnabled());
    EXPECT_FALSE(layer->canTouch());
    // Hair 1 of area 1 is slot 1 and hair 0 of area 2 is slot 3: a page shows both areas,
    // whichever is being played.
    ASSERT_EQ(layer->getHairSlots(), (std::vector<int>{1, 3}));
    EXPECT_EQ(layer->getHairSprites()[0]->getPosition(), mk::Vec2(940, 160));
    EXPECT_EQ(layer->getHairSprites()[1]->getPosition(), mk::Vec2(-300, 160));
    // The frame name holds member, area and hair with two digits each, the hair counted from 1:
    // member 5, area 1, index 1 gives 050102.
    EXPECT_TRUE(showsFrame(layer->getHairSprites()[0].get(), "s_mimige050102.png"));
    EXPECT_TRUE(showsFrame(layer->getHairSprites()[1].get(), "s_mimige050201.png"));
    // Above the silhouettes, which lie at 10, so that an owned hair covers its own shape.
    EXPECT_EQ(layer->getHairSprites()[0]->getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(layer->getHairSprites()[0]->getScale(), 0.7f);
}

TEST_F(ListMimigeLayerTest, ThePageShowsNameButtonsAndSixSilhouettesEvenForALockedLoveLoveArea) {
    // Makes sure that the second area is really locked in a fresh game; otherwise the silhouettes
    // of that area below would prove nothing.
    ASSERT_FALSE(gdm()->getStageUnlock(2));
    ListMimigeLayer* layer = enterList(2, 1);
    auto* name = layer->getChildByTag<mk::Label>(ListMimigeLayer::TAG_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "ほしみ");
    EXPECT_EQ(name->getPosition(), mk::Vec2(110, 926));
    EXPECT_EQ(name->getFontSize(), 36);
    EXPECT_EQ(name->getLocalZOrder(), 30);
    EXPECT_EQ(button(layer, ListMimigeLayer::TAG_LEFT)->getPosition(), mk::Vec2(520, 821));
    EXPECT_EQ(button(layer, ListMimigeLayer::TAG_RIGHT)->getPosition(), mk::Vec2(527, 913));
    EXPECT_EQ(button(layer, ListMimigeLayer::TAG_BACK)->getPosition(), mk::Vec2(494, 103));
    EXPECT_TRUE(showsImage(layer->getChildByTag(1), "bg_list_mimige_base.png"));

    std::vector<mk::Node*> shapes = silhouettes(layer);
    ASSERT_EQ(shapes.size(), 6u);
    const char* frames[] = {"s_mimige020101w.png", "s_mimige020102w.png", "s_mimige020103w.png",
                            "s_mimige020201w.png", "s_mimige020202w.png", "s_mimige020203w.png"};
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(showsFrame(shapes[std::size_t(g)], frames[g]));
        EXPECT_EQ(shapes[std::size_t(g)]->getPosition(), ListMimigeLayer::restPosition(2, g));
        EXPECT_EQ(shapes[std::size_t(g)]->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(shapes[std::size_t(g)]->getScale(), 0.7f);
    }
    EXPECT_TRUE(layer->getHairSprites().empty());
    // Long enough for a fly-in to have been heard, had there been a hair.
    runSeconds(2);
    EXPECT_EQ(timesPlayed("se_mimigepiyo.mp3"), 0u) << "no hairs, no fly-in sound";
    EXPECT_TRUE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());
    EXPECT_TRUE(layer->canTouch());
}

TEST_F(ListMimigeLayerTest, RestPositionsBelongToEachMemberAndEntryPositionsAreFixed) {
    struct Case {
        int stage, g;
        mk::Vec2 rest;
    };
    // One case per member in paging order, because the loop reaches the next member by tapping the
    // right button once. A case moved or left out would make the check of the page fail.
    const Case cases[] = {{1, 0, {137, 533}}, {2, 5, {110, 298}}, {3, 1, {126, 699}}, {4, 3, {173, 174}},
                          {5, 2, {354, 297}}, {6, 4, {477, 299}}, {7, 5, {165, 787}}};
    ListMimigeLayer* layer = enterList(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ASSERT_EQ(layer->getPageStage(), c.stage);
        EXPECT_EQ(silhouettes(layer)[std::size_t(c.g)]->getPosition(), c.rest);
        // The page has no owned hairs to wait for, so paging works right after the entry.
        tapOn(button(layer, ListMimigeLayer::TAG_RIGHT));
    }
    // Slots 0, 3 and 5 come from the left and 1, 2 and 4 from the right, beyond the edges of the
    // screen. The function takes no member, so the places are the same on each page.
    const mk::Vec2 entries[] = {{-300, 550}, {940, 160}, {940, 850}, {-300, 160}, {940, 550}, {-300, 850}};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(ListMimigeLayer::entryPosition(g), entries[g]);
    }
}

TEST_F(ListMimigeLayerTest, OwnedHairsFlyInOneAfterAnotherTurningOnce) {
    gdm()->setMimigeGet(1, 1, 0, true);
    gdm()->setMimigeGet(1, 2, 2, true);
    ListMimigeLayer* layer = enterList(1, 1);
    mk::Sprite* first = hairInSlot(layer, 0);
    mk::Sprite* second = hairInSlot(layer, 5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The first waits 0.1 s and flies 0.5 s, the second waits 0.2 s.
    runSeconds(0.65);
    EXPECT_TRUE(near(first->getPosition(), mk::Vec2(137, 533)));
    EXPECT_FLOAT_EQ(first->getRotation(), 360);
    EXPECT_FALSE(near(second->getPosition(), mk::Vec2(155, 241)));
    EXPECT_EQ(timesPlayed("se_mimigepiyo.mp3"), 1u);
    // 0.75 s in total. The second hair waits 0.2 s and flies 0.5 s, so it lands at 0.7 s. At 0.65
    // s it was already in the air but its sound was still missing, which shows that the sound
    // belongs to the landing.
    runSeconds(0.1);
    EXPECT_TRUE(near(second->getPosition(), mk::Vec2(155, 241)));
    EXPECT_EQ(timesPlayed("se_mimigepiyo.mp3"), 2u);
}

TEST_F(ListMimigeLayerTest, ANewHairIsSavedAtOnceThenArrivesAndOpensTheScreen) {
    // An older hair in the other area, to see that it flies in normally beside the new one.
    gdm()->setMimigeGet(3, 1, 0, true);
    ListMimigeLayer* layer = enterList(3, 2, 1);
    EXPECT_TRUE(hairOnDisk(3, 2, 1));
    EXPECT_TRUE(gdm()->isMimigeGet(3, 2, 1));
    EXPECT_FALSE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());
    EXPECT_FALSE(layer->canTouch());
    // The new hair, index 1 of area 2, has slot 4 and is among the sprites from the start, because
    // it was recorded before the layer was made.
    ASSERT_EQ(layer->getHairSlots(), (std::vector<int>{0, 4}));
    mk::Sprite* arriving = hairInSlot(layer, 4);
    EXPECT_TRUE(showsFrame(arriving, "s_mimige030202.png"));
    EXPECT_EQ(arriving->getPosition(), mk::Vec2(940, 550));

    // The new hair first stops in the middle of the screen, and the page stays locked there.
    runSeconds(0.9);
    EXPECT_TRUE(near(arriving->getPosition(), mk::Vec2(320, 480)));
    EXPECT_EQ(timesPlayed("se_decide2.mp3"), 0u);
    EXPECT_FALSE(layer->canTouch());
    // At 1.45 s it has gone on to its slot after three full turns. Its own sound and the unlocking
    // belong to this second landing, not to the stop in the middle.
    runSeconds(0.55);
    EXPECT_TRUE(near(arriving->getPosition(), mk::Vec2(227, 178)));
    EXPECT_FLOAT_EQ(arriving->getRotation(), 3 * 360);
    EXPECT_EQ(timesPlayed("se_decide2.mp3"), 1u);
    EXPECT_EQ(timesPlayed("se_mimigepiyo.mp3"), 1u) << "the older hair's fly-in ran alongside";
    EXPECT_TRUE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());
    EXPECT_TRUE(button(layer, ListMimigeLayer::TAG_RIGHT)->isEnabled());
    EXPECT_TRUE(layer->canTouch());
}

TEST_F(ListMimigeLayerTest, FromTheResultScreenWithoutANewHairNothingIsRecorded) {
    gdm()->setStageNum(4);
    gdm()->setMimigeGet(4, 1, 2, true);
    // Saved first, so that the file already holds the owned hair and the comparison is not made
    // against an older state.
    gdm()->saveGameData();
    mk::ValueMap before = gameFile();
    gts()->toListMimigeScene();
    runSeconds(3);
    EXPECT_EQ(gameFile()["MimigeGet"].asValueVector(), before["MimigeGet"].asValueVector());
    EXPECT_TRUE(logContains("[[[[[みみげ画面に遷移]]]]]]"));
    // The sound of a new hair must be missing, while the one owned hair still makes its fly-in
    // sound.
    EXPECT_EQ(timesPlayed("se_decide2.mp3"), 0u);
    EXPECT_EQ(timesPlayed("se_mimigepiyo.mp3"), 1u);
}

TEST_F(ListMimigeLayerTest, NavigationHandsOverTheNewHair) {
    gdm()->setStageNum(6);
    gdm()->setAreaNum(1);
    // Recording and showing are separate steps: the hair is safe in the file even if the list were
    // never opened, and the record just says what to show.
    CatchRecord shown = CatchRecord::recordMimige(gdm(), 2);
    EXPECT_TRUE(hairOnDisk(6, 1, 2)) << "on disk before the list opens";
    gts()->toListMimigeScene(shown);
    runSeconds(3);
    EXPECT_EQ(timesPlayed("se_decide2.mp3"), 1u);
}

TEST_F(ListMimigeLayerTest, AnOwnedOrUnknownNewHairIsRefusedWithALogLine) {
    gdm()->setMimigeGet(2, 1, 1, true);
    gdm()->setStageNum(2);
    gdm()->setAreaNum(1);
    ListMimigeLayer* owned = ListMimigeLayer::create();
    // Recording a hair that is already owned gives a record with index -1, which setEffect()
    // refuses with a log line.
    owned->setEffect(CatchRecord::recordMimige(gdm(), 1));
    CatchRecord unknown;
    // One past the last index, since an area has the hairs 0 to 2.
    unknown.newIndex = 3;
    owned->setEffect(unknown);
    enter(owned);
    EXPECT_TRUE(logContains("no hair -1 to show")) << "an owned hair is not recorded again";
    EXPECT_TRUE(logContains("no hair 3 to show"));
    EXPECT_EQ(owned->getHairSprites().size(), 1u);
    // A refused hair must not leave the page locked, waiting for an arrival that does not come.
    EXPECT_TRUE(owned->canTouch());
}

TEST_F(ListMimigeLayerTest, PagingWrapsAroundTheMembersAndKeepsTheArea) {
    gdm()->setMimigeGet(7, 2, 0, true);
    ListMimigeLayer* layer = enterList(1, 2);
    runSeconds(1);
    // Drops what was played during the entry, so that the count at the end is for the two taps on
    // the paging buttons alone.
    clearSounds();
    tapOn(button(layer, ListMimigeLayer::TAG_LEFT));
    EXPECT_EQ(layer->getPageStage(), 7);
    EXPECT_EQ(layer->getPageArea(), 2);
    EXPECT_EQ(layer->getChildByTag<mk::Label>(ListMimigeLayer::TAG_NAME)->getString(), "ねむ");
    // The sheet of the page that was left is dropped when the next one is loaded, so the sheets of
    // the members do not pile up.
    EXPECT_FALSE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_smimige01.plist"));
    EXPECT_TRUE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_smimige07.plist"));
    EXPECT_EQ(silhouettes(layer).size(), 6u);
    EXPECT_TRUE(showsFrame(silhouettes(layer)[0], "s_mimige070101w.png"));
    ASSERT_EQ(layer->getHairSlots(), (std::vector<int>{3}));
    // The page's single hair waits 0.1 s and flies 0.5 s, so it has landed at 0.6 s; the waiting
    // times start again with each page.
    runSeconds(0.7);
    EXPECT_TRUE(near(hairInSlot(layer, 3)->getPosition(), mk::Vec2(492, 307)));

    tapOn(button(layer, ListMimigeLayer::TAG_RIGHT));
    EXPECT_EQ(layer->getPageStage(), 1);
    EXPECT_TRUE(layer->getHairSprites().empty());
    EXPECT_EQ(silhouettes(layer).size(), 6u);
    EXPECT_EQ(timesPlayed("se_mya.mp3"), 2u);
}

TEST_F(ListMimigeLayerTest, TappingAHairOpensItsPanelAndAnyTouchClosesIt) {
    gdm()->setMimigeGet(1, 1, 0, true);
    gdm()->setMimigeGet(1, 2, 1, true);
    ListMimigeLayer* layer = enterList(1, 1);
    runSeconds(1);
    clearSounds();

    // The rest position of slot 0 on member 1's page.
    tap(137, 533);
    ASSERT_TRUE(layer->isInfoOpen());
    mk::Node* info = panel(layer);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(showsImage(info, "bg_ItemInfo.png"));
    EXPECT_EQ(info->getLocalZOrder(), 50);
    EXPECT_EQ(info->getPosition(), mk::Vec2(320, 568));
    EXPECT_FALSE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_count.mp3"});

    auto* picture = info->getChildByTag<mk::Sprite>(ListMimigeLayer::TAG_INFO_PICTURE);
    auto* name = info->getChildByTag<mk::Label>(ListMimigeLayer::TAG_INFO_NAME);
    auto* text = info->getChildByTag<mk::Label>(ListMimigeLayer::TAG_INFO_TEXT);
    ASSERT_TRUE(picture && name && text);
    EXPECT_TRUE(showsFrame(picture, "s_mimige010101.png"));
    EXPECT_EQ(picture->getPosition(), mk::Vec2(310, 450));
    EXPECT_EQ(name->getString(), gdm()->getPlistMimigeNames(1, 1)[0]);
    EXPECT_EQ(name->getPosition(), mk::Vec2(310, 240));
    EXPECT_EQ(name->getFontSize(), 50);
    EXPECT_EQ(name->getTextColor(), (mk::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(text->getString(), gdm()->getPlistMimigeTexts(1, 1)[0]);
    EXPECT_EQ(text->getPosition(), mk::Vec2(310, 200));
    // Anchored at the middle of its top edge, the text hangs down from y = 200 and its box of 170
    // ends at 30, however many lines it has.
    EXPECT_EQ(text->getAnchorPoint(), mk::Vec2(0.5f, 1));
    EXPECT_EQ(text->getDimensions(), mk::Size(450, 170));
    EXPECT_EQ(text->getFontSize(), 38);
    EXPECT_EQ(text->getTextColor(), (mk::Color4B{0, 0, 0, 255}));

    // It grows from 0.1 past its size in 0.2 s and settles in 0.1 s; the frame of the tap was its first.
    EXPECT_FLOAT_EQ(info->getScale(), 0.1f + 1.1f / 12);
    // With the frame of the tap these are 12 frames, the full 0.2 s of growing.
    runFrames(11);
    EXPECT_FLOAT_EQ(info->getScale(), 1.2f);
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(info->getScale(), 1.0f);

    // The point is far from the hair and from the panel's centre, as the place of the closing
    // touch must not matter.
    tap(600, 1000);
    runSeconds(0.2);
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(layer->isInfoOpen());
    EXPECT_TRUE(button(layer, ListMimigeLayer::TAG_LEFT)->isEnabled());

    // The rest position of slot 4, which is hair 1 of area 2. The panel has to take names and
    // texts from the hair's own area, not from the area being played, which is 1.
    tap(458, 668);
    ASSERT_TRUE(layer->isInfoOpen());
    EXPECT_EQ(panel(layer), info) << "the panel and its parts are made once";
    EXPECT_EQ(info->getChildByTag(ListMimigeLayer::TAG_INFO_NAME), name);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(showsFrame(picture, "s_mimige010202.png"));
    EXPECT_EQ(name->getString(), gdm()->getPlistMimigeNames(1, 2)[1]);
    EXPECT_EQ(text->getString(), gdm()->getPlistMimigeTexts(1, 2)[1]);
}

TEST_F(ListMimigeLayerTest, OnlyTheSmallRectangleAroundAHairOpensItsPanel) {
    gdm()->setMimigeGet(1, 1, 0, true);
    ListMimigeLayer* layer = enterList(1, 1);
    runSeconds(1);
    mk::Sprite* hair = hairInSlot(layer, 0);
    mk::Rect area = ListMimigeLayer::RectWithSprite(hair);
    // 48 to each side and 56 up and down from the hair's centre.
    EXPECT_EQ(area, mk::Rect(137 - 48, 533 - 56, 96, 112));

    // Inside the drawn picture (168 × 196 at scale 0.7), outside the touch rectangle.
    tap(137 + 60, 533);
    tap(137, 533 - 80);
    EXPECT_FALSE(layer->isInfoOpen());
    EXPECT_EQ(panel(layer), nullptr);
    // 45 is within 48 and 50 within 56, so this point near the corner still counts. The two taps
    // before missed on one axis each, by 60 and by 80.
    tap(137 + 45, 533 + 50);
    EXPECT_TRUE(layer->isInfoOpen());
}

TEST_F(ListMimigeLayerTest, BackLeavesOnceAndTakesThePageSheet) {
    ListMimigeLayer* layer = enterList(4, 1);
    runSeconds(1);
    clearSounds();
    // The place is worked out once before the first tap, because the button need not be there any
    // more for the second.
    mk::Vec2 at = centreOf(button(layer, ListMimigeLayer::TAG_BACK));
    tap(at.x, at.y);
    tap(at.x, at.y);
    // The second tap must start neither another change of scene nor another sound.
    EXPECT_EQ(logCount("[[[[[メイン画面に遷移]]]]]]"), 1u);
    EXPECT_EQ(timesPlayed("se_menu_2.mp3"), 1u);
    EXPECT_FALSE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_smimige04.plist"));
}
