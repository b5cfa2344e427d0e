#pragma once

#include "mk/base/Value.h"
#include "mk/nodes/Node.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

/// The game's one source of random numbers: one-off draws on a main generator, and numbered pools,
/// each a distribution with a generator of its own, so that a pool's sequence does not depend on
/// how often anything else draws.
///
/// Every generator is seeded from the system's random device, so each run differs. A fixed seed set
/// before creation (`setFixedSeed`) replaces the random device by a seed sequence derived from it:
/// the main generator and then every pool, in the order they are added, get the same seeds on every
/// run, which is what tests and `mimi --seed N` rely on.
class QxRandom : public mk::Node {
public:
    /// A new service with a freshly seeded main generator and no pools (autoreleased).
    static QxRandom* create();
    bool init() override;

    /// Makes every service created from now on seed reproducibly from `seed`.
    static void setFixedSeed(unsigned seed);
    /// Back to seeding from the random device for services created from now on.
    static void clearFixedSeed();

    /// A uniform integer with min <= result <= max.
    int randomIntAtOnce(int min, int max);
    /// A uniform real with min <= result < max.
    float randomFloatAtOnce(float min, float max);
    /// True with probability `p` (0 to 1).
    bool randomBernoulliAtOnce(float p);
    /// A uniformly chosen index of `list`; -1 for an empty list.
    int getRandomIndexAsValueVector(const mk::ValueVector& list);
    /// A uniformly chosen index of `list`; -1 for an empty list.
    int getRandomIndexAsVectorString(const std::vector<std::string>& list);

    /// Adds an integer pool over min..max (both included); returns its id (0 for the first).
    int addIntRandom(int min, int max);
    /// One draw of integer pool `id`; 0 for an id never added.
    int randomInt(int id);
    /// Adds a float pool over min <= x < max; returns its id (0 for the first, counted apart from
    /// the integer pools).
    int addFloatRandom(float min, float max);
    /// One draw of float pool `id`; 0 for an id never added.
    float randomFloat(int id);

private:
    unsigned nextSeed();
    static float belowMax(float value, float min, float max);

    static std::optional<unsigned> fixedSeed_;

    std::unique_ptr<std::random_device> device_;
    // Stands in for the random device while a fixed seed is set.
    std::mt19937 seedSequence_;
    bool seedFixed_ = false;

    std::mt19937 mainEngine_;
    std::vector<std::mt19937> intEngines_;
    std::vector<std::uniform_int_distribution<int>> intDistributions_;
    std::vector<std::mt19937> floatEngines_;
    std::vector<std::uniform_real_distribution<float>> floatDistributions_;
    int lastIntId_ = -1;
    int lastFloatId_ = -1;
};

// Ranges given the wrong way round, a probability outside 0..1 and an unknown pool id are logged
// and give a neutral result (the lower end, the nearest valid probability, 0) rather than the
// undefined behaviour of the standard distributions.
