/*
 * Stands in for a sound device by counting time instead of playing. Starting a sound looks up its
 * length, decoding the file through SDL_mixer the first time, and puts it in a table of running
 * sounds. The update step counts those down by the time it is handed, not by a real clock, and
 * reports the ids that ran out. Started sounds and all stop, pause and resume requests are also
 * logged in order for later inspection.
 */
#include "mk/audio/SimulatedAudioBackend.h"

#include "backends/sdl/ContentStream.h"

#include "mk/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace mk {

SimulatedAudioBackend::SimulatedAudioBackend() = default;
SimulatedAudioBackend::~SimulatedAudioBackend() = default;

// Lengths are remembered by path, failures as -1 too, so a file is decoded at most once.
double SimulatedAudioBackend::durationOf(const std::string& fullPath) {
    auto known = durations_.find(fullPath);
    if (known != durations_.end()) {
        return known->second;
    }
    if (!decoderReady_) {
        // Decoding needs an open mixer; the silent driver gives one on any machine.
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            // Override priority beats the SDL_AUDIODRIVER environment variable, so no real device
            // is opened. An audio subsystem that is already running is left as it is.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            SDL_InitSubSystem(SDL_INIT_AUDIO);
        }
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Mix_QuerySpec returns 0 when no mixer is open; one that is open already is reused.
        decoderReady_ = Mix_QuerySpec(&frequency, &format, &channels) != 0 ||
                        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        if (!decoderReady_) {
            logTagged(Log::Priority::WARN, "audio", "simulated audio cannot decode: %s", Mix_GetError());
        }
    }
    double seconds = -1;
    if (decoderReady_) {
        SDL_RWops* file = ContentStream::open(fullPath);
        // The 1 hands the stream over to SDL_mixer, which closes it.
        if (Mix_Music* music = file ? Mix_LoadMUS_RW(file, 1) : nullptr) {
            seconds = Mix_MusicDuration(music);
            Mix_FreeMusic(music);
        }
    }
    durations_[fullPath] = seconds;
    return seconds;
}

bool SimulatedAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    double seconds = durationOf(fullPath);
    // An unplayable file leaves no entry in the call log, so playedFiles lists only sounds that
    // really started.
    if (seconds < 0) {
        return false;
    }
    calls_.push_back({"play", id, fullPath, loop, volume});
    // Playing an id that is still running replaces its entry and starts the countdown afresh.
    playing_[id] = Playing{seconds, loop};
    return true;
}

// The id leaves the table here, so a stopped sound is not reported as finished later.
void SimulatedAudioBackend::stop(int id) {
    calls_.push_back({"stop", id, "", false, 0});
    playing_.erase(id);
}

void SimulatedAudioBackend::pause(int id) {
    calls_.push_back({"pause", id, "", false, 0});
    auto it = playing_.find(id);
    if (it != playing_.end()) {
        it->second.paused = true;
    }
}

void SimulatedAudioBackend::resume(int id) {
    calls_.push_back({"resume", id, "", false, 0});
    auto it = playing_.find(id);
    if (it != playing_.end()) {
        it->second.paused = false;
    }
}

// A sound of 1.0 s updated with dt 0.4 goes to 0.6, 0.2, then below zero, and is reported on the
// third call. Looping sounds are never reported, and paused ones keep their remaining time.
void SimulatedAudioBackend::update(float dt, std::vector<int>& finished) {
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& sound = it->second;
        if (!sound.paused && !sound.loop) {
            sound.remaining -= dt;
            if (sound.remaining <= 0) {
                finished.push_back(it->first);
                it = playing_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// File names without their directories, in the order of play, with repeats kept.
std::vector<std::string> SimulatedAudioBackend::playedFiles() const {
    std::vector<std::string> files;
    for (const Call& call : calls_) {
        if (call.op == "play") {
            auto slash = call.file.find_last_of('/');
            files.push_back(slash == std::string::npos ? call.file : call.file.substr(slash + 1));
        }
    }
    return files;
}

} // namespace mk
