// Content reaches the engine only through the content reader: the SDL_RWops reader on a folder
// (the desktop's, and on Android the APK's assets), or whatever reader a platform installs.
#include "mk_test/HeadlessTest.h"
#include "mk_test/MemoryContentReader.h"

#include "mk/audio/AudioEngine.h"
#include "mk/caches/TextureCache.h"
#include "mk/files/FileStream.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"
#include "mk/ui/Label.h"

#include "sdl/SdlContentReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SdlContentReaderTest : public mk_test::HeadlessTest {
protected:
    /// The stream read out of order: from offset 3 to past the end, the first two bytes, then from
    /// offset 1 to the end; reads past the end give nothing.
    static std::string piecesOf(mk::FileStream& stream) {
        char buffer[16] = {};
        std::string pieces;
        pieces.append(buffer, stream.read(3, buffer, sizeof buffer));
        pieces.append(buffer, stream.read(0, buffer, 2));
        pieces.append(buffer, stream.read(1, buffer, sizeof buffer));
        EXPECT_EQ(stream.read(stream.size(), buffer, 1), 0u);
        EXPECT_EQ(stream.read(stream.size() + 10, buffer, 1), 0u);
        return pieces;
    }

    mk::SdlContentReader reader_;
};

// Read whole or in pieces at offsets (as a font face reads its file), a file gives the same bytes,
// and a file that cannot be read gives the same reason either way.
TEST_F(SdlContentReaderTest, ReadsFilesWholeOrInPiecesAndRefusesMissingOnesFoldersAndOversizedOnes) {
    std::string binary("a\0b\xff\n", 5);
    std::string path = writeContent("blob.bin", binary);
    std::filesystem::create_directories(contentDir() + "folder");
    struct Case {
        std::string path;
        std::size_t maxBytes;
        bool exists;
        std::string error;
    };
    for (const Case& c : {Case{path, 5, true, ""}, Case{path, 4, true, "larger than 4 bytes"},
                          Case{contentDir() + "missing.bin", 100, false, "no such file"},
                          Case{contentDir() + "folder", 100, false, "*"}}) {
        SCOPED_TRACE(c.path + " max " + std::to_string(c.maxBytes));
        EXPECT_EQ(reader_.exists(c.path), c.exists);
        std::string out = "untouched", error;
        bool read = reader_.read(c.path, out, c.maxBytes, error);
        EXPECT_EQ(read, c.error.empty());
        EXPECT_EQ(out, read ? binary : "untouched");
        std::string openError;
        std::unique_ptr<mk::FileStream> stream = reader_.open(c.path, c.maxBytes, openError);
        EXPECT_EQ(stream != nullptr, read);
        if (c.error != "*") {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(openError, c.error);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(openError.empty());
        }
        if (stream) {
            EXPECT_EQ(stream->size(), binary.size());
            EXPECT_EQ(piecesOf(*stream), binary.substr(3) + binary.substr(0, 2) + binary.substr(1, 4));
        }
    }
}

// The APK's assets are bare names without a folder: with the search folder "" and a reader of its
// own, every kind of content still arrives, and saves still go to the disk.
class InstalledContentReaderTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string built = std::string(MIMI_CONTENT_DIR) + "/";
        writeImage("pic.png", 4, 2);
        assets_.addCopyOf("pic.png", contentDir() + "pic.png");
        assets_.addCopyOf("pomelle.ttf", built + "pomelle.ttf");
        assets_.addCopyOf("se_count.mp3", built + "se_count.mp3");
        assets_.add("db_test.plist", mk::PropertyList::toXml(mk::ValueMap{{"Title", mk::Value("耳")}}));
        files().setContentReader(&assets_);
        files().setSearchPaths({""});
    }
    void TearDown() override {
        files().setContentReader(nullptr);
        HeadlessTest::TearDown();
    }
    static mk::FileUtils& files() { return mk::FileUtils::getInstance(); }

    mk_test::MemoryContentReader assets_;
};

TEST_F(InstalledContentReaderTest, PicturesTablesFontsAndSoundsAreReadThroughIt) {
    EXPECT_EQ(files().fullPathForFilename("pic.png"), "pic.png");
    EXPECT_EQ(files().fullPathForFilename("nothere.png"), "");

    mk::Texture2D* texture = mk::Director::getInstance()->getTextureCache()->addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);

    mk::PropertyList::ReadResult table = mk::PropertyList::readFile("db_test.plist");
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.root.at("Title").asString(), "耳");

    mk::Label* label = mk::Label::createWithTTF("Hi", "pomelle.ttf", 30);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_NE(label->getTexture(), nullptr);

    EXPECT_GE(mk::AudioEngine::getInstance().play("se_count.mp3"), 0);
    EXPECT_EQ(audio().playedFiles(), std::vector<std::string>{"se_count.mp3"});

    for (const char* name : {"pic.png", "db_test.plist", "pomelle.ttf", "se_count.mp3"}) {
        EXPECT_NE(std::find(assets_.reads().begin(), assets_.reads().end(), name), assets_.reads().end())
            << name << " not read through the installed reader";
    }
}

TEST_F(InstalledContentReaderTest, MissingContentIsLoggedAndGivesNothing) {
    EXPECT_EQ(mk::Director::getInstance()->getTextureCache()->addImage("nothere.png"), nullptr);
    EXPECT_TRUE(logContains("missing content: nothere.png"));
    EXPECT_FALSE(mk::PropertyList::readFile("db_nothere.plist").ok);
    EXPECT_LT(mk::AudioEngine::getInstance().play("se_nothere.mp3"), 0);
    EXPECT_TRUE(logContains("missing content: se_nothere.mp3"));
}

TEST_F(InstalledContentReaderTest, SavesInTheWritableFolderStayOnTheDisk) {
    std::string save = writableDir() + "Mimi_data_main";
    ASSERT_TRUE(mk::PropertyList::writeFile(mk::ValueMap{{"Version", mk::Value(7)}}, save));
    mk::PropertyList::ReadResult read = mk::PropertyList::readFile(save);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.root.at("Version").asInt(), 7);
    EXPECT_TRUE(assets_.reads().empty());
}

} // namespace
