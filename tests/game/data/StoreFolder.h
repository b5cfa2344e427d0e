#pragma once

#include "data/GameDM.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/RefPtr.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The headless test's fresh writable folder, with an empty folder of tables as the only content
// folder, and the store started the way the start-up scene starts it.
class StoreFolder : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        mk_test::HeadlessTest::SetUp();
        std::filesystem::create_directories(tablesFolder());
        mk::FileUtils::getInstance().setSearchPaths({tablesFolder()});
    }

    void TearDown() override {
        store_.reset();
        mk::AutoreleasePool::getInstance().clear();
        mk_test::HeadlessTest::TearDown();
    }

    /// Starts a new store on the folder's files (the previous one, if any, is let go first).
    GameDM& start() {
        store_.reset();
        mk::AutoreleasePool::getInstance().clear();
        store_ = GameDM::create();
        mk::AutoreleasePool::getInstance().clear();
        return *store_;
    }

    std::string tablesFolder() const { return contentDir() + "tables/"; }
    std::string savePath(const std::string& name) const {
        return mk::FileUtils::getInstance().getWritablePath() + name;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(savePath(name)); }
    /// The name of the `number`th copy of `file` kept aside with `suffix` (".damaged", ".reset").
    static std::string keptCopy(const std::string& file, const char* suffix, int number = 1) {
        return file + suffix + (number == 1 ? "" : "." + std::to_string(number));
    }

    std::string bytesOf(const std::string& name) const {
        std::ifstream in(savePath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(savePath(name), std::ios::binary) << bytes;
    }
    mk::ValueMap readSave(const std::string& name) const {
        mk::PropertyList::ReadResult result = mk::PropertyList::readFile(savePath(name));
        EXPECT_TRUE(result.ok) << name;
        return result.root;
    }
    void writeSave(const std::string& name, const mk::ValueMap& root) const {
        ASSERT_TRUE(mk::PropertyList::writeFile(root, savePath(name))) << name;
    }

private:
    mk::RefPtr<GameDM> store_;
};

// A save file read with pugixml alone, the way any other property-list reader would see it.
class PlainPlist {
public:
    explicit PlainPlist(const std::string& path) { loaded_ = document_.load_file(path.c_str()); }

    bool loaded() const { return static_cast<bool>(loaded_); }
    pugi::xml_node dict() const { return document_.child("plist").child("dict"); }

    /// The value element that follows `<key>key</key>` in the root dictionary.
    pugi::xml_node value(const std::string& key) const {
        for (pugi::xml_node node = dict().child("key"); node; node = node.next_sibling("key")) {
            if (key == node.text().get()) {
                return node.next_sibling();
            }
        }
        return {};
    }

    int keyCount() const {
        int count = 0;
        for (pugi::xml_node node = dict().child("key"); node; node = node.next_sibling("key")) {
            ++count;
        }
        return count;
    }

private:
    pugi::xml_document document_;
    pugi::xml_parse_result loaded_;
};
