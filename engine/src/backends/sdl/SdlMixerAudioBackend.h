#pragma once

#include "mk/audio/AudioBackend.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mk {

/// The real sound device through SDL_mixer. Every sound is a decoded chunk on its own channel, so
/// music, effects and voices mix freely; chunks are kept per file once decoded.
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
    SdlMixerAudioBackend() = default;
    static void onChannelFinished(int channel);
    int channelOf(int id) const;
    void collectFinished();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> idOnChannel_;
    std::vector<int> finishedIds_;
    // SDL_mixer reports the end of a channel on its audio thread; the main loop collects it in update().
    static std::mutex finishedMutex_;
    static std::vector<int> finishedChannels_;
};

} // namespace mk
