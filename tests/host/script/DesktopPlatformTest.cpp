#include "HostEnvironment.h"

#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class HostEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = ::testing::TempDir() + "host_env_" + std::to_string(getpid()) + "/";
        mk::Director::getInstance()->reset();
    }
    void TearDown() override {
        mk::WallClock::useSystemClock();
        mk::Director::getInstance()->reset();
        std::system(("rm -rf '" + scratch + "'").c_str());
    }
    std::string scratch;
};

TEST_F(HostEnvironmentTest, AppliesClockFoldersAndFrameSize) {
    HostOptions options;
    options.clockEpoch = 1700000000;
    options.dataDir = scratch + "saves/deeper";
    options.resourcesDir = scratch + "content";
    options.screenWidth = 768;
    options.screenHeight = 1024;
    std::string error;
    ASSERT_TRUE(HostEnvironment::prepare(options, error)) << error;

    EXPECT_EQ(1700000000, mk::WallClock::now());
    EXPECT_TRUE(isFolder(scratch + "saves/deeper"));
    EXPECT_EQ(scratch + "saves/deeper/", mk::FileUtils::getInstance().getWritablePath());
    EXPECT_EQ(std::vector<std::string>{scratch + "content/"}, mk::FileUtils::getInstance().getSearchPaths());
    EXPECT_FLOAT_EQ(768, mk::Director::getInstance()->getFrameSize().width);
    EXPECT_FLOAT_EQ(1024, mk::Director::getInstance()->getFrameSize().height);
}

TEST_F(HostEnvironmentTest, ContentDefaultsToTheFolderBesideTheProgram) {
    EXPECT_EQ(std::string(MIMI_BINARY_DIR) + "/bin/", HostEnvironment::executableFolder());
    EXPECT_EQ(std::string(MIMI_CONTENT_DIR) + "/", HostEnvironment::resourcesFolder(HostOptions()));
}

TEST_F(HostEnvironmentTest, ADataFolderThatCannotBeMadeIsAnError) {
    ASSERT_EQ(0, system(("mkdir -p '" + scratch + "' && touch '" + scratch + "file'").c_str()));
    HostOptions options;
    options.dataDir = scratch + "file/data";
    std::string error;
    EXPECT_FALSE(HostEnvironment::prepare(options, error));
    EXPECT_NE(std::string::npos, error.find(scratch + "file/data")) << error;
}

} // namespace
