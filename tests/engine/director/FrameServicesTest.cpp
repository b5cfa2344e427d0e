/*
 * Plays a generated sound and checks that its end is reported by counted frames, not by real time.
 * writeWav stores a silent file as test content, AudioEngine plays it, and the finish callback
 * notes the frame counter that the loop advances.
 */
#include "mk/audio/AudioEngine.h"
#include "mk/nodes/Scene.h"
#include "mk_test/HeadlessTest.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace mk;

namespace {

class FrameServicesTest : public mk_test::HeadlessTest {
protected:
    // A silent mono 16-bit WAV of `seconds` at 8 kHz.
    void writeWav(const std::string& name, double seconds) {
        // Half a second gives 4000 samples, and at two bytes each 8000 bytes of data.
        const std::uint32_t rate = 8000, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
        std::string wav;
        // WAV fields are little-endian, so the low byte goes first on any host.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                wav += char((v >> (8 * i)) & 0xff);
            }
        };
        auto u16 = [&](std::uint16_t v) {
            wav += char(v & 0xff);
            wav += char(v >> 8);
        };
        wav += "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, so 8000 bytes
        // of data give 8036.
        u32(36 + bytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(bytes);
        wav += std::string(bytes, '\0');
        writeContent(name, wav);
    }
};

TEST_F(FrameServicesTest, SoundsFinishOnTheFrameClock) {
    runScene(Scene::create());
    writeWav("beep.wav", 0.5);
    // Stays -1 if the callback never comes, which then fails the lower bound below.
    int finishedAt = -1;
    int frames = 0;
    int id = AudioEngine::getInstance().play("beep.wav");
    ASSERT_GE(id, 0);
    AudioEngine::getInstance().setFinishCallback(id, [&](int, const std::string& file) {
        EXPECT_EQ(file, "beep.wav");
        finishedAt = frames;
    });
    // The counter rises after the frame has run, so a callback in the 30th frame records 29.
    for (; frames < 60; ++frames) {
        runFrames(1);
    }
    // Half a second is 30 frames; the callback comes in the frame that reaches the end.
    EXPECT_GE(finishedAt, 28);
    EXPECT_LE(finishedAt, 31);
    EXPECT_EQ(audio().playedFiles(), (std::vector<std::string>{"beep.wav"}));
    EXPECT_TRUE(hostCalls().calls().empty());
}

} // namespace
