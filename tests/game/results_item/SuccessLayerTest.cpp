/*
 * Checks the result screen by itself: how weights and pieces are drawn, what is shown for each
 * kind of prize, and what the buttons do. Odds and ranges are measured by calling sizeDrawing or
 * reaItemGetDrawing many times on one open screen, while shown results need a new screen each
 * time. Opening a screen draws its prize and records it, so grade, best, unlock level and owned
 * pieces must be set before showResult and set again before a repeat. Log lines tell which branch
 * a draw took, which is why the log is cleared just before the draws that are counted.
 */
#include "ResultsTest.h"

#include "sharing/SNSController.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

using results_test::ResultsTest;
using State = SuccessLayer::ItemState;

// Adds shortcuts for the name label and for bulk draws. The label is found by its place, 195 below
// the middle, so one that has moved comes back as null.
class SuccessLayerTest : public ResultsTest {
protected:
    /// The label under the picture: the piece's or hair's name, or the weight text.
    mk::Label* nameLabel(SuccessLayer* layer) { return labelAt(layer, mk::Vec2(320, height() / 2 - 195)); }

    /// `count` weights drawn on one screen, each after the log has been cleared.
    std::vector<int> drawWeights(int count) {
        // A tiny lump weighs at most 8 milligrams, so opening this screen cannot raise the far
        // higher best that a test has set for the draws.
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        std::vector<int> weights;
        for (int i = 0; i < count; ++i) {
            weights.push_back(layer->sizeDrawing());
        }
        return weights;
    }

    // Fills three numbers into a pattern: 3, 2 and 2 in "s_mimige%02d%02d%02d.png" give
    // "s_mimige030202.png". A name longer than 47 characters would be cut to fit the buffer.
    static std::string frameName(const char* pattern, int a, int b, int c) {
        char name[48];
        std::snprintf(name, sizeof name, pattern, a, b, c);
        return name;
    }
};

TEST_F(SuccessLayerTest, TheWeightTextCutsItsOneDecimal) {
    struct Case {
        int mg;
        const char* text;
    };
    // The cases stand on both sides of each change of unit, and several would differ if rounded:
    // 1399 must read 1.3g, not 1.4g, and 999999 must stay 999.9g instead of becoming 1000.0g.
    const Case cases[] = {
        {1, "耳くそ 1mg"},           {5, "耳くそ 5mg"},         {999, "耳くそ 999mg"},
        {1000, "耳くそ 1.0g"},       {1399, "耳くそ 1.3g"},     {1999, "耳くそ 1.9g"},
        {99999, "耳くそ 99.9g"},     {899900, "耳くそ 899.9g"}, {999999, "耳くそ 999.9g"},
        {1000000, "耳くそ 1.0kg"},   {8900000, "耳くそ 8.9kg"}, {19999999, "耳くそ 19.9kg"},
        {50000000, "耳くそ 50.0kg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SuccessLayer::kusoText(c.mg), c.text) << c.mg;
    }
    // Whatever the tens and units, a hundreds digit of 3 shows as .3 in grams.
    for (int grams = 1; grams < 1000; grams += 37) {
        // The rest runs up to 99 to catch rounding: 38 grams with 399 milligrams over must still
        // read 38.3g.
        for (int rest : {0, 1, 50, 99}) {
            int mg = grams * 1000 + 300 + rest;
            EXPECT_EQ(SuccessLayer::kusoText(mg), "耳くそ " + std::to_string(grams) + ".3g") << mg;
        }
    }
}

TEST_F(SuccessLayerTest, TheScreenShowsTheDrawnWeightAndATinyLumpOfOneToEightMilligrams) {
    std::set<int> tiny;
    for (int i = 0; i < 60; ++i) {
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 4);
        ASSERT_NE(nameLabel(layer), nullptr);
        EXPECT_EQ(nameLabel(layer)->getString(), SuccessLayer::kusoText(layer->getKusoSize()));
        // The index 4 passed in above has no meaning for a weight, so the screen reports -1, no
        // piece.
        EXPECT_EQ(layer->getItemIndex(), -1);
        EXPECT_TRUE(shows(layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_ITEM), "mimikuso001.png"));
        tiny.insert(layer->getKusoSize());
    }
    // Comparing whole sets proves both sides: no weight falls outside 1 to 8, and each of the
    // eight values does come up.
    EXPECT_EQ(tiny, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
    EXPECT_EQ(nameLabel(layer)->getString(), SuccessLayer::kusoText(layer->getKusoSize()));
    EXPECT_EQ(textOf(labelAt(layer, mk::Vec2(320, height() / 2 - 260))), "がとれたよ！");
}

TEST_F(SuccessLayerTest, ABestBelowHalfAKiloHoldsEveryGradeBelow900Grams) {
    // One milligram below the 500,000 that opens the third rung, so the best is what holds the
    // catch here, even for grade 3.
    gdm()->setBestKuso(499999);
    for (int grade = 1; grade <= 3; ++grade) {
        SCOPED_TRACE(grade);
        gdm()->setMimikakiNo(grade);
        clearLog();
        for (int mg : drawWeights(1500)) {
            ASSERT_GE(mg, 10);
            ASSERT_LE(mg, 899900);
            if (mg >= 1000) {
                // From one gram up, weights move in steps of 0.1 gram, so the one decimal of the
                // weight text loses nothing.
                ASSERT_EQ(mg % 100, 0) << mg;
            }
        }
        EXPECT_EQ(logCount("999gの壁突破"), 0u);
    }
}

TEST_F(SuccessLayerTest, GradeOneNeverReachesTenKilos) {
    gdm()->setMimikakiNo(1);
    // The best is set high on purpose, so that the grade alone is left to keep the weight under
    // ten kilos.
    gdm()->setBestKuso(10000000);
    clearLog();
    int heaviest = 0;
    for (int mg : drawWeights(3000)) {
        ASSERT_LE(mg, 8900000);
        if (mg >= 1000000) {
            // From one kilo up the step is 0.1 kilo, again the last digit that the text shows.
            ASSERT_EQ(mg % 100000, 0) << mg;
        }
        heaviest = std::max(heaviest, mg);
    }
    // Without this the upper limit would also hold if no draw ever came near it.
    EXPECT_GE(heaviest, 1000000) << "the third rung is open to grade 1";
    EXPECT_GT(logCount("999gの壁突破"), 0u);
    EXPECT_EQ(logCount("9kgの壁突破"), 0u);
}

TEST_F(SuccessLayerTest, TheTopGradeWithTheLargestBestClimbsEveryRung) {
    gdm()->setMimikakiNo(3);
    gdm()->setBestKuso(50000000);
    std::set<int> classes;
    for (int mg : drawWeights(4000)) {
        ASSERT_LE(mg, 50000000);
        // Below one kilo there are two classes, and above it the tens of kilos count: 8,900,000
        // gives 0 + 3 = 3, 10,000,000 gives 4 and 45,000,000 gives 7. The top weight of 50,000,000
        // would be class 8.
        classes.insert(mg < 100000 ? 1 : mg < 1000000 ? 2 : mg / 10000000 + 3);
    }
    // Rungs 1 to 6 (the seventh and the top are too rare to meet in a test).
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // A catch climbs one rung after another, so the lines for passing them must appear in rising
    // order.
    EXPECT_TRUE(logInOrder({"999gの壁突破", "9kgの壁突破", "19kgの壁突破", "29kgの壁突破"}));
}

TEST_F(SuccessLayerTest, TheStopTrialIsDrawnEvenWhenTheBestHoldsTheCatchBack) {
    // From the same seed, a catch held back at the second rung by the best draws the same numbers
    // as a free one that stopped there by its trial, so both weigh the same.
    gdm()->setMimikakiNo(1);
    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
    int secondRung = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        QxRandom::setFixedSeed(seed);
        // A best of 0 keeps the catch below the third rung, while the 500,000 set further down
        // lets it through. The random service is restarted before both draws, so they begin with
        // the same number.
        gdm()->setBestKuso(0);
        restartRandom();
        int held = layer->sizeDrawing();
        gdm()->setBestKuso(500000);
        restartRandom();
        int free = layer->sizeDrawing();
        // A free catch of a million or more passed its trial at the second rung, so it has no held
        // counterpart to equal. If the held draw skipped that trial, the numbers after it would
        // shift and the weights would differ.
        if (free < 1000000) {
            ASSERT_EQ(held, free) << "seed " << seed;
            // Catches that stopped on the first rung say nothing about the trial at the second, so
            // those that got there are counted to prove that the case came up.
            secondRung += free >= 100000 ? 1 : 0;
        }
    }
    EXPECT_GT(secondRung, 5);
}

// The rung a weight stopped on, 1 to 7, or 8 for the top weight.
int rungOf(int weight) {
    // Lowest weight of each rung, in rising order, because the loop counts how many the weight
    // reaches: 8,900,000 passes 10, 100,000 and 1,000,000 and so stands on rung 3. A weight below
    // 10 gives 0, and the limit of 8 keeps the loop inside the array.
    const int lowest[] = {10, 100000, 1000000, 10000000, 20000000, 30000000, 40000000, 50000000};
    int rung = 0;
    while (rung < 8 && weight >= lowest[rung]) {
        ++rung;
    }
    return rung;
}

// The stop odds of the ladder, measured over many seeded draws with nothing held back by the best: of
// the catches that reached a rung, the share that stopped there. Only rungs that enough catches reach
// are measured (and those the grade cannot pass); there the bound of 4.5 standard errors stays narrower than
// the smallest step between two rows of the table (0.05), so a changed entry fails while the fixed seed never
// does.
TEST_F(SuccessLayerTest, EachGradeStopsOnEachRungWithItsOwnOdds) {
    struct GradeOdds {
        int grade;
        std::vector<double> stop; // rungs 1, 2, ... as far as they are measured
    };
    // Each figure is a share of the catches that reached the rung, not of all draws. For grade 1,
    // 0.8 stop on the first rung, 0.9 of the remaining fifth on the second, and about 8,000 of
    // 400,000 reach the third, where all must stop.
    const GradeOdds table[] = {
        // 1.0: the grade is too low to pass that rung, whatever its trial says.
        {1, {0.8, 0.9, 1.0}},
        {2, {0.6, 0.8, 0.8, 0.8, 1.0}},
        {3, {0.4, 0.7, 0.7, 0.7, 0.8}},
    };
    const int draws = 400000;
    // This is the top weight, so no draw can exceed it and the best never limits the climb.
    gdm()->setBestKuso(50000000);
    for (const GradeOdds& row : table) {
        SCOPED_TRACE(row.grade);
        gdm()->setMimikakiNo(row.grade);
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        // Nine counters, since rungOf returns 0 to 8; index 0 would collect weights below 10.
        std::vector<int> stopped(9, 0);
        for (int i = 0; i < draws; ++i) {
            ++stopped[std::size_t(rungOf(layer->sizeDrawing()))];
        }
        clearLog();
        int reached = draws;
        for (std::size_t rung = 1; rung <= row.stop.size(); ++rung) {
            double p = row.stop[rung - 1];
            // The fewer catches reach a rung, the wider the bound. Grade 2 brings about 6,400 to
            // rung 4, where 0.8 gives 4.5 × 0.005 = 0.0225, still under the limit. For a stop of
            // 1.0 the bound is 0, so the share must match exactly.
            double bound = 4.5 * std::sqrt(p * (1 - p) / reached);
            ASSERT_LT(bound, 0.025) << "rung " << rung << " is reached too seldom to be measured";
            EXPECT_NEAR(double(stopped[rung]) / reached, p, bound) << "rung " << rung;
            // Those that stopped here are taken off only after the comparison; what is left is the
            // number that reached the next rung.
            reached -= stopped[rung];
        }
    }
}

// With four or five pieces owned and the rest open, the help hands out a missing piece with
// probability 0.2; otherwise the plain draw runs, which may give a missing piece too.
TEST_F(SuccessLayerTest, TheHelpForTheLastPiecesComesWithOneChanceInFive) {
    struct HelpCase {
        std::initializer_list<int> owned;
        const char* helped;
        const char* plain;
    };
    const HelpCase cases[] = {
        {{0, 2, 3, 5}, "ラス２ゲット(補正)", "ラス２ゲット(通常)"},
        {{0, 1, 2, 4, 5}, "ラス１ゲット(補正)", "ラス１ゲット(通常)"},
    };
    const int draws = 40000;
    // Level 5 opens all six pieces of area 1, and the help for the last ones needs the missing
    // pieces to be open.
    gdm()->setItemUnlock(1, 5);
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.helped);
        own(1, 1, c.owned);
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        clearLog();
        for (int i = 0; i < draws; ++i) {
            layer->reaItemGetDrawing();
        }
        std::size_t helped = logCount(c.helped);
        // Each draw must log one of the two lines. This also needs the owned pieces to stay as
        // set, so drawing a piece must not record it.
        EXPECT_EQ(helped + logCount(c.plain), std::size_t(draws));
        // With 40,000 draws this is 4.5 × 0.002 = 0.009, so the measured share must lie between
        // 0.191 and 0.209.
        double bound = 4.5 * std::sqrt(0.2 * 0.8 / draws);
        EXPECT_NEAR(double(helped) / draws, 0.2, bound);
        clearLog();
    }
}

TEST_F(SuccessLayerTest, ACatchEqualToTheBestIsNotANewBest) {
    SuccessLayer* first = showResult(SuccessLayer::MIMIKUSO, 0);
    int weight = first->getKusoSize();
    // Both bests tried below are at most this weight. Under 500,000 they leave the third rung
    // closed, as it was for the first catch, so the same seed yields the same weight again.
    ASSERT_LT(weight, 500000) << "the seed must give a catch the best does not change";

    struct Case {
        int best;
        bool big;
        const char* sound;
        int postKind;
    };
    // An equal best gives a plain result and a best one milligram lower gives a new record, which
    // fixes the comparison as strictly greater.
    for (const Case& c :
         {Case{weight, false, "se_get_5.mp3", 1}, Case{weight - 1, true, "se_announce.mp3", 2}}) {
        SCOPED_TRACE(c.best);
        gdm()->setBestKuso(c.best);
        restartRandom();
        clearSounds();
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
        // If the draw did not repeat, the bests above would no longer be equal to and one below
        // the catch, and the checks that follow would mean nothing.
        ASSERT_EQ(layer->getKusoSize(), weight);
        EXPECT_EQ(layer->isBig(), c.big);
        EXPECT_EQ(layer->getPostKind(), c.postKind);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{c.sound});
        auto* mark = layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_MARK);
        if (c.big) {
            ASSERT_NE(mark, nullptr);
            EXPECT_TRUE(shows(mark, "kakimoji_big.png"));
            EXPECT_EQ(mark->getPosition(), mk::Vec2(200, height() / 2 + 350));
            EXPECT_EQ(mark->getLocalZOrder(), 40);
        } else {
            EXPECT_EQ(mark, nullptr);
        }
    }
}

TEST_F(SuccessLayerTest, ATinyLumpIsNeverABestOnceEightMilligramsAreStored) {
    // Eight is the heaviest tiny lump, so a lump can at most equal the stored best, which does not
    // count as a new one.
    gdm()->setBestKuso(8);
    for (int i = 0; i < 40; ++i) {
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        EXPECT_FALSE(layer->isBig());
        EXPECT_EQ(layer->getChildByTag(SuccessLayer::TAG_MARK), nullptr);
    }
}

TEST_F(SuccessLayerTest, TheRunningTotalForThePostStopsAtTheCap) {
    // Nine below the cap, while this kind of catch weighs at least 10, so the plain sum would pass
    // the cap whatever is drawn.
    gdm()->setTotalKusoAll(999999999999990LL);
    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
    EXPECT_EQ(layer->getTotalKuso(), 999999999999999LL);

    // The first screen recorded its catch, so the total is set anew; far from the cap the screen
    // must report the plain sum.
    gdm()->setTotalKusoAll(1000);
    layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
    EXPECT_EQ(layer->getTotalKuso(), 1000 + layer->getKusoSize());
}

TEST_F(SuccessLayerTest, TheWeightPictureGrowsByClass) {
    gdm()->setMimikakiNo(3);
    gdm()->setBestKuso(50000000);
    std::set<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
        int mg = layer->getKusoSize();
        // The picture changes at 100 grams, one kilo and thirty kilos, so 10,000,000 and
        // 29,900,000 share one and 30,000,000 gets the next.
        const char* expected = mg < 100000     ? "mimikuso002.png"
                               : mg < 1000000  ? "mimikuso003.png"
                               : mg < 30000000 ? "mimikuso004.png"
                                               : "mimikuso005.png";
        EXPECT_TRUE(shows(layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_ITEM), expected)) << mg;
        seen.insert(expected);
    }
    // The largest picture is not demanded: by the odds of grade 3, only 0.6 × 0.3 × 0.3 × 0.3 ×
    // 0.2, about 0.3 percent of catches, reach thirty kilos.
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(SuccessLayerTest, TheLastOneHelpHandsOutTheMissingPiece) {
    gdm()->setItemUnlock(1, 5);
    // The first, a middle and the last piece are each left out in turn, so help that favoured a
    // fixed place would be noticed.
    for (int missing : {0, 3, 5}) {
        SCOPED_TRACE(missing);
        std::initializer_list<int> all = {0, 1, 2, 3, 4, 5};
        std::vector<int> owned;
        std::copy_if(all.begin(), all.end(), std::back_inserter(owned), [&](int i) { return i != missing; });
        for (int i = 0; i < 6; ++i) {
            gdm()->setItemGet(1, 1, i, i != missing);
        }
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        int helped = 0;
        for (int draw = 0; draw < 200; ++draw) {
            // Cleared before each draw, so that the line found afterwards belongs to this draw and
            // tells whether the help or the plain draw chose the piece.
            clearLog();
            int piece = layer->reaItemGetDrawing();
            if (logContains("ラス１ゲット(補正)")) {
                ASSERT_EQ(piece, missing);
                ++helped;
            } else {
                ASSERT_TRUE(logContains("ラス１ゲット(通常)"));
                ASSERT_GE(piece, 0);
                ASSERT_LE(piece, 5);
            }
        }
        // One chance in five gives about 40 helped draws in 200, so more than 10 leaves wide room
        // for luck.
        EXPECT_GT(helped, 10);

        // On the screen, the helped piece arrives as new.
        SuccessLayer* shown = nullptr;
        // The help comes by chance, so screens are opened until one was helped; a hundred misses
        // in a row have a probability of about 2 in ten billion. The loop must stop at the first
        // hit, because opening another screen would destroy the layer kept in shown.
        for (int tries = 0; tries < 100 && !shown; ++tries) {
            // Each screen records what it shows: the collection is set back before the next draw.
            for (int i = 0; i < 6; ++i) {
                gdm()->setItemGet(1, 1, i, i != missing);
            }
            clearLog();
            SuccessLayer* next = showResult(SuccessLayer::S_MIMIKUSO, 0);
            if (logContains("ラス１ゲット(補正)")) {
                shown = next;
            }
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(logContains("S耳くそ抽選結果[" + std::to_string(missing) + "]"));
        EXPECT_TRUE(shown->isNew());
        EXPECT_EQ(shown->getNewIndex(), missing);
        EXPECT_TRUE(shows(shown->getChildByTag<mk::Sprite>(SuccessLayer::TAG_MARK), "kakimoji_new.png"));
    }
}

TEST_F(SuccessLayerTest, TheLastTwoHelpHandsOutTheLowerMissingPiece) {
    gdm()->setItemUnlock(1, 9);
    // Pieces 1 and 4 are missing, so each helped draw must return 1.
    own(1, 1, {0, 2, 3, 5});
    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
    int helped = 0;
    for (int draw = 0; draw < 200; ++draw) {
        clearLog();
        int piece = layer->reaItemGetDrawing();
        if (logContains("ラス２ゲット(補正)")) {
            ASSERT_EQ(piece, 1);
            ++helped;
        } else {
            ASSERT_TRUE(logContains("ラス２ゲット(通常)"));
        }
    }
    EXPECT_GT(helped, 10);
}

TEST_F(SuccessLayerTest, TheDrawOpensAsFarAsTheUnlockLevel) {
    struct Case {
        int area;
        int unlock;
        std::initializer_list<int> owned;
        std::set<int> possible;
        const char* log;
    };
    // In area 1 the highest open piece equals the unlock level, while area 2 starts six levels
    // later: level 8 opens pieces up to 8 - 6 = 2, and level 5 opens none, which the draw reports
    // as -1. The row without a log text skips the check of the log.
    const Case cases[] = {
        {1, 9, {}, {0, 1, 2, 3, 4, 5}, "通常抽選ゲット"},
        {1, 2, {}, {0, 1, 2}, "通常抽選ゲット"},
        {2, 5, {}, {-1}, nullptr},
        {2, 8, {}, {0, 1, 2}, "通常抽選ゲット"},
        {1, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, "コンプ後抽選ゲット"},
        // Four owned but the fifth piece is not open yet: no help.
        {1, 3, {0, 1, 2, 3}, {0, 1, 2, 3}, "通常抽選ゲット"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.unlock));
        play(1, c.area);
        gdm()->setItemUnlock(1, c.unlock);
        own(1, c.area, c.owned);
        SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO_SMALL, 0);
        clearLog();
        std::map<int, int> drawn;
        for (int draw = 0; draw < 600; ++draw) {
            ++drawn[layer->reaItemGetDrawing()];
        }
        std::set<int> seen;
        for (const auto& [piece, count] : drawn) {
            seen.insert(piece);
            // Equally likely: about 600 / n each.
            EXPECT_NEAR(count, 600.0 / double(c.possible.size()), 600.0 / double(c.possible.size()) * 0.4)
                << piece;
        }
        // The loop above visits only pieces that were drawn, so this comparison is what notices an
        // open piece that never came.
        EXPECT_EQ(seen, c.possible);
        if (c.log) {
            EXPECT_EQ(logCount(c.log), 600u);
        }
    }
}

TEST_F(SuccessLayerTest, ANewPieceIsShownWithItsNameMarkAndSoundThenOkRecordsIt) {
    play(2, 1);
    // At level 0 only piece 0 is open, which makes the draw certain.
    gdm()->setItemUnlock(2, 0);
    clearSounds();
    SuccessLayer* layer = showResult(SuccessLayer::S_MIMIKUSO, 0);
    ASSERT_EQ(layer->getItemIndex(), 0);
    EXPECT_TRUE(logContains("通常抽選ゲット"));
    EXPECT_TRUE(logContains("S耳くそ抽選結果[0]"));
    EXPECT_EQ(nameLabel(layer)->getString(), gdm()->getPlistItemNames(2, 1)[0]);
    auto* mark = layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_MARK);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(shows(mark, "kakimoji_new.png"));
    EXPECT_EQ(mark->getPosition(), mk::Vec2(200, height() / 2 + 325));
    EXPECT_EQ(layer->getPostKind(), 3);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_announce.mp3"});

    auto* item = layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_ITEM);
    EXPECT_TRUE(shows(item, "s_mimikuso020101.png"));
    EXPECT_EQ(item->getPosition(), mk::Vec2(320, height() / 2 + 60));
    EXPECT_EQ(item->getLocalZOrder(), 30);
    EXPECT_NEAR(item->getScale(), 0.1f, 0.02f);
    runSeconds(0.75);
    // The picture grows evenly from 0.1 to 1.0 over about 1.5 seconds, so halfway it stands at 0.1
    // + 0.9 / 2 = 0.55.
    EXPECT_NEAR(item->getScale(), 0.55f, 0.03f);
    runSeconds(0.8);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(layer->getChildByTag(SuccessLayer::TAG_BACK)->getLocalZOrder(), 2);
    EXPECT_GT(layer->getChildByTag(SuccessLayer::TAG_BACK)->getRotation(), 0.0f);

    clearLog();
    tapChild(layer, SuccessLayer::TAG_OK);
    // The second tap falls while the screen is already leaving and must not start the change
    // again.
    tapChild(layer, SuccessLayer::TAG_OK);
    EXPECT_EQ(logCount("[[[[[リスト画面に遷移]]]]]]"), 1u) << "a second tap leaves no second time";
    runSeconds(1.2);
    auto* list =
        dynamic_cast<ListItemLayer*>(mk::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(list, nullptr);
    // A piece brings no weight, so the total stays 0 and only the index of the new piece is handed
    // on.
    EXPECT_TRUE(logContains("List表示init:累積量[0]:新規アイテム[0]"));
    ASSERT_TRUE(runUntilIdle(list));
    EXPECT_TRUE(reloadDB()->isItemGet(2, 1, 0)) << "the game file on disk holds the piece";
}

TEST_F(SuccessLayerTest, AnOwnedPieceIsShownPlainAndRecordsNothing) {
    gdm()->setItemUnlock(1, 0);
    // The one open piece is already owned, so the draw must return it, and the screen must treat
    // it as nothing new.
    own(1, 1, {0});
    clearSounds();
    SuccessLayer* layer = showResult(SuccessLayer::S_MIMIKUSO, 0);
    EXPECT_FALSE(layer->isNew());
    EXPECT_EQ(layer->getNewIndex(), -1);
    EXPECT_EQ(layer->getChildByTag(SuccessLayer::TAG_MARK), nullptr);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_get_5.mp3"});
    tapChild(layer, SuccessLayer::TAG_OK);
    runSeconds(1.2);
    EXPECT_TRUE(logContains("List表示init:累積量[0]:新規アイテム[-1]"));
}

TEST_F(SuccessLayerTest, AHairIsNamedAndLeadsToTheHairCollection) {
    play(3, 2);
    gdm()->setMimigeGet(3, 2, 0, true);
    struct Case {
        int hair;
        bool isNew;
    };
    // The new hair comes first and the owned one last, so the tap on OK after the loop also shows
    // that an owned hair leads to the hair collection.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.hair);
        SuccessLayer* layer = showResult(SuccessLayer::MIMIGE, c.hair);
        EXPECT_TRUE(layer->isMimige());
        EXPECT_EQ(layer->isNew(), c.isNew);
        EXPECT_EQ(layer->getNewIndex(), c.isNew ? c.hair : -1);
        EXPECT_EQ(layer->getPostKind(), 4);
        EXPECT_EQ(nameLabel(layer)->getString(), gdm()->getPlistMimigeNames(3, 2)[std::size_t(c.hair)]);
        // File names count hairs from 1 while the index counts from 0, hence the + 1: hair 1 of
        // stage 3, area 2 is "s_mimige030202.png".
        EXPECT_TRUE(shows(layer->getChildByTag<mk::Sprite>(SuccessLayer::TAG_ITEM),
                          frameName("s_mimige%02d%02d%02d.png", 3, 2, c.hair + 1)));
        EXPECT_EQ(layer->getChildByTag(SuccessLayer::TAG_MARK) != nullptr, c.isNew);
    }
    clearLog();
    tapChild(mk::Director::getInstance()->getRunningScene()->getChildren().front(), SuccessLayer::TAG_OK);
    EXPECT_TRUE(logContains("[[[[[みみげ画面に遷移]]]]]]"));
}

TEST_F(SuccessLayerTest, APrizeThatCannotBeShownBecomesATinyLump) {
    SuccessLayer* unknown = showResult(static_cast<State>(7), 0);
    EXPECT_EQ(unknown->getItemState(), SuccessLayer::MIMIKUSO_SMALL);
    EXPECT_TRUE(logContains("unknown prize kind 7"));
    // Index 3 has no hair to show here, so the screen falls back to a lump and must no longer call
    // itself a hair.
    SuccessLayer* noHair = showResult(SuccessLayer::MIMIGE, 3);
    EXPECT_EQ(noHair->getItemState(), SuccessLayer::MIMIKUSO_SMALL);
    EXPECT_FALSE(noHair->isMimige());
    play(1, 2);
    // The pieces of area 2 open from level 6 on, so at level 2 the draw finds none and the prize
    // turns into a lump.
    gdm()->setItemUnlock(1, 2);
    SuccessLayer* closed = showResult(SuccessLayer::S_MIMIKUSO, 0);
    EXPECT_EQ(closed->getItemState(), SuccessLayer::MIMIKUSO_SMALL);
    EXPECT_GE(closed->getKusoSize(), 1);
    EXPECT_LE(closed->getKusoSize(), 8);
}

TEST_F(SuccessLayerTest, TheLayoutStandsWhereThePlayerExpectsIt) {
    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
    float h = height();
    struct Child {
        int tag;
        int z;
        mk::Vec2 pos;
    };
    // Heights are measured from the middle of the visible area, so the layout holds for any screen
    // height; the logo alone is fixed at the origin.
    const Child children[] = {
        {SuccessLayer::TAG_OK, 20, {165, h / 2 - 350}},
        {SuccessLayer::TAG_TWITTER, 20, {327, h / 2 - 350}},
        {SuccessLayer::TAG_FACEBOOK, 20, {427, h / 2 - 350}},
        {SuccessLayer::TAG_LINE, 20, {527, h / 2 - 350}},
        {SuccessLayer::TAG_BACK, 2, {320, h / 2}},
        {SuccessLayer::TAG_LOGO, 5, {0, 0}},
    };
    for (const Child& c : children) {
        SCOPED_TRACE(c.tag);
        mk::Node* child = layer->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getLocalZOrder(), c.z);
        EXPECT_EQ(child->getPosition(), c.pos);
    }
    EXPECT_EQ(nameLabel(layer)->getLocalZOrder(), 30);
    EXPECT_FLOAT_EQ(nameLabel(layer)->getFontSize(), 50);
    EXPECT_EQ(nameLabel(layer)->getTextColor(), (mk::Color4B{0, 0, 255, 255}));
    mk::Node* back = layer->getChildByTag(SuccessLayer::TAG_BACK);
    runSeconds(1.5);
    // Half a turn in 1.5 seconds is 120 degrees a second, or 2 degrees a frame at 60 frames a
    // second, so the tolerance allows for about two frames.
    EXPECT_NEAR(back->getRotation(), 180.0f, 4.0f);
}

TEST_F(SuccessLayerTest, ThePostingButtonsHandTheirTextToTheHost) {
    play(3, 1);
    SuccessLayer* layer = showResult(SuccessLayer::MIMIKUSO, 0);
    // Built from the values the screen itself reports, so the test checks that they reach the host
    // unchanged, not how the text is worded.
    std::string text = SNSController::makeText(layer->getPostKind(), 3, 1, layer->getKusoSize(),
                                               layer->getTotalKuso(), 0, layer->getItemIndex());
    hostCalls().clear();
    tapChild(layer, SuccessLayer::TAG_TWITTER);
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "launchTwitter");
    EXPECT_EQ(hostCalls().calls()[0].arguments[0].text, text);
    EXPECT_EQ(hostCalls().calls()[0].arguments[1].text, "");

    hostCalls().clear();
    tapChild(layer, SuccessLayer::TAG_LINE);
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "launchUrlEncording");
    EXPECT_EQ(hostCalls().calls()[0].arguments[1].text, text);

    // Facebook first explains the paste, and posts once its box is answered.
    hostCalls().clear();
    tapChild(layer, SuccessLayer::TAG_FACEBOOK);
    std::vector<QxMsgbox*> boxes = boxesOn(layer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getLocalZOrder(), 500);
    EXPECT_EQ(boxText(boxes[0]), "投稿文がまっしろの場合は、ポップアップ表示後に貼り付けを行って下さい");
    // While the box is open nothing may have reached the host, neither the copy nor the launch.
    EXPECT_TRUE(hostCalls().calls().empty());
    tapOk(boxes[0]);
    std::vector<std::string> methods;
    for (const mk::HostCall& call : hostCalls().calls()) {
        methods.push_back(call.method);
    }
    // The text must be on the clipboard before Facebook opens, because the player may have to
    // paste it there.
    EXPECT_EQ(methods, (std::vector<std::string>{"CopyClipBoard", "launchFacebook"}));
    EXPECT_EQ(hostCalls().calls().back().arguments[0].text, text);
    EXPECT_TRUE(boxesOn(layer).empty());
}

} // namespace
