/*
 * Installs the headless and window platforms and checks what that does to process-wide state: the
 * clock, the writable and search folders, the frame size and the host bridge. A second fixture
 * changes XDG_DATA_HOME and HOME to see where saves go when no data folder is given. Both fixtures
 * undo their changes, since later tests in the process would otherwise inherit them.
 */
#include "DesktopHostBridge.h"
#include "HeadlessPlatform.h"
#include "WindowPlatform.h"

#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "mk/host/HostBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The closing slash lets tests append a name directly.
        scratch = ::testing::TempDir() + "host_env_" + std::to_string(getpid()) + "/";
        mk::Director::getInstance()->reset();
    }
    void TearDown() override {
        // Clock, bridge and director outlive a test, while the platforms are locals of the test
        // bodies and are already destroyed here. Resetting all three keeps later tests from using
        // what a platform installed.
        mk::WallClock::useSystemClock();
        mk::HostBridge::set(nullptr);
        mk::Director::getInstance()->reset();
        std::system(("rm -rf '" + scratch + "'").c_str());
    }
    std::string scratch;
};

TEST_F(DesktopPlatformTest, InstallingAppliesClockFoldersAndFrameSize) {
    HostOptions options;
    options.clockEpoch = 1700000000;
    // Neither level of this path exists yet, so installing has to create the parent as well. The
    // path is given without a closing slash and is expected back with one.
    options.dataDir = scratch + "saves/deeper";
    options.resourcesDir = scratch + "content";
    options.screenWidth = 768;
    options.screenHeight = 1024;
    HeadlessPlatform platform(options);
    std::string error;
    ASSERT_TRUE(mk::Platform::install(platform, error)) << error;

    EXPECT_EQ(1700000000, mk::WallClock::now());
    EXPECT_TRUE(std::filesystem::is_directory(scratch + "saves/deeper"));
    EXPECT_EQ(scratch + "saves/deeper/", mk::FileUtils::getInstance().getWritablePath());
    EXPECT_EQ(std::vector<std::string>{scratch + "content/"}, mk::FileUtils::getInstance().getSearchPaths());
    EXPECT_FLOAT_EQ(768, mk::Director::getInstance()->getFrameSize().width);
    EXPECT_FLOAT_EQ(1024, mk::Director::getInstance()->getFrameSize().height);
}

TEST_F(DesktopPlatformTest, TheWindowAndTheHeadlessRunInstallTheirOwnBridge) {
    HostOptions options;
    options.dataDir = scratch + "saves";
    std::string error;
    HeadlessPlatform headless(options);
    ASSERT_TRUE(mk::Platform::install(headless, error)) << error;
    // The cast gives null for any other kind of bridge, which the next line catches before mode()
    // is called.
    auto* bridge = dynamic_cast<DesktopHostBridge*>(&mk::HostBridge::get());
    ASSERT_NE(nullptr, bridge);
    EXPECT_EQ(DesktopHostBridge::Mode::HEADLESS, bridge->mode());

    WindowPlatform window(options);
    // The first platform is still alive here; installing the second has to replace its bridge.
    ASSERT_TRUE(mk::Platform::install(window, error)) << error;
    bridge = dynamic_cast<DesktopHostBridge*>(&mk::HostBridge::get());
    ASSERT_NE(nullptr, bridge);
    EXPECT_EQ(DesktopHostBridge::Mode::WINDOW, bridge->mode());
}

TEST_F(DesktopPlatformTest, ContentDefaultsToTheFolderBesideTheProgram) {
    EXPECT_EQ(std::string(MIMI_BINARY_DIR) + "/bin/", DesktopPlatform::executableFolder());
    EXPECT_EQ(std::string(MIMI_CONTENT_DIR) + "/", DesktopPlatform::resourcesFolder(HostOptions()));
}

TEST_F(DesktopPlatformTest, ADataFolderThatCannotBeMadeIsAnError) {
    // Creates an ordinary file at the place where the data path needs a folder. No folder can be
    // made below a file, whatever the user's permissions.
    ASSERT_EQ(0, system(("mkdir -p '" + scratch + "' && touch '" + scratch + "file'").c_str()));
    HostOptions options;
    options.dataDir = scratch + "file/data";
    HeadlessPlatform platform(options);
    std::string error;
    EXPECT_FALSE(mk::Platform::install(platform, error));
    EXPECT_NE(std::string::npos, error.find(scratch + "file/data")) << error;
}

class DesktopWritablePath : public testing::Test {
protected:
    void SetUp() override {
        save("XDG_DATA_HOME", dataHome_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", dataHome_);
        restore("HOME", home_);
    }

private:
    using Saved = std::pair<bool, std::string>;
    // The flag records whether the variable existed, because an empty value and an unset variable
    // have to be restored differently.
    static void save(const char* name, Saved& saved) {
        const char* value = std::getenv(name);
        saved = {value != nullptr, value ? value : ""};
    }
    static void restore(const char* name, const Saved& saved) {
        if (saved.first) {
            ::setenv(name, saved.second.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    Saved dataHome_;
    Saved home_;
};

TEST_F(DesktopWritablePath, FollowsXdgDataHomeOrFallsBackToTheHomeFolder) {
    ::setenv("HOME", "/home/player", 1);
    struct Case {
        const char* dataHome; // null: unset
        const char* expected;
    };
    // A closing slash must not be doubled. Empty and relative values count as unset, so those
    // cases all give the folder under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/mimi/"},
        {"/data/xdg/", "/data/xdg/mimi/"},
        {nullptr, "/home/player/.local/share/mimi/"},
        {"", "/home/player/.local/share/mimi/"},
        {"relative/place", "/home/player/.local/share/mimi/"},
    };
    for (const Case& c : cases) {
        if (c.dataHome) {
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        // The null case is printed as "(unset)", because a null C string must not be sent to a
        // stream.
        EXPECT_EQ(DesktopPlatform::defaultWritablePath(), c.expected)
            << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST_F(DesktopWritablePath, UsesTheAccountsHomeWhenHomeIsUnset) {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With both variables gone, the home folder has to come from somewhere other than the
    // environment.
    std::string path = DesktopPlatform::defaultWritablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // The expected ending is 19 characters long. A path shorter than that would make the
    // subtraction wrap, and substr would throw.
    EXPECT_EQ(path.substr(path.size() - 19), "/.local/share/mimi/");
}

} // namespace
