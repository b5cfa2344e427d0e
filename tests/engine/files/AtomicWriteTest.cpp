/*
 * Verifies that saving a property list either replaces the target file as a whole or leaves the
 * old one intact. The fixture writes an old save into a temporary folder, then installs a file
 * system that records operations and can fail or crash at a chosen step. Tests save over the old
 * file and inspect the return value, the contents, the names in the folder and the captured log.
 * The earlier file system returns in TearDown and, in the crash test, for the work before and
 * after each simulated crash.
 */
#include "TemporaryFolder.h"

#include "mk/base/LogCapture.h"
#include "mk_test/FaultyFileSystem.h"
#include "mk/files/PropertyList.h"

#include <gtest/gtest.h>

using mk::FaultyFileSystem;
using mk::PropertyList;
using mk::Value;
using mk::ValueMap;
using Operation = mk::FaultyFileSystem::Operation;

namespace {

const ValueMap oldData{{"DBVersion", Value("7")}, {"TotalKuso", Value("120")}};
const ValueMap newData{
    {"DBVersion", Value("7")}, {"TotalKuso", Value("999999999999999")}, {"Pain", Value("40")}};

class AtomicWrite : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PropertyList::writeFile(oldData, target_));
        oldBytes_ = folder_.read("Mimi_data_main");
        // Installed after the old save is written, so recorded operations and fault counts start
        // with the test's own calls.
        previous_ = mk::FileSystem::install(&faulty_);
    }
    // The installed pointer must stop referring to faulty_ before the fixture, which owns it, is
    // destroyed.
    void TearDown() override { mk::FileSystem::install(previous_); }

    ValueMap readBack() const {
        auto result = PropertyList::readFile(target_);
        EXPECT_TRUE(result.ok) << "the save file is damaged";
        return result.root;
    }

    // Must stay declared before target_, whose initialiser uses it; members are initialised in
    // order of declaration.
    TemporaryFolder folder_;
    const std::string target_ = folder_.file("Mimi_data_main");
    std::string oldBytes_;
    FaultyFileSystem faulty_;
    mk::FileSystem* previous_ = nullptr;
};

TEST_F(AtomicWrite, WritesThroughATemporaryFileSyncedBeforeAndAfterTheRename) {
    ASSERT_TRUE(PropertyList::writeFile(newData, target_));
    // Syncing before the rename puts the new bytes on disk before the old name refers to them.
    // Syncing the folder afterwards makes the rename itself durable.
    EXPECT_EQ(faulty_.operations(),
              (std::vector<Operation>{Operation::CREATE, Operation::WRITE, Operation::SYNC, Operation::CLOSE,
                                      Operation::RENAME, Operation::SYNC_DIRECTORY}));
    EXPECT_EQ(readBack(), newData);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"Mimi_data_main"});
}

struct FailingStep {
    Operation operation;
    // The part of the log message that names the failed step.
    const char* logged;
};

class AtomicWriteFailure : public AtomicWrite, public testing::WithParamInterface<FailingStep> {};

TEST_P(AtomicWriteFailure, LeavesTheOldFileWholeAndNoTemporaryFile) {
    // Fails the first call of this operation with ENOSPC, whose system text ends the expected
    // message.
    faulty_.failOn(GetParam().operation, 1, ENOSPC);
    mk::LogCapture capture;
    EXPECT_FALSE(PropertyList::writeFile(newData, target_));
    EXPECT_EQ(folder_.read("Mimi_data_main"), oldBytes_);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"Mimi_data_main"});
    auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "PropertyList: cannot write " + target_ + ": " + GetParam().logged +
                               " failed (No space left on device)");
}

// SYNC_DIRECTORY is absent because it follows the rename, when the old file has already been
// replaced; the next test covers it.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure,
                         testing::Values(FailingStep{Operation::CREATE, "creating the temporary file"},
                                         FailingStep{Operation::WRITE, "writing the temporary file"},
                                         FailingStep{Operation::SYNC, "syncing the temporary file"},
                                         FailingStep{Operation::CLOSE, "closing the temporary file"},
                                         FailingStep{Operation::RENAME,
                                                     "renaming the temporary file over the old one"}));

TEST_F(AtomicWrite, AFailedFolderSyncIsReportedThoughTheNewFileIsInPlace) {
    faulty_.failOn(Operation::SYNC_DIRECTORY);
    mk::LogCapture capture;
    // False need not mean that the old data stands: here the rename went through, and just its
    // durability is in doubt.
    EXPECT_FALSE(PropertyList::writeFile(newData, target_));
    EXPECT_TRUE(capture.contains("syncing the folder failed (Input/output error)"));
    EXPECT_EQ(readBack(), newData);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"Mimi_data_main"});
}

TEST_F(AtomicWrite, OnlyTheChosenCallFails) {
    // These saves make one WRITE each, so the second save fails and the file keeps newData. The
    // third WRITE is past the fault and succeeds.
    faulty_.failOn(Operation::WRITE, 2);
    mk::LogCapture capture;
    EXPECT_TRUE(PropertyList::writeFile(newData, target_));
    EXPECT_FALSE(PropertyList::writeFile(oldData, target_));
    EXPECT_TRUE(PropertyList::writeFile(oldData, target_));
    EXPECT_EQ(readBack(), oldData);
    EXPECT_EQ(capture.count("cannot write"), 1u);
}

// A crash after any number of steps leaves the old file or the new one, never a mix, and the next
// write succeeds and leaves nothing else behind.
TEST_F(AtomicWrite, ACrashAtAnyStepLeavesTheOldOrTheNewFile) {
    // Matches the six operations expected in the first test. A step added to the writing changes
    // this number and perhaps the 5 below.
    const int stepsOfOneWrite = 6;
    for (int steps = 0; steps <= stepsOfOneWrite; ++steps) {
        SCOPED_TRACE("crash after " + std::to_string(steps) + " steps");
        // The file system crashed in the previous round, so the old save is restored through the
        // earlier one.
        mk::FileSystem::install(previous_);
        ASSERT_TRUE(PropertyList::writeFile(oldData, target_));
        mk::FileSystem::install(&faulty_);
        faulty_.reset();
        faulty_.crashAfter(steps);

        mk::LogCapture capture;
        bool written = PropertyList::writeFile(newData, target_);
        EXPECT_EQ(written, steps == stepsOfOneWrite);
        EXPECT_EQ(faulty_.hasCrashed(), steps < stepsOfOneWrite);

        // Reading back and saving again through a working file system stands for the next start of
        // the program.
        mk::FileSystem::install(previous_);
        // RENAME is the fifth step. With steps == 5 the new data is in place although writeFile
        // returned false, because the folder sync did not run.
        const bool renamed = steps >= 5;
        EXPECT_EQ(readBack(), renamed ? newData : oldData);
        // What a crash leaves besides the save is at most the one temporary file beside it.
        for (const std::string& name : folder_.names()) {
            EXPECT_TRUE(name == "Mimi_data_main" || name.rfind("Mimi_data_main.tmp.", 0) == 0) << name;
        }
        EXPECT_LE(folder_.names().size(), 2u);
        // The next save tidies the leftover away.
        EXPECT_TRUE(PropertyList::writeFile(newData, target_));
        EXPECT_EQ(readBack(), newData);
        EXPECT_EQ(folder_.names(), std::vector<std::string>{"Mimi_data_main"});
    }
}

TEST_F(AtomicWrite, ASaveRemovesOnlyItsOwnLeftovers) {
    // Six characters after ".tmp." mark a leftover of this target, which the save removes.
    // "notOurs" has seven and stays, as does the leftover of another save.
    folder_.write("Mimi_data_main.tmp.Ab12Cd", "<plist><di");
    folder_.write("Mimi_data_game.tmp.Ab12Cd", "other file's");
    folder_.write("Mimi_data_main.tmp.notOurs", "longer name");
    ASSERT_TRUE(PropertyList::writeFile(newData, target_));
    EXPECT_EQ(folder_.names(), (std::vector<std::string>{"Mimi_data_game.tmp.Ab12Cd", "Mimi_data_main",
                                                         "Mimi_data_main.tmp.notOurs"}));
}

TEST_F(AtomicWrite, AFailedFirstWriteLeavesNothingBehind) {
    std::string fresh = folder_.file("Mimi_data_game");
    faulty_.failOn(Operation::SYNC);
    mk::LogCapture capture;
    EXPECT_FALSE(PropertyList::writeFile(newData, fresh));
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"Mimi_data_main"});
}

TEST_F(AtomicWrite, AMissingFolderIsAFailureNotACrash) {
    mk::LogCapture capture;
    EXPECT_FALSE(PropertyList::writeFile(newData, folder_.file("no/such/folder/Mimi_data_main")));
    EXPECT_TRUE(capture.contains("creating the temporary file failed (No such file or directory)"));
}

TEST_F(AtomicWrite, TooDeepValuesAreNotWrittenAndTheOldFileStays) {
    ValueMap deep;
    // Each round wraps a copy of the map so far, giving 70 levels around an empty map, more than
    // the writer accepts.
    for (int level = 0; level < 70; ++level) {
        deep = ValueMap{{"level", Value(deep)}};
    }
    mk::LogCapture capture;
    EXPECT_FALSE(PropertyList::writeFile(deep, target_));
    EXPECT_EQ(folder_.read("Mimi_data_main"), oldBytes_);
    // The depth is refused before the first file operation, so not even a temporary file is
    // created.
    EXPECT_TRUE(faulty_.operations().empty());
}

TEST_F(AtomicWrite, AReadErrorIsLoggedWithItsReason) {
    faulty_.failOn(Operation::READ);
    mk::LogCapture capture;
    auto result = PropertyList::readFile(target_);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(capture.messages(),
              std::vector<std::string>{"PropertyList: cannot read " + target_ + ": Input/output error"});
    // The fault hits a single call, so reading the unchanged file again succeeds.
    EXPECT_TRUE(PropertyList::readFile(target_).ok);
}

} // namespace
