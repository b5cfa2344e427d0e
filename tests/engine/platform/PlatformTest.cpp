// Installing a platform puts each of its services where the engine and the game find them.
#include "mk_test/HeadlessTest.h"
#include "mk_test/MemoryContentReader.h"
#include "mk_test/RecordingApplication.h"
#include "mk_test/RecordingHostBridge.h"

#include "mk/base/WallClock.h"
#include "mk/files/FileUtils.h"
#include "mk/platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class TestPlatform : public mk::Platform {
public:
    std::string writable;
    mk_test::MemoryContentReader assets;
    std::vector<mk::Log::Line> logged;
    // Only for looking: createHostBridge hands the ownership to its caller, so this stays null
    // until a bridge is requested and is valid only while that bridge exists.
    mk::RecordingHostBridge* bridge = nullptr;

    std::string writablePath() const override { return writable; }
    std::vector<std::string> contentFolders() const override { return {""}; }
    mk::ContentReader& contentReader() override { return assets; }
    mk::Size frameSize() const override { return mk::Size(720, 1280); }
    mk::Log::Sink logSink() override {
        // The sink captures this object, so it must be taken out of the log before the platform is
        // destroyed. That is why the tests that install one set the sink to null.
        return [this](const mk::Log::Line& line) { logged.push_back(line); };
    }
    std::unique_ptr<mk::HostBridge> createHostBridge() override {
        auto made = std::make_unique<mk::RecordingHostBridge>();
        bridge = made.get();
        return made;
    }
    std::optional<std::int64_t> wallClockStart() const override { return 1234; }
    int pumpFrames() override { return 0; }
};

class PlatformTest : public mk_test::HeadlessTest {
protected:
    void TearDown() override {
        // The platforms are local to the test bodies and are gone by now, and their content
        // readers with them. The shared FileUtils must let go of the reader before the base class
        // tears down the rest.
        mk::FileUtils::getInstance().setContentReader(nullptr);
        HeadlessTest::TearDown();
    }
};

TEST_F(PlatformTest, InstallingPutsEveryServiceInPlace) {
    TestPlatform platform;
    // Neither phone nor files is created here, so install has to make both levels.
    platform.writable = writableDir() + "phone/files";
    platform.assets.add("db_words.plist", "words");
    std::string error;
    ASSERT_TRUE(mk::Platform::install(platform, error)) << error;
    mk::Log::Sink sink = mk::Log::getSink();

    EXPECT_EQ(mk::Platform::current(), &platform);
    EXPECT_TRUE(std::filesystem::is_directory(platform.writable));
    EXPECT_EQ(mk::FileUtils::getInstance().getWritablePath(), platform.writable + "/");
    // The content lives in the reader's memory, so the lookup answers with the bare name and not
    // with a path on the disk.
    EXPECT_EQ(mk::FileUtils::getInstance().fullPathForFilename("db_words.plist"), "db_words.plist");
    EXPECT_EQ(mk::Director::getInstance()->getFrameSize().width, 720);
    // Exactly the start value given by the platform, so the clock has not moved on since the
    // install.
    EXPECT_EQ(mk::WallClock::now(), 1234);
    mk::HostBridge::get().call({"vibration", "()V", {}});
    ASSERT_NE(platform.bridge, nullptr);
    EXPECT_EQ(platform.bridge->calls().size(), 1u);
    mk::log("through the platform");
    ASSERT_EQ(platform.logged.size(), 1u);
    EXPECT_EQ(platform.logged[0].message, "through the platform");
    // platform dies at the end of this test, and the sink would write into its vector.
    mk::Log::setSink(nullptr);
}

// Whatever still asks for the platform after its host let it go finds none rather than a dangling
// one, and letting go of a platform that is not the current one changes nothing.
TEST_F(PlatformTest, ADestroyedPlatformIsCurrentNoLonger) {
    auto first = std::make_unique<TestPlatform>();
    auto second = std::make_unique<TestPlatform>();
    auto never = std::make_unique<TestPlatform>();
    // The third platform gets no folder because it is never installed; it is there only to be
    // destroyed.
    first->writable = second->writable = writableDir() + "files";
    std::string error;
    ASSERT_TRUE(mk::Platform::install(*first, error)) << error;
    ASSERT_TRUE(mk::Platform::install(*second, error)) << error;
    // The sink belongs to the second platform, which is destroyed further down.
    mk::Log::setSink(nullptr);

    first.reset();
    EXPECT_EQ(mk::Platform::current(), second.get());
    never.reset();
    EXPECT_EQ(mk::Platform::current(), second.get());
    second.reset();
    EXPECT_EQ(mk::Platform::current(), nullptr);
}

TEST_F(PlatformTest, AWritableFolderThatCannotBeMadeFailsTheInstall) {
    TestPlatform platform;
    // A regular file where a parent folder would be needed, so the creation has to fail.
    std::string file = writeContent("a_file", "x");
    platform.writable = file + "/data";
    std::string error;
    EXPECT_FALSE(mk::Platform::install(platform, error));
    // The message must name the folder, so that the cause can be seen from the error alone.
    EXPECT_NE(error.find(file + "/data"), std::string::npos) << error;
    // Done although the install failed, as the sink may have been put in place before the failure.
    mk::Log::setSink(nullptr);
}

// Devices repeat themselves (two focus losses, a hidden page hidden again) and announce a return
// that never left; the game hears each change once. Closing saves whatever the state.
TEST_F(PlatformTest, TheGameHearsEachGoAndReturnOnceAndClosingAlwaysSaves) {
    struct Case {
        const char* steps; // b: background, f: foreground, c: closing
        std::vector<std::string> heard;
        bool inBackground;
    };
    // In "bbff" the second b and the second f change nothing and go unheard. In "bc" the closing
    // is heard as another "background" although the game is already there. Closing leaves the
    // state alone: after "c" the platform still counts as in front, and after "bc" a return is
    // still heard, as "bcf" shows.
    const Case cases[] = {
        {"bbff", {"background", "foreground"}, false},
        {"fb", {"background"}, true},
        {"bfbf", {"background", "foreground", "background", "foreground"}, false},
        {"c", {"background"}, false},
        {"bc", {"background", "background"}, true},
        {"bcf", {"background", "background", "foreground"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Made anew for each case, so neither the state nor the recorded calls carry over from the
        // one before.
        TestPlatform platform;
        mk_test::RecordingApplication game;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'b') {
                platform.enterBackground();
            } else if (*step == 'f') {
                platform.enterForeground();
            } else {
                // A static call, unlike the other two steps: it works without naming a platform,
                // and none has been installed in this test.
                mk::Platform::closing();
            }
        }
        EXPECT_EQ(game.calls, c.heard);
        EXPECT_EQ(platform.inBackground(), c.inBackground);
    }
}

} // namespace
