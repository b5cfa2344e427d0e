// Saves interrupted at every step of the way: the Nth create, write, fsync, close or rename fails,
// or the disk stops dead after any step, in the middle of a run of saves of both files. Whatever
// happened, the next start must find for each file either the save before or the save being made,
// each complete, never a torn file and never the defaults while a good copy exists; and the next
// save after the fault must work again.
#include "StoreFolder.h"

#include "data/SaveKeys.h"
#include "mk_test/FaultyFileSystem.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Operation = mk::FaultyFileSystem::Operation;

// The values one round of saving writes: every round differs in each of them, none is a default.
struct Round {
    int stage;
    int cureItems;
    int pain;
    long long total;
    int best;
};

Round roundNumber(int n) {
    return {1 + n % 7, 2 + n, 10 + 5 * n, 1000000LL * (n + 1), 3000 + n};
}

const char* nameOf(Operation operation) {
    switch (operation) {
    case Operation::READ:
        return "read";
    case Operation::CREATE:
        return "create";
    case Operation::WRITE:
        return "write";
    case Operation::SYNC:
        return "fsync";
    case Operation::CLOSE:
        return "close";
    case Operation::RENAME:
        return "rename";
    case Operation::SYNC_DIRECTORY:
        return "folder fsync";
    case Operation::REMOVE:
        return "remove";
    }
    return "?";
}

// How one save of both files ends.
enum class Fault { FAIL, CRASH };

struct Case {
    Fault fault;
    Operation operation; // the failing operation (FAIL)
    int nth;             // its count (FAIL), or the steps run before the crash (CRASH)
};

std::string describe(const Case& c) {
    if (c.fault == Fault::CRASH) {
        return "crash after " + std::to_string(c.nth) + " steps";
    }
    return "the " + std::to_string(c.nth) + ". " + nameOf(c.operation) + " fails";
}

class InterruptedSaves : public StoreFolder {
protected:
    void TearDown() override {
        mk::FileSystem::install(previous_);
        StoreFolder::TearDown();
    }

    void emptyFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(writableDir())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    static void fill(GameDM& store, const Round& round) {
        store.setStageNum(round.stage);
        store.setCureItemCount(round.cureItems);
        store.setMimiPain(round.pain);
        store.setTotalKusoAll(round.total);
        store.setBestKuso(round.best);
    }

    // Which round each file holds on the next start, or -1 when it holds anything else.
    static int mainRound(const GameDM& store, int upTo) {
        for (int n = 0; n <= upTo; ++n) {
            Round r = roundNumber(n);
            if (store.getStageNum() == r.stage && store.getCureItemCount() == r.cureItems) {
                return n;
            }
        }
        return -1;
    }
    static int gameRound(const GameDM& store, int upTo) {
        for (int n = 0; n <= upTo; ++n) {
            Round r = roundNumber(n);
            if (store.getMimiPain() == r.pain && store.getTotalKusoAll() == r.total &&
                store.getBestKuso() == r.best) {
                return n;
            }
        }
        return -1;
    }

    // The operations of one save of both files over earlier saves, as the faulty layer counts them.
    std::vector<Operation> stepsOfOneSave() {
        emptyFolder();
        GameDM& store = start();
        fill(store, roundNumber(0));
        store.saveDataAll();
        fill(store, roundNumber(1));
        previous_ = mk::FileSystem::install(&faulty_);
        store.saveDataAll();
        mk::FileSystem::install(previous_);
        std::vector<Operation> steps = faulty_.operations();
        faulty_.reset();
        return steps;
    }

    // Rounds 0 and 1 saved cleanly, round 2 saved through the fault, then a restart.
    void runCase(const Case& c) {
        SCOPED_TRACE(describe(c));
        emptyFolder();
        faulty_.reset();
        {
            GameDM& store = start();
            for (int n = 0; n <= 1; ++n) {
                fill(store, roundNumber(n));
                store.saveDataAll();
            }
            fill(store, roundNumber(2));
            previous_ = mk::FileSystem::install(&faulty_);
            if (c.fault == Fault::CRASH) {
                faulty_.crashAfter(c.nth);
            } else {
                faulty_.failOn(c.operation, c.nth);
            }
            store.saveDataAll();
            mk::FileSystem::install(previous_);
        }

        // The next start: each file holds round 1 or round 2, whole.
        GameDM& again = start();
        int main = mainRound(again, 2);
        int game = gameRound(again, 2);
        EXPECT_TRUE(main == 1 || main == 2) << "main file holds round " << main;
        EXPECT_TRUE(game == 1 || game == 2) << "game file holds round " << game;
        if (c.fault == Fault::FAIL) {
            bool reported = logContains("Data Save:[Faild!!]");
            bool bothNew = main == 2 && game == 2;
            // A save that did not reach the disk says so; one that did needs not.
            EXPECT_TRUE(reported || bothNew) << "a lost save was not reported";
        }

        // Saving goes on working after the fault, whatever it left behind.
        fill(again, roundNumber(3));
        again.saveDataAll();
        GameDM& third = start();
        EXPECT_EQ(mainRound(third, 3), 3);
        EXPECT_EQ(gameRound(third, 3), 3);
    }

    mk::FaultyFileSystem faulty_;
    mk::FileSystem* previous_ = nullptr;
};

TEST_F(InterruptedSaves, EveryNthOperationFailing) {
    std::vector<Operation> steps = stepsOfOneSave();
    ASSERT_FALSE(steps.empty());
    std::map<Operation, int> counts;
    for (Operation operation : steps) {
        ++counts[operation];
    }
    // Both files go through create, write, fsync, close and rename at least once.
    for (Operation operation : {Operation::CREATE, Operation::WRITE, Operation::SYNC, Operation::RENAME}) {
        EXPECT_GE(counts[operation], 2) << nameOf(operation);
    }
    for (const auto& [operation, count] : counts) {
        for (int nth = 1; nth <= count; ++nth) {
            runCase({Fault::FAIL, operation, nth});
            clearLog();
        }
    }
}

TEST_F(InterruptedSaves, ACrashAfterEveryStep) {
    std::vector<Operation> steps = stepsOfOneSave();
    ASSERT_FALSE(steps.empty());
    for (int step = 0; step <= static_cast<int>(steps.size()); ++step) {
        runCase({Fault::CRASH, Operation::READ, step});
        clearLog();
    }
}

// A crash while the save of round 2 was on its way, then another in the save of round 3 before it
// wrote anything: the start after both still finds a whole save of round 1 or 2 in each file.
TEST_F(InterruptedSaves, TwoCrashesInARow) {
    std::vector<Operation> steps = stepsOfOneSave();
    for (int step = 0; step <= static_cast<int>(steps.size()); step += 3) {
        SCOPED_TRACE("first crash after " + std::to_string(step) + " steps");
        emptyFolder();
        {
            GameDM& store = start();
            fill(store, roundNumber(1));
            store.saveDataAll();
            fill(store, roundNumber(2));
            faulty_.reset();
            previous_ = mk::FileSystem::install(&faulty_);
            faulty_.crashAfter(step);
            store.saveDataAll();
            mk::FileSystem::install(previous_);
        }
        {
            GameDM& store = start();
            fill(store, roundNumber(3));
            faulty_.reset();
            previous_ = mk::FileSystem::install(&faulty_);
            faulty_.crashAfter(1);
            store.saveDataAll();
            mk::FileSystem::install(previous_);
        }
        GameDM& again = start();
        int main = mainRound(again, 3);
        int game = gameRound(again, 3);
        EXPECT_TRUE(main == 1 || main == 2) << "main file holds round " << main;
        EXPECT_TRUE(game == 1 || game == 2) << "game file holds round " << game;
    }
}

// One file torn at a start while its backup cannot be read either: the file starts over, and the
// saves after it rotate the fresh file into the backup's place. The backup may still hold the only
// good copy (a read that failed once, a bad spot on the disk), so whatever it holds must outlive
// those saves byte for byte, while saving goes on as usual. The same double fault met again later
// keeps that backup too, beside the first.
TEST_F(InterruptedSaves, ABackupThatCannotBeReadOutlivesTheSavesAfterIt) {
    enum class Unreadable { ONCE, ALWAYS, DAMAGED };
    struct BackupCase {
        const char* file;
        Unreadable how;
        const char* name;
    };
    const BackupCase cases[] = {
        {SaveKeys::MAIN_FILE, Unreadable::ONCE, "main file, backup's read fails once"},
        {SaveKeys::MAIN_FILE, Unreadable::ALWAYS, "main file, backup's reads always fail"},
        {SaveKeys::MAIN_FILE, Unreadable::DAMAGED, "main file, backup damaged"},
        {SaveKeys::GAME_FILE, Unreadable::ONCE, "game file, backup's read fails once"},
        {SaveKeys::GAME_FILE, Unreadable::ALWAYS, "game file, backup's reads always fail"},
        {SaveKeys::GAME_FILE, Unreadable::DAMAGED, "game file, backup damaged"},
    };
    constexpr int FAULTS = 2;
    constexpr int LAST_ROUND = 1 + 3 * FAULTS;
    for (const BackupCase& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolder();
        faulty_.reset();
        const std::string backup = std::string(c.file) + SaveKeys::BACKUP_SUFFIX;
        {
            GameDM& store = start();
            for (int n = 0; n <= 1; ++n) {
                fill(store, roundNumber(n));
                store.saveDataAll();
            }
        }
        std::vector<std::string> backupBytes;
        for (int fault = 0; fault < FAULTS; ++fault) {
            if (c.how == Unreadable::DAMAGED) {
                writeBytes(backup, "<plist><dict><key>TotalKusoAll</key><string>1" + std::to_string(fault));
            } else {
                faulty_.failReadsOf(savePath(backup), c.how == Unreadable::ONCE ? 1 : 1000);
            }
            backupBytes.push_back(bytesOf(backup));
            writeBytes(c.file, "<plist><dict><key>");

            previous_ = mk::FileSystem::install(&faulty_);
            {
                GameDM& store = start();
                for (int n = 2 + 3 * fault; n <= 4 + 3 * fault; ++n) {
                    fill(store, roundNumber(n));
                    store.saveDataAll();
                }
            }
            mk::FileSystem::install(previous_);
        }

        for (int fault = 0; fault < FAULTS; ++fault) {
            EXPECT_EQ(bytesOf(keptCopy(c.file, SaveKeys::RESET_SUFFIX, fault + 1)), backupBytes[fault])
                << "the backup of fault " << fault + 1;
        }
        GameDM& again = start();
        EXPECT_EQ(mainRound(again, LAST_ROUND), LAST_ROUND);
        EXPECT_EQ(gameRound(again, LAST_ROUND), LAST_ROUND);
        clearLog();
    }
}

// A good file whose read fails once at a start, with no backup beside it: it is set aside as
// damaged, and read back from there rather than lost to a fresh start.
TEST_F(InterruptedSaves, AGoodFileSetAsideByAFailedReadComesBack) {
    for (const char* file : {SaveKeys::MAIN_FILE, SaveKeys::GAME_FILE}) {
        SCOPED_TRACE(file);
        emptyFolder();
        faulty_.reset();
        {
            GameDM& store = start();
            fill(store, roundNumber(1));
            store.saveDataAll();
        }
        std::filesystem::remove(savePath(std::string(file) + SaveKeys::BACKUP_SUFFIX));
        faulty_.failReadsOf(savePath(file), 1);

        previous_ = mk::FileSystem::install(&faulty_);
        {
            GameDM& store = start();
            EXPECT_EQ(mainRound(store, 1), 1);
            EXPECT_EQ(gameRound(store, 1), 1);
        }
        mk::FileSystem::install(previous_);
        EXPECT_TRUE(logContains("Data Load:[Damaged copy restored]:" + savePath(file)));
        EXPECT_TRUE(exists(keptCopy(file, SaveKeys::DAMAGED_SUFFIX)));

        GameDM& again = start();
        EXPECT_EQ(mainRound(again, 1), 1);
        EXPECT_EQ(gameRound(again, 1), 1);
        clearLog();
    }
}

// Both files torn on disk while their backups hold round 0 (or, in the second setup, both files and
// their backups gone while copies set aside as damaged hold round 1); the recovery at the next start
// is cut short at every step, by a failure or by a crash. Whatever it left, the start after it
// finds one of those rounds in each file, never the defaults.
class InterruptedRecovery : public InterruptedSaves {
protected:
    enum class Setup { TORN, ONLY_DAMAGED_COPIES };

    void prepare() {
        emptyFolder();
        GameDM& store = start();
        for (int n = 0; n <= 1; ++n) {
            fill(store, roundNumber(n));
            store.saveDataAll();
        }
        if (setup_ == Setup::TORN) {
            writeBytes(SaveKeys::MAIN_FILE, "<plist><dict><key>DBVersion</key>");
            writeBytes(SaveKeys::GAME_FILE, "");
            return;
        }
        for (const char* file : {SaveKeys::MAIN_FILE, SaveKeys::GAME_FILE}) {
            std::filesystem::rename(savePath(file), savePath(keptCopy(file, SaveKeys::DAMAGED_SUFFIX)));
            std::filesystem::remove(savePath(std::string(file) + SaveKeys::BACKUP_SUFFIX));
        }
    }

    std::vector<Operation> stepsOfOneRecovery() {
        prepare();
        faulty_.reset();
        previous_ = mk::FileSystem::install(&faulty_);
        start();
        mk::FileSystem::install(previous_);
        std::vector<Operation> steps = faulty_.operations();
        faulty_.reset();
        return steps;
    }

    void runRecovery(const Case& c) {
        SCOPED_TRACE(describe(c));
        prepare();
        faulty_.reset();
        previous_ = mk::FileSystem::install(&faulty_);
        if (c.fault == Fault::CRASH) {
            faulty_.crashAfter(c.nth);
        } else {
            faulty_.failOn(c.operation, c.nth);
        }
        start();
        mk::FileSystem::install(previous_);

        GameDM& again = start();
        int main = mainRound(again, 1);
        int game = gameRound(again, 1);
        if (c.fault == Fault::FAIL && c.operation == Operation::READ) {
            // The copy to recover from could not be read: that file started over, the copy kept aside.
            main = main == -1 ? keptRound(SaveKeys::MAIN_FILE, SaveKeys::CURE_ITEM_COUNT, &Round::cureItems)
                              : main;
            game = game == -1 ? keptRound(SaveKeys::GAME_FILE, SaveKeys::MIMI_PAIN, &Round::pain) : game;
        }
        const int oldest = setup_ == Setup::TORN ? 0 : 1;
        EXPECT_TRUE(main >= oldest && main <= 1) << "main file holds round " << main;
        EXPECT_TRUE(game >= oldest && game <= 1) << "game file holds round " << game;
    }

    // Which round the copy of `file` kept aside holds, told by its `key`, or -1.
    int keptRound(const char* file, const char* key, int Round::*value) {
        const char* suffix = setup_ == Setup::TORN ? SaveKeys::RESET_SUFFIX : SaveKeys::DAMAGED_SUFFIX;
        mk::PropertyList::ReadResult kept = mk::PropertyList::readFile(writableDir() + file + suffix);
        for (int n = 0; n <= 1; ++n) {
            if (kept.ok && kept.root[key] == mk::Value(std::to_string(roundNumber(n).*value))) {
                return n;
            }
        }
        return -1;
    }

    void everyStepFailingOrCrashing() {
        std::vector<Operation> steps = stepsOfOneRecovery();
        std::map<Operation, int> counts;
        for (Operation operation : steps) {
            ++counts[operation];
        }
        // Each file's copy is read and written back into place.
        EXPECT_GE(counts[Operation::READ], 2);
        EXPECT_GE(counts[Operation::RENAME], 2);
        for (const auto& [operation, count] : counts) {
            for (int nth = 1; nth <= count; ++nth) {
                runRecovery({Fault::FAIL, operation, nth});
                clearLog();
            }
        }
        for (int step = 0; step <= static_cast<int>(steps.size()); ++step) {
            runRecovery({Fault::CRASH, Operation::READ, step});
            clearLog();
        }
    }

    Setup setup_ = Setup::TORN;
};

TEST_F(InterruptedRecovery, EveryStepFailingOrCrashing) {
    everyStepFailingOrCrashing();
}

TEST_F(InterruptedRecovery, EveryStepFromADamagedCopyFailingOrCrashing) {
    setup_ = Setup::ONLY_DAMAGED_COPIES;
    everyStepFailingOrCrashing();
}

} // namespace
