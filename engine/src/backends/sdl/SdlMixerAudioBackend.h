#pragma once

#include "mk/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mk {

/// The real sound device through SDL_mixer.
///
/// A looping sound is the music: it is streamed from its file (one at a time), never decoded whole.
/// Every other sound is a decoded chunk on a channel of its own, so effects and voices mix freely.
/// A short chunk (an effect) is kept for the next time while the kept ones stay within a byte budget,
/// the least recently played going first; a longer one (a voice line) is freed when it ends. Each
/// change of the kept chunks logs their count and size.
class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the default device; null when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void update(float dt, std::vector<int>& finished) override;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        int playing = 0;
        std::uint64_t lastPlayed = 0;
    };

    SdlMixerAudioBackend() = default;
    static void onChannelFinished(int channel);
    int channelOf(int id) const;
    void collectFinished();
    bool playMusic(int id, const std::string& fullPath, float volume);
    void stopMusic();
    // The channel's sound has ended or was stopped: its chunk is freed or kept.
    void releaseChannel(int channel);
    // Frees the least recently played idle chunks until the kept ones fit the budget.
    void trimChunks();
    std::size_t keptBytes() const;

    std::map<std::string, Chunk> chunks_;
    std::uint64_t plays_ = 0;
    std::vector<int> idOnChannel_;
    std::vector<std::string> fileOnChannel_;
    std::vector<int> finishedIds_;
    Mix_Music* music_ = nullptr;
    int musicId_ = -1;
    // SDL_mixer reports the end of a channel on its audio thread; the main loop collects it in update().
    static std::mutex finishedMutex_;
    static std::vector<int> finishedChannels_;
};

} // namespace mk
