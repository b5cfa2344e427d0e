/*
 * Checks how the shared mk::FileUtils finds, reads, opens and removes files, using real files in a
 * folder made for each test. That object outlives any single test, so the fixture saves its search
 * paths and writable folder first and puts them back at the end. A test lays out its files, points
 * the search paths at some of them, and then asks by content name or by absolute path. Pipes,
 * folders and missing names stand beside plain files, because the calls must turn them down rather
 * than block or succeed by accident.
 */
#include "TemporaryFolder.h"

#include "mk/base/LogCapture.h"
#include "mk/files/FileStream.h"
#include "mk/files/FileUtils.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = files().getSearchPaths();
        savedWritable_ = files().getWritablePath();
    }
    // Runs before folder_ is destroyed, so the shared object stops pointing into the temporary
    // folder before that folder is deleted.
    void TearDown() override {
        files().setSearchPaths(savedPaths_);
        files().setWritablePath(savedWritable_);
    }
    static mk::FileUtils& files() { return mk::FileUtils::getInstance(); }

    TemporaryFolder folder_;

private:
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, SearchPathFindsTheFirstFolderHoldingTheName) {
    folder_.write("base/tex_title.plist", "base");
    folder_.write("patch/tex_title.plist", "patch");
    folder_.write("base/se/tap.mp3", "tap");
    // One folder is given without a closing slash and one with it; both forms must work, and the
    // getter returns them with the slash. The order matters: patch comes first, so its
    // tex_title.plist hides the one in base.
    files().setSearchPaths({folder_.file("patch"), folder_.file("base/")});

    EXPECT_EQ(files().getSearchPaths()[0], folder_.file("patch/"));
    EXPECT_EQ(files().fullPathForFilename("tex_title.plist"), folder_.file("patch/tex_title.plist"));
    // patch has no se/tap.mp3, so the lookup has to go on to the second folder.
    EXPECT_EQ(files().fullPathForFilename("se/tap.mp3"), folder_.file("base/se/tap.mp3"));
    EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_TRUE(files().isFileExist("se/tap.mp3"));
    EXPECT_FALSE(files().isFileExist("missing.png"));
}

TEST_F(FileUtilsTest, FoldersAreNotFiles) {
    folder_.write("base/se/tap.mp3", "tap");
    files().setSearchPaths({folder_.file("base")});
    // The name does exist below the search path, but as a folder, so a bare existence test on the
    // disk would wrongly say yes.
    EXPECT_FALSE(files().isFileExist("se"));
    EXPECT_FALSE(files().isFileExist(folder_.file("base")));
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughWhenTheyExist) {
    folder_.write("save", "x");
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename(folder_.file("save")), folder_.file("save"));
    EXPECT_TRUE(files().isFileExist(folder_.file("save")));
    EXPECT_EQ(files().fullPathForFilename(folder_.file("other")), "");
}

TEST_F(FileUtilsTest, SettingTheWritableFolderCreatesItWithItsParents) {
    std::string deep = folder_.file("a/b/c");
    files().setWritablePath(deep);
    EXPECT_EQ(files().getWritablePath(), deep + "/");
    struct stat info {};
    ASSERT_EQ(::stat(deep.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // Setting it again to an existing folder is fine.
    files().setWritablePath(deep + "/");
    EXPECT_EQ(files().getWritablePath(), deep + "/");
}

TEST_F(FileUtilsTest, AWritableFolderThatCannotBeMadeIsLogged) {
    folder_.write("plainfile", "x");
    mk::LogCapture capture;
    // plainfile is a regular file, so no folder can be created beneath it, whatever rights the
    // test runs with.
    files().setWritablePath(folder_.file("plainfile/inner"));
    EXPECT_TRUE(capture.contains("cannot create the writable folder"));
}

TEST_F(FileUtilsTest, RemoveFileTellsWhetherAFileWent) {
    folder_.write("screenshot_mimi.png", "png");
    mk::LogCapture capture;
    EXPECT_TRUE(files().removeFile(folder_.file("screenshot_mimi.png")));
    // The return value alone could lie; the listing proves that the file has left the disk.
    EXPECT_TRUE(folder_.names().empty());
    EXPECT_FALSE(files().removeFile(folder_.file("screenshot_mimi.png")));
    // A missing file is the normal case of "delete if present": nothing to report.
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(FileUtilsTest, ReadBytesReadsWholeFilesByPathOrContentName) {
    // The length is passed because the literal holds a zero byte; without it the string would end
    // after "a" and the test would miss readers that stop at zero.
    std::string binary("a\0b\xff\n", 5);
    folder_.write("content/blob.bin", binary);
    files().setSearchPaths({folder_.file("content")});
    std::string out;
    ASSERT_TRUE(files().readBytes("blob.bin", out));
    EXPECT_EQ(out, binary);
    // Emptied so that the second read cannot pass on what the first one left behind.
    out.clear();
    ASSERT_TRUE(files().readBytes(folder_.file("content/blob.bin"), out));
    EXPECT_EQ(out, binary);
    EXPECT_FALSE(files().readBytes("missing.bin", out));
    EXPECT_FALSE(files().readBytes(folder_.file("content"), out));
}

// What lies outside the content (a system font) is read from the disk at offsets, with the checks a
// whole read makes; content goes through the content reader.
TEST_F(FileUtilsTest, OpenFileReadsAtOffsetsAndRefusesWhatReadFileRefuses) {
    std::string binary("a\0b\xff\n", 5);
    folder_.write("content/blob.bin", binary);
    folder_.write("elsewhere/blob.bin", binary);
    folder_.write("elsewhere/inner/x", "x");
    // A pipe in a folder outside the search path, so it takes the route that reads from the disk.
    std::string pipe = folder_.file("elsewhere/fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    files().setSearchPaths({folder_.file("content")});
    // An error of no characters marks a case that must open; otherwise the text must match exactly
    // and no stream may come back.
    struct Case {
        std::string path;
        std::size_t maxBytes;
        std::string error;
    };
    // The limit is inclusive: the blob has 5 bytes, so a maximum of 5 opens it and 4 refuses it.
    // The same bytes lie inside and outside the search path, so both routes must give equal
    // results.
    const Case cases[] = {
        {folder_.file("content/blob.bin"), 5, ""},
        {folder_.file("elsewhere/blob.bin"), 5, ""},
        {folder_.file("elsewhere/blob.bin"), 4, "larger than 4 bytes"},
        {folder_.file("elsewhere/missing.bin"), 5, std::strerror(ENOENT)},
        {folder_.file("elsewhere/inner"), 5, std::strerror(EISDIR)},
        {pipe, 5, std::strerror(EINVAL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        std::unique_ptr<mk::FileStream> stream = files().openFile(c.path, c.maxBytes, error);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(stream != nullptr, c.error.empty());
        if (stream) {
            char piece[8] = {};
            EXPECT_EQ(stream->size(), binary.size());
            // Asks for 8 bytes from offset 2 and gets the 3 that remain. The read fills piece
            // before the string is built, since arguments are evaluated before the constructor
            // runs.
            EXPECT_EQ(std::string(piece, stream->read(2, piece, sizeof piece)), binary.substr(2));
            // Going back to the start shows that a read depends on its offset alone and not on
            // where the last one ended.
            EXPECT_EQ(std::string(piece, stream->read(0, piece, 2)), binary.substr(0, 2));
            // Offset 5 is exactly the end: zero bytes, not an error.
            EXPECT_EQ(stream->read(5, piece, 1), 0u);
        }
    }
}

TEST_F(FileUtilsTest, ReadBytesDoesNotHangOnAPipe) {
    std::string pipe = folder_.file("fifo");
    // Opening a pipe for plain reading waits until somebody opens it for writing, and nobody does
    // here. A reader that fails to guard against this would stall the whole test run.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string out;
    EXPECT_FALSE(files().readBytes(pipe, out));
}

} // namespace
