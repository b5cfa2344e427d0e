#include "backends/sdl/SdlMixerAudioBackend.h"

#include "mk/base/Log.h"

#include <SDL.h>

#include <algorithm>

namespace mk {

namespace {
constexpr int kChannels = 32;
constexpr int kNoSound = -1;
} // namespace

std::mutex SdlMixerAudioBackend::finishedMutex_;
std::vector<int> SdlMixerAudioBackend::finishedChannels_;

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logTagged(Log::Priority::WARN, "audio", "cannot open the audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->idOnChannel_.assign(kChannels, kNoSound);
    Mix_ChannelFinished(&SdlMixerAudioBackend::onChannelFinished);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
}

void SdlMixerAudioBackend::onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    finishedChannels_.push_back(channel);
}

int SdlMixerAudioBackend::channelOf(int id) const {
    auto it = std::find(idOnChannel_.begin(), idOnChannel_.end(), id);
    return it == idOnChannel_.end() ? -1 : static_cast<int>(it - idOnChannel_.begin());
}

bool SdlMixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    // A channel that just ended may be handed out again below: settle whose sound ended first.
    collectFinished();
    Mix_Chunk*& chunk = chunks_[fullPath];
    if (!chunk) {
        chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) {
            chunks_.erase(fullPath);
            return false;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return false;
    }
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    idOnChannel_[channel] = id;
    return true;
}

void SdlMixerAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        // Forget the id first: the halt reports the channel as finished, and a stop is not a finish.
        idOnChannel_[channel] = kNoSound;
        Mix_HaltChannel(channel);
    }
}

void SdlMixerAudioBackend::pause(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlMixerAudioBackend::resume(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::collectFinished() {
    std::vector<int> channels;
    {
        std::lock_guard<std::mutex> lock(finishedMutex_);
        channels.swap(finishedChannels_);
    }
    for (int channel : channels) {
        if (channel >= 0 && channel < kChannels && idOnChannel_[channel] != kNoSound) {
            finishedIds_.push_back(idOnChannel_[channel]);
            idOnChannel_[channel] = kNoSound;
        }
    }
}

void SdlMixerAudioBackend::update(float, std::vector<int>& finished) {
    collectFinished();
    finished.insert(finished.end(), finishedIds_.begin(), finishedIds_.end());
    finishedIds_.clear();
}

} // namespace mk
