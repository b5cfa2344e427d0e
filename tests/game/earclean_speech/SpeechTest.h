#pragma once

// The speech tests' fixture: the game's services, a running scene to put the parts in, voices of
// chosen lengths, word lists of chosen sizes and a record of the custom events raised.

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk_test/GameTest.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace speech_test {

class SpeechTest : public mk_test::GameTest {
protected:
    /// One custom event as it was raised, with the number of log lines written before it.
    struct Raised {
        std::string name;
        std::size_t logAt;
    };

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        for (const char* name :
             {"ce_FaceSpeakActionStart", "ce_FaceSpeakActionStop", "ce_CharaSpeakPassingStop"}) {
            mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](mk::EventCustom*) {
                    raised_.push_back({name, logLines().size()});
                });
        }
        scene_ = runScene(mk::Scene::create());
    }

    mk::Scene* scene() const { return scene_; }

    /// How many times `name` was raised.
    int raisedCount(const std::string& name) const {
        int n = 0;
        for (const Raised& r : raised_) {
            n += r.name == name;
        }
        return n;
    }
    /// The log position of the first `name` event, or -1.
    long raisedAt(const std::string& name) const {
        for (const Raised& r : raised_) {
            if (r.name == name) {
                return long(r.logAt);
            }
        }
        return -1;
    }
    void clearRaised() { raised_.clear(); }

    /// Sounds of the built content long enough to outlast any timer of a line, and one short
    /// enough to end before them.
    static constexpr const char* LONG_SOUND = "bgm_main.mp3";
    static constexpr const char* LONGISH_SOUND = "bgm_happy.mp3";
    static constexpr const char* SHORT_SOUND = "voice_mimi_cry0101.mp3";

    /// Puts a copy of the built sound `source` under the voice name `name` in the test's content
    /// folder (in front of the built one) and returns its length in seconds.
    double copyVoice(const std::string& name, const std::string& source) {
        std::filesystem::copy_file(std::string(MIMI_CONTENT_DIR) + "/" + source, contentDir() + name,
                                   std::filesystem::copy_options::overwrite_existing);
        return audio().durationOf(contentDir() + name);
    }

    /// Voices `pattern` % n for n = 1..count, all copies of `source`; returns their length.
    double copyVoices(const char* pattern, int count, const std::string& source) {
        double seconds = 0;
        for (int n = 1; n <= count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            seconds = copyVoice(name, source);
        }
        return seconds;
    }

    /// Voices `pattern` % n for n = 1..count that no sound device can play.
    void writeBrokenVoices(const char* pattern, int count) {
        for (int n = 1; n <= count; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, n);
            writeContent(name, "not a sound");
        }
    }

    /// Replaces the speech table by one whose stage 1, area 1 lists hold `count` lines of every kind
    /// ("<kind> <n>"), and starts the save store on it.
    void useWordLists(int count) {
        auto lines = [count](const char* kind) {
            std::string xml = "<array>";
            for (int n = 1; n <= count; ++n) {
                xml += "<string>" + std::string(kind) + " " + std::to_string(n) + "</string>";
            }
            return xml + "</array>";
        };
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        for (const char* kind : {"wordsStandby", "wordsNormal", "wordsHappy", "wordsButtom", "wordsFail",
                                 "wordsPain", "wordsPassing"}) {
            xml += std::string("<key>") + kind + "</key><array><array>" + lines(kind) + lines(kind) +
                   "</array></array>";
        }
        xml += "<key>wordsCry</key><array>" + lines("wordsCry") + "</array>";
        xml += "</dict></plist>\n";
        writeContent("db_words.plist", xml);
        reloadDB();
    }

    /// The ids of every sound stopped so far.
    std::vector<int> stoppedIds() {
        std::vector<int> ids;
        for (const auto& call : audio().calls()) {
            if (call.op == "stop") {
                ids.push_back(call.id);
            }
        }
        return ids;
    }

private:
    mk::Scene* scene_ = nullptr;
    std::vector<Raised> raised_;
};

} // namespace speech_test
