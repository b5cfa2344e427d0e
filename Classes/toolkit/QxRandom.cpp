/*
 * Draws random numbers from a main generator and from separately seeded pools. init chooses the
 * source of seeds and must run before pools are added, because nextSeed feeds the main generator
 * first and then each new pool. A pool is an engine and a distribution at the same index of two
 * lists, and that index is its id.
 */
#include "toolkit/QxRandom.h"

#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"

#include <cmath>
#include <exception>

// Read only in init, so changing it leaves services that already exist as they are.
std::optional<unsigned> QxRandom::fixedSeed_;

QxRandom* QxRandom::create() {
    return mk::createInitialised(new QxRandom());
}

bool QxRandom::init() {
    if (!mk::Node::init()) {
        return false;
    }
    if (fixedSeed_) {
        seedSequence_.seed(*fixedSeed_);
        seedFixed_ = true;
    } else {
        try {
            device_ = std::make_unique<std::random_device>("default");
        } catch (const std::exception& error) {
            // Without a random device the game still runs, only the same way every time.
            mk::log("QxRandom: no random device (%s), fixed seeds used", error.what());
            // device_ stays null on this path, and the flag keeps nextSeed from using it.
            // seedSequence_ was not seeded either, so it starts from the default seed of mt19937.
            seedFixed_ = true;
        }
    }
    // The main generator starts from its standard default seed and is then reseeded.
    mainEngine_ = std::mt19937();
    // Takes the first seed of the source. One more nextSeed call ahead of this would shift every
    // later seed of a fixed run.
    mainEngine_.seed(nextSeed());
    return true;
}

void QxRandom::setFixedSeed(unsigned seed) {
    fixedSeed_ = seed;
}

void QxRandom::clearFixedSeed() {
    fixedSeed_.reset();
}

unsigned QxRandom::nextSeed() {
    if (seedFixed_) {
        return static_cast<unsigned>(seedSequence_());
    }
    return (*device_)();
}

float QxRandom::belowMax(float value, float min, float max) {
    // Rounding in the float distribution can land on the upper end itself, which is excluded.
    if (min < max && value >= max) {
        return std::nextafter(max, min);
    }
    return value;
}

int QxRandom::randomIntAtOnce(int min, int max) {
    if (min > max) {
        mk::log("QxRandom: randomIntAtOnce(%d, %d) has no values, %d given", min, max, min);
        return min;
    }
    return std::uniform_int_distribution<int>(min, max)(mainEngine_);
}

float QxRandom::randomFloatAtOnce(float min, float max) {
    // Written as a negation so that a NaN bound is caught too; min > max would be false for it.
    if (!(min <= max)) {
        mk::log("QxRandom: randomFloatAtOnce(%g, %g) has no values, %g given", min, max, min);
        return min;
    }
    float value = std::uniform_real_distribution<float>(min, max)(mainEngine_);
    return belowMax(value, min, max);
}

bool QxRandom::randomBernoulliAtOnce(float p) {
    double probability = p;
    if (!(probability >= 0.0 && probability <= 1.0)) {
        // NaN ends up as 0, since it is not greater than 1; 1.5 becomes 1 and -0.2 becomes 0.
        double nearest = probability > 1.0 ? 1.0 : 0.0;
        mk::log("QxRandom: randomBernoulliAtOnce(%g) is no probability, %g used", probability, nearest);
        probability = nearest;
    }
    return std::bernoulli_distribution(probability)(mainEngine_);
}

int QxRandom::getRandomIndexAsValueVector(const mk::ValueVector& list) {
    if (list.empty()) {
        mk::log("QxRandom: no index in an empty list");
        return -1;
    }
    // Both bounds are inclusive, hence the - 1: five entries give 0 to 4.
    return randomIntAtOnce(0, static_cast<int>(list.size()) - 1);
}

int QxRandom::getRandomIndexAsVectorString(const std::vector<std::string>& list) {
    if (list.empty()) {
        mk::log("QxRandom: no index in an empty list");
        return -1;
    }
    return randomIntAtOnce(0, static_cast<int>(list.size()) - 1);
}

int QxRandom::addIntRandom(int min, int max) {
    if (min > max) {
        mk::log("QxRandom: addIntRandom(%d, %d) has no values, pool of %d only", min, max, min);
        // The pool is narrowed, not refused, so an id is still handed out: bounds 9 and 3 give a
        // pool that yields only 9.
        max = min;
    }
    // Engine and distribution must be appended together, because randomInt looks both up with one
    // id.
    intEngines_.emplace_back(nextSeed());
    intDistributions_.emplace_back(min, max);
    lastIntId_ = static_cast<int>(intEngines_.size()) - 1;
    return lastIntId_;
}

int QxRandom::randomInt(int id) {
    // lastIntId_ is -1 until a pool is added, so at first no id passes.
    if (id < 0 || id > lastIntId_) {
        mk::log("QxRandom: no integer pool %d", id);
        return 0;
    }
    return intDistributions_[id](intEngines_[id]);
}

int QxRandom::addFloatRandom(float min, float max) {
    if (!(min <= max)) {
        mk::log("QxRandom: addFloatRandom(%g, %g) has no values, pool of %g only", min, max, min);
        max = min;
    }
    floatEngines_.emplace_back(nextSeed());
    floatDistributions_.emplace_back(min, max);
    lastFloatId_ = static_cast<int>(floatEngines_.size()) - 1;
    return lastFloatId_;
}

float QxRandom::randomFloat(int id) {
    if (id < 0 || id > lastFloatId_) {
        mk::log("QxRandom: no float pool %d", id);
        return 0.0f;
    }
    const std::uniform_real_distribution<float>& range = floatDistributions_[id];
    return belowMax(floatDistributions_[id](floatEngines_[id]), range.a(), range.b());
}
