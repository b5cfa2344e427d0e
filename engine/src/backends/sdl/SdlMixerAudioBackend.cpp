/*
 * Plays sounds through SDL_mixer: one looped sound at a time is streamed as music, and the others
 * play as decoded chunks on numbered channels. A chunk is shared by the channels that play the
 * same file, and its playing count decides when it may be freed. Finished channels are only noted
 * in the mixer's callback; play and update later turn them into ids and release their chunks.
 */
#include "backends/sdl/SdlMixerAudioBackend.h"

#include "backends/sdl/ContentStream.h"

#include "mk/base/Log.h"

#include <SDL.h>

#include <algorithm>

namespace mk {

namespace {
constexpr int CHANNELS = 32;
// Marks a free channel and absent music, so a caller's sound id must not be -1.
constexpr int NO_SOUND = -1;
// 44.1 kHz, 16-bit stereo: a chunk of at most this many bytes (one second) counts as short.
constexpr Uint32 SHORT_SOUND_BYTES = 44100 * 4;
// What the kept short chunks may hold together: about twenty seconds of sound.
constexpr std::size_t KEPT_CHUNK_BYTES = 20 * std::size_t(SHORT_SOUND_BYTES);
} // namespace

// Static because the mixer's callback is a plain function without an object. It can run on the
// audio thread, so the mutex guards the list of channels.
std::mutex SdlMixerAudioBackend::finishedMutex_;
std::vector<int> SdlMixerAudioBackend::finishedChannels_;

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logTagged(Log::Priority::WARN, "audio", "cannot open the audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->idOnChannel_.assign(CHANNELS, NO_SOUND);
    backend->fileOnChannel_.assign(CHANNELS, std::string());
    Mix_ChannelFinished(&SdlMixerAudioBackend::onChannelFinished);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The callback goes first so that halting reports nothing, and the channels are halted before
    // the chunks they read from are freed.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second.chunk);
    }
    Mix_CloseAudio();
}

void SdlMixerAudioBackend::onChannelFinished(int channel) {
    // Nothing but noting the channel is done here, as SDL_mixer functions must not be called from
    // this callback.
    std::lock_guard<std::mutex> lock(finishedMutex_);
    finishedChannels_.push_back(channel);
}

int SdlMixerAudioBackend::channelOf(int id) const {
    auto it = std::find(idOnChannel_.begin(), idOnChannel_.end(), id);
    return it == idOnChannel_.end() ? -1 : static_cast<int>(it - idOnChannel_.begin());
}

bool SdlMixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    // Only the first loop takes the music stream; while it is held, further loops play as chunks
    // with endless repeats.
    if (loop && !music_) {
        return playMusic(id, fullPath, volume);
    }
    // A channel that just ended may be handed out again below: settle whose sound ended first.
    collectFinished();
    // This adds an empty entry for a new file. Every failure below has to erase it, because
    // keptBytes and releaseChannel read the chunk without a null test.
    Chunk& kept = chunks_[fullPath];
    if (!kept.chunk) {
        SDL_RWops* file = ContentStream::open(fullPath);
        kept.chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
        if (!kept.chunk) {
            chunks_.erase(fullPath);
            return false;
        }
    }
    int channel = Mix_PlayChannel(-1, kept.chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        // Another channel may still be playing this chunk, so it is freed only when none is.
        if (kept.playing == 0) {
            Mix_FreeChunk(kept.chunk);
            chunks_.erase(fullPath);
        }
        return false;
    }
    ++kept.playing;
    // plays_ serves as a clock: a higher number means played more recently, which trimChunks goes
    // by.
    kept.lastPlayed = ++plays_;
    // The volume is clamped and the fraction cut off: with MIX_MAX_VOLUME at 128, 0.5 gives 64 and
    // 1.7 gives 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    idOnChannel_[channel] = id;
    fileOnChannel_[channel] = fullPath;
    return true;
}

bool SdlMixerAudioBackend::playMusic(int id, const std::string& fullPath, float volume) {
    // The stream reads the file and the decoding runs as the music plays.
    SDL_RWops* file = ContentStream::open(fullPath);
    music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music_ || Mix_PlayMusic(music_, -1) != 0) {
        // Frees music that loaded but would not start, and also copes with music_ being null.
        stopMusic();
        return false;
    }
    Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    musicId_ = id;
    return true;
}

void SdlMixerAudioBackend::stopMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicId_ = NO_SOUND;
}

void SdlMixerAudioBackend::stop(int id) {
    if (music_ && id == musicId_) {
        stopMusic();
        return;
    }
    int channel = channelOf(id);
    if (channel >= 0) {
        // Forget the id first: the halt reports the channel as finished, and a stop is not a finish.
        idOnChannel_[channel] = NO_SOUND;
        Mix_HaltChannel(channel);
        // collectFinished will skip this channel, as its id is gone, so the chunk's count has to
        // be given back here.
        releaseChannel(channel);
    }
}

void SdlMixerAudioBackend::pause(int id) {
    if (music_ && id == musicId_) {
        Mix_PauseMusic();
        return;
    }
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlMixerAudioBackend::resume(int id) {
    if (music_ && id == musicId_) {
        Mix_ResumeMusic();
        return;
    }
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::releaseChannel(int channel) {
    auto found = chunks_.find(fileOnChannel_[channel]);
    fileOnChannel_[channel].clear();
    if (found == chunks_.end() || --found->second.playing > 0) {
        return;
    }
    // Three seconds are 529200 bytes, above the limit of 176400, and are freed at once; half a
    // second, 88200 bytes, stays for the next play.
    if (found->second.chunk->alen > SHORT_SOUND_BYTES) {
        Mix_FreeChunk(found->second.chunk);
        chunks_.erase(found);
    }
    trimChunks();
}

std::size_t SdlMixerAudioBackend::keptBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : chunks_) {
        bytes += entry.second.chunk->alen;
    }
    return bytes;
}

void SdlMixerAudioBackend::trimChunks() {
    std::size_t bytes = keptBytes();
    // The limit is 20 * 176400 = 3528000 bytes. Playing chunks count towards it but cannot be
    // dropped, so the loop ends early when no idle one is left.
    while (bytes > KEPT_CHUNK_BYTES) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.playing == 0 &&
                (oldest == chunks_.end() || it->second.lastPlayed < oldest->second.lastPlayed)) {
                oldest = it;
            }
        }
        if (oldest == chunks_.end()) {
            break;
        }
        bytes -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
    logTagged(Log::Priority::DEBUG, "audio", "sounds kept: %zu, %zu kB", chunks_.size(), bytes / 1024);
}

void SdlMixerAudioBackend::collectFinished() {
    std::vector<int> channels;
    {
        // Held for the swap alone: releaseChannel may call Mix_FreeChunk, which takes the mixer's
        // lock, and the callback takes these two locks in the opposite order.
        std::lock_guard<std::mutex> lock(finishedMutex_);
        channels.swap(finishedChannels_);
    }
    for (int channel : channels) {
        // A channel without an id was ended by stop, which has already released it and must not be
        // reported as a finish.
        if (channel >= 0 && channel < CHANNELS && idOnChannel_[channel] != NO_SOUND) {
            finishedIds_.push_back(idOnChannel_[channel]);
            idOnChannel_[channel] = NO_SOUND;
            releaseChannel(channel);
        }
    }
}

void SdlMixerAudioBackend::update(float, std::vector<int>& finished) {
    collectFinished();
    // Appended to what the caller has, and includes ids that play collected since the last update.
    finished.insert(finished.end(), finishedIds_.begin(), finishedIds_.end());
    finishedIds_.clear();
}

} // namespace mk
