/*
 * Writes small sound files to a temporary folder and checks how they are played, finished, paused
 * and refused. All tests but the last go through the AudioEngine singleton on a simulated device,
 * where updates move the clock and nothing waits in real time. Search paths, log sink and device
 * belong to the whole process, so the fixture sets them before each test, then stops the sounds
 * and clears the sink afterwards. The last test bypasses the engine, opens an SDL_mixer backend
 * itself and lets real time pass.
 */
#include "mk/audio/AudioEngine.h"
#include "mk/audio/SimulatedAudioBackend.h"
#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"
#include "sdl/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A mono 16-bit PCM file of the given length, so the test owns its sounds.
void writeWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 8000;
    // For 0.5 s this gives 4000 samples, which at two bytes each make 8000 bytes of data.
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the value's bytes as they lie in memory. WAV fields are little-endian, so the files
    // are valid only when written on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes are added to
    // the data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: the rate times two, for one channel of 16 bits. It must agree with the
    // block size and sample width written next.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A sawtooth that repeats every 40 samples. Its peak of 39 × 800 = 31,200 stays inside the
        // signed 16-bit range.
        u16(static_cast<std::uint16_t>((i % 40) * 800));
    }
}

class SimulatedAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp overwrites the X characters in
        // place.
        char pattern[] = "/tmp/mk_audio_XXXXXX";
        folder_ = mkdtemp(pattern);
        writeWav(folder_ + "/short.wav", 0.5);
        writeWav(folder_ + "/long.wav", 2.0);
        std::ofstream(folder_ + "/broken.wav") << "not a sound";
        mk::FileUtils::getInstance().setSearchPaths({folder_ + "/"});
        // The sink captures the fixture, so it must be cleared before the fixture is destroyed.
        mk::Log::setSink([this](const mk::Log::Line& line) { lines_.push_back(line.message); });
        device_ = &mk::AudioEngine::getInstance().useSimulatedDevice();
    }
    void TearDown() override {
        // The engine outlives the test, so a sound left looping would play on into the next one,
        // with a callback that refers to locals already gone.
        mk::AudioEngine::getInstance().stopAll();
        mk::Log::setSink(nullptr);
        std::system(("rm -rf " + folder_).c_str());
    }
    // Advances the engine the way the director does: one update per 1/60 s frame.
    void runSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. Without it, a product slightly
        // below a whole number would lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            mk::AudioEngine::getInstance().update(1.0f / 60);
        }
    }

    std::string folder_;
    std::vector<std::string> lines_;
    mk::SimulatedAudioBackend* device_ = nullptr;
};

// The two runs of 0.4 s and 0.2 s lie on either side of the 0.5 s end. One more second shows that
// the callback is not repeated.
TEST_F(SimulatedAudioTest, FinishCallbackComesOnceWhenTheSoundEnds) {
    auto& audio = mk::AudioEngine::getInstance();
    int id = audio.play("short.wav");
    ASSERT_GE(id, 0);
    std::vector<std::string> finished;
    audio.setFinishCallback(id, [&](int doneId, const std::string& file) {
        EXPECT_EQ(doneId, id);
        finished.push_back(file);
    });
    runSeconds(0.4);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(audio.isActive(id));
    runSeconds(0.2);
    EXPECT_EQ(finished, std::vector<std::string>{"short.wav"});
    EXPECT_FALSE(audio.isActive(id));
    runSeconds(1.0);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SimulatedAudioTest, StoppedAndLoopingSoundsNeverReportAFinish) {
    auto& audio = mk::AudioEngine::getInstance();
    int stopped = audio.play("short.wav");
    int looping = audio.play("short.wav", true, 0.5f);
    int calls = 0;
    audio.setFinishCallback(stopped, [&](int, const std::string&) { ++calls; });
    audio.setFinishCallback(looping, [&](int, const std::string&) { ++calls; });
    audio.stop(stopped);
    // Six lengths of the short sound, so the looping one passes its end several times without
    // reporting it.
    runSeconds(3.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(audio.isActive(looping));
    // Index 1 is the second play call, the looping one.
    EXPECT_EQ(device_->calls()[1].volume, 0.5f);
    EXPECT_TRUE(device_->calls()[1].loop);
}

// Played time adds up to 1.9 s at the second check and 2.1 s at the third, around the sound's 2 s.
// If the 5 s pause counted, the callback would have come long before.
TEST_F(SimulatedAudioTest, PausedSoundsHoldTheirPlace) {
    auto& audio = mk::AudioEngine::getInstance();
    int id = audio.play("long.wav");
    bool done = false;
    audio.setFinishCallback(id, [&](int, const std::string&) { done = true; });
    runSeconds(1.5);
    audio.pauseAll();
    runSeconds(5.0);
    EXPECT_FALSE(done);
    audio.resumeAll();
    runSeconds(0.4);
    EXPECT_FALSE(done);
    runSeconds(0.2);
    EXPECT_TRUE(done);
}

// A file that is not found and one that cannot be decoded fail with different messages, in the
// order of the calls, and neither may appear among the device's played files.
TEST_F(SimulatedAudioTest, UnplayableFilesGiveANegativeIdAndALogLine) {
    auto& audio = mk::AudioEngine::getInstance();
    EXPECT_LT(audio.play("nowhere.mp3"), 0);
    EXPECT_LT(audio.play("broken.wav"), 0);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "missing content: nowhere.mp3");
    EXPECT_EQ(lines_[1], "audio: cannot play broken.wav");
    // Calls with the negative id are harmless.
    audio.stop(-1);
    audio.setFinishCallback(-1, [](int, const std::string&) { FAIL(); });
    runSeconds(1.0);
    EXPECT_EQ(device_->playedFiles(), std::vector<std::string>{});
}

// The callback calls play from inside the update that is reporting the finish, so the engine must
// tolerate a new sound at that moment. At 0.6 s the second sound is only about 0.1 s old and still
// active.
TEST_F(SimulatedAudioTest, ACallbackMayStartTheNextSound) {
    auto& audio = mk::AudioEngine::getInstance();
    int first = audio.play("short.wav");
    int second = -1;
    audio.setFinishCallback(first, [&](int, const std::string&) { second = audio.play("short.wav"); });
    runSeconds(0.6);
    EXPECT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_TRUE(audio.isActive(second));
    EXPECT_EQ(device_->playedFiles(), (std::vector<std::string>{"short.wav", "short.wav"}));
}

} // namespace

// The real SDL_mixer device on SDL's dummy driver, which plays in real time without a sound card.
TEST_F(SimulatedAudioTest, TheMixerDeviceKeepsShortSoundsFreesLongOnesAndStreamsTheMusic) {
    // Must be set before the device is opened, since SDL picks its audio driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<mk::SdlMixerAudioBackend> mixer = mk::SdlMixerAudioBackend::open();
    ASSERT_NE(mixer, nullptr);
    // This test chooses the ids itself and passes full paths, because neither the engine nor its
    // file search takes part.
    ASSERT_TRUE(mixer->play(1, folder_ + "/long.wav", true, 1.0f)) << "looping: the streamed music";
    ASSERT_TRUE(mixer->play(2, folder_ + "/short.wav", false, 1.0f));
    ASSERT_TRUE(mixer->play(3, folder_ + "/long.wav", false, 1.0f));
    std::vector<int> finished;
    // Ends as soon as both finite sounds have reported. The limit of 400 waits of 10 ms allows at
    // least 4 s, twice the longest sound, so a missing finish fails the test instead of hanging
    // it.
    for (int i = 0; i < 400 && finished.size() < 2; ++i) {
        SDL_Delay(10);
        mixer->update(0.01f, finished);
    }
    // The order matters too: the 0.5 s sound ends before the 2 s one, and the looping music, id 1,
    // must not appear.
    EXPECT_EQ(finished, (std::vector<int>{2, 3}));
    ASSERT_FALSE(lines_.empty());
    // 0.5 s of sound is 86 kB at the device's 44.1 kHz 16-bit stereo; the 2 s one would be 344 kB.
    EXPECT_EQ(lines_.back(), "sounds kept: 1, 86 kB") << "the short sound kept, the long one freed";
    mixer->stop(1);
    // `finished` still holds the two earlier ids and is passed in again, so a finish reported for
    // the stopped music would make it three.
    mixer->update(0.01f, finished);
    EXPECT_EQ(finished.size(), 2u) << "a stopped music is no finish";
}
