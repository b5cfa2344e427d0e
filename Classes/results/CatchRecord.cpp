/*
 * Books a won catch into the store and returns the values from before it. Both entry points take
 * the snapshot first, since the setters overwrite what it reads, then change only what the catch
 * adds and save at the end. ListItemLayer::setEffect replays the difference from the returned
 * record.
 */
#include "results/CatchRecord.h"

#include "data/GameDM.h"

#include <algorithm>

namespace {
constexpr long long TOTAL_CAP = 999999999999999LL;
constexpr int PIECES = 6;
constexpr int HAIRS = 3;
constexpr int TOP_LEVEL = 11;

CatchRecord before(GameDM* store) {
    int stage = store->getStageNum();
    CatchRecord record;
    record.totalAllBefore = store->getTotalKusoAll();
    record.totalStageBefore = store->getTotalKusoStage(stage);
    record.bestBefore = store->getBestKuso();
    record.unlockBefore = store->getItemUnlock(stage);
    return record;
}

bool pageComplete(GameDM* store, int stage, int area) {
    for (int i = 0; i < PIECES; ++i) {
        if (!store->isItemGet(stage, area, i)) {
            return false;
        }
    }
    return true;
}
} // namespace

long long CatchRecord::unlockThreshold(int level) {
    // The two formulas meet at level 6 with 3,000,000; level 7 then needs 4,000,000 and level 11
    // needs 8,000,000.
    return level <= 6 ? level * 500000LL : (level - 3) * 1000000LL;
}

CatchRecord CatchRecord::recordKuso(GameDM* store, int weight, int newPiece) {
    int stage = store->getStageNum();
    int area = store->getAreaNum();
    CatchRecord record = before(store);
    if (weight > 0) {
        record.weight = weight;
        long long stageTotal = std::min(record.totalStageBefore + weight, TOTAL_CAP);
        store->setTotalKusoAll(std::min(record.totalAllBefore + weight, TOTAL_CAP));
        store->setTotalKusoStage(stage, stageTotal);
        if (record.bestBefore < weight) {
            store->setBestKuso(weight);
        }
        int level = record.unlockBefore;
        // One catch can pass several levels: a total of 1,600,000 lifts level 0 to 3. The total
        // must exceed the threshold, so exactly 500,000 stays at 0.
        while (level < TOP_LEVEL && stageTotal > unlockThreshold(level + 1)) {
            ++level;
        }
        store->setItemUnlock(stage, level);
    }
    // A piece already owned leaves newIndex at -1, so there is nothing to reveal.
    if (newPiece >= 0 && newPiece < PIECES && !store->isItemGet(stage, area, newPiece)) {
        record.newIndex = newPiece;
        store->setItemGet(stage, area, newPiece, true);
        // The area counts once in the clear value, however the collection was completed.
        if (pageComplete(store, stage, area)) {
            // Area numbers 1 and 2 act as bits, so both areas complete give 3.
            store->setStageClear(stage, store->getStageClear(stage) | area);
            if (area == 1) {
                store->setStageUnlock(stage, true);
            }
        }
    }
    store->saveChangedData();
    return record;
}

CatchRecord CatchRecord::recordMimige(GameDM* store, int newHair) {
    int stage = store->getStageNum();
    int area = store->getAreaNum();
    CatchRecord record = before(store);
    if (newHair >= 0 && newHair < HAIRS && !store->isMimigeGet(stage, area, newHair)) {
        record.newIndex = newHair;
        store->setMimigeGet(stage, area, newHair, true);
    }
    store->saveChangedData();
    return record;
}
