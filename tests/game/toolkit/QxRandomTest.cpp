/*
 * Checks a random-number service that draws from registered pools, addressed by the id their
 * registration returned, or from a range given in the call itself. The tests get a fresh service
 * from the fixture and set the fixed seed before creating the service they draw from. That seed is
 * static state shared by services, so the fixture clears it after each test. Range tests run many
 * draws under a fixed seed, which keeps their outcome repeatable.
 */
#include "toolkit/QxRandom.h"

#include "mk/base/AutoreleasePool.h"
#include "mk/base/RefPtr.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

class QxRandomTest : public mk_test::HeadlessTest {
protected:
    void TearDown() override {
        // The seed outlives the service objects. If it stayed set, WithoutAFixedSeedRunsDiffer
        // would draw two equal sequences when run later in the same process.
        QxRandom::clearFixedSeed();
        mk_test::HeadlessTest::TearDown();
    }

    static mk::RefPtr<QxRandom> make() {
        mk::RefPtr<QxRandom> service(QxRandom::create());
        // The RefPtr has to hold the service before this, because clearing the pool drops the
        // reference that create() left there.
        mk::AutoreleasePool::getInstance().clear();
        return service;
    }

    // The start-up pools, then a mixture of every kind of draw.
    static std::vector<double> drawMixture(QxRandom& random) {
        // Registration order decides the ids used below: integer pools 0 and 1, and float pool 0
        // in its own numbering.
        random.addIntRandom(0, 3000);
        random.addIntRandom(1, 7);
        random.addFloatRandom(-290, -40);
        std::vector<double> draws;
        // Fifty rounds of six draws give 300 values. A double holds each int, float and bool
        // exactly, so whole sequences can be compared with ==.
        for (int i = 0; i < 50; ++i) {
            draws.push_back(random.randomInt(0));
            draws.push_back(random.randomInt(1));
            draws.push_back(random.randomFloat(0));
            draws.push_back(random.randomIntAtOnce(-100, 100));
            draws.push_back(random.randomFloatAtOnce(0, 1));
            draws.push_back(random.randomBernoulliAtOnce(0.5f));
        }
        return draws;
    }
};

TEST_F(QxRandomTest, AFixedSeedReproducesEveryDraw) {
    QxRandom::setFixedSeed(42);
    std::vector<double> first = drawMixture(*make());
    std::vector<double> second = drawMixture(*make());
    EXPECT_EQ(first, second);

    QxRandom::setFixedSeed(43);
    EXPECT_NE(drawMixture(*make()), first);
}

TEST_F(QxRandomTest, WithoutAFixedSeedRunsDiffer) {
    std::vector<double> first = drawMixture(*make());
    std::vector<double> second = drawMixture(*make());
    EXPECT_NE(first, second);
}

TEST_F(QxRandomTest, APoolsSequenceDoesNotDependOnOtherDraws) {
    QxRandom::setFixedSeed(7);
    mk::RefPtr<QxRandom> quiet = make();
    quiet->addIntRandom(0, 3000);
    quiet->addFloatRandom(-290, -40);
    mk::RefPtr<QxRandom> busy = make();
    busy->addIntRandom(0, 3000);
    busy->addFloatRandom(-290, -40);
    // Both services draw twice from the integer pool and once from the float pool per round. The
    // busy one adds two one-off draws and takes its second integer before the float, so equal
    // results show that neither shifts a pool's sequence.
    for (int i = 0; i < 100; ++i) {
        int expectedInt = quiet->randomInt(0);
        float expectedFloat = quiet->randomFloat(0);
        busy->randomIntAtOnce(0, 10);
        busy->randomFloatAtOnce(0, 10);
        ASSERT_EQ(busy->randomInt(0), expectedInt) << i;
        busy->randomInt(0);
        quiet->randomInt(0);
        ASSERT_EQ(busy->randomFloat(0), expectedFloat) << i;
    }
}

TEST_F(QxRandomTest, PoolIdsCountFromZeroByKind) {
    mk::RefPtr<QxRandom> random = make();
    EXPECT_EQ(random->addIntRandom(0, 3000), 0);
    EXPECT_EQ(random->addFloatRandom(-290, -40), 0);
    EXPECT_EQ(random->addIntRandom(1, 7), 1);
    EXPECT_EQ(random->addFloatRandom(0, 1), 1);
}

TEST_F(QxRandomTest, DrawsStayInTheirRanges) {
    QxRandom::setFixedSeed(1);
    mk::RefPtr<QxRandom> random = make();
    int mystery = random->addIntRandom(0, 3000);
    int wall = random->addIntRandom(1, 7);
    int depth = random->addFloatRandom(-290, -40);
    std::set<int> walls;
    // The two trackers start at the opposite ends of the range, so the draws themselves must bring
    // them to 0 and 3000.
    int smallest = 3000;
    int largest = 0;
    // With 3001 possible values, 60000 draws give about 20 per value, enough to expect both end
    // points. Integer ranges include their upper bound, while float ranges stop short of it.
    for (int i = 0; i < 60000; ++i) {
        int m = random->randomInt(mystery);
        ASSERT_GE(m, 0);
        ASSERT_LE(m, 3000);
        smallest = std::min(smallest, m);
        largest = std::max(largest, m);
        int w = random->randomInt(wall);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 7);
        walls.insert(w);
        float d = random->randomFloat(depth);
        ASSERT_GE(d, -290.0f);
        ASSERT_LT(d, -40.0f);
    }
    EXPECT_EQ(smallest, 0);
    EXPECT_EQ(largest, 3000);
    EXPECT_EQ(walls.size(), 7u);
}

TEST_F(QxRandomTest, OneOffDraws) {
    QxRandom::setFixedSeed(2);
    mk::RefPtr<QxRandom> random = make();
    std::set<int> bits;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(random->randomIntAtOnce(5, 5), 5);
        bits.insert(random->randomIntAtOnce(0, 1));
        ASSERT_FALSE(random->randomBernoulliAtOnce(0));
        ASSERT_TRUE(random->randomBernoulliAtOnce(1));
        // The upper bound rounds to the very next float after 1, so 1.0f is the one value allowed.
        // A draw that rounded up to the bound would fail.
        float f = random->randomFloatAtOnce(1.0f, 1.0000001f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 1.0000001f);
        float g = random->randomFloatAtOnce(-3, 4);
        ASSERT_GE(g, -3.0f);
        ASSERT_LT(g, 4.0f);
    }
    EXPECT_EQ(bits, (std::set<int>{0, 1}));
    // A one-value range and chances of exactly 0 and 1 are valid requests and must not be logged.
    EXPECT_FALSE(logContains("QxRandom"));
}

TEST_F(QxRandomTest, IndexPickersCoverTheList) {
    QxRandom::setFixedSeed(3);
    mk::RefPtr<QxRandom> random = make();
    mk::ValueVector values(4, mk::Value("line"));
    std::vector<std::string> texts(3, "name");
    std::set<int> valueIndexes;
    std::set<int> textIndexes;
    for (int i = 0; i < 500; ++i) {
        valueIndexes.insert(random->getRandomIndexAsValueVector(values));
        textIndexes.insert(random->getRandomIndexAsVectorString(texts));
    }
    // Comparing whole sets checks both directions: no index is left out, and none past the end,
    // such as 4, is returned.
    EXPECT_EQ(valueIndexes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(textIndexes, (std::set<int>{0, 1, 2}));
}

TEST_F(QxRandomTest, BadRequestsGiveNeutralValues) {
    mk::RefPtr<QxRandom> random = make();
    random->addIntRandom(1, 7);
    random->addFloatRandom(-290, -40);
    // One pool of each kind exists, so id 0 is valid while 1 and -1 are not.
    EXPECT_EQ(random->randomInt(1), 0);
    EXPECT_EQ(random->randomInt(-1), 0);
    EXPECT_EQ(random->randomFloat(1), 0.0f);
    EXPECT_EQ(random->getRandomIndexAsValueVector({}), -1);
    EXPECT_EQ(random->getRandomIndexAsVectorString({}), -1);
    // A reversed range gives its first argument, and chances outside 0 to 1 act like the nearer
    // end.
    EXPECT_EQ(random->randomIntAtOnce(5, 2), 5);
    EXPECT_EQ(random->randomFloatAtOnce(5, 2), 5.0f);
    EXPECT_FALSE(random->randomBernoulliAtOnce(-0.5f));
    EXPECT_TRUE(random->randomBernoulliAtOnce(1.5f));
    EXPECT_FALSE(random->randomBernoulliAtOnce(std::nanf("")));
    // The ten bad requests above log one line each. The count is taken before the reversed pool
    // below is registered.
    EXPECT_EQ(logCount("QxRandom"), 10u);
    EXPECT_TRUE(logContains("QxRandom: no integer pool 1"));
    // A pool registered the wrong way round still draws from a valid range.
    int id = random->addIntRandom(9, 3);
    EXPECT_EQ(random->randomInt(id), 9);
}

} // namespace
