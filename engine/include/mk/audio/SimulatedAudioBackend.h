#pragma once

#include "mk/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace mk {

/// A sound device that plays nothing: it knows each file's length and "finishes" sounds on the
/// virtual clock, and it records every call so tests can see what the game played.
///
/// Lengths are read by decoding the file once (SDL_mixer on its silent driver); a file that does
/// not decode cannot be played, as on a real device.
class SimulatedAudioBackend : public AudioBackend {
public:
    /// One call the engine made, in order.
    struct Call {
        std::string op; ///< "play", "stop", "pause" or "resume"
        int id;
        std::string file; ///< full path, for "play"
        bool loop;
        float volume;
    };

    SimulatedAudioBackend();
    ~SimulatedAudioBackend() override;

    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void update(float dt, std::vector<int>& finished) override;

    /// Every call so far.
    const std::vector<Call>& calls() const { return calls_; }
    /// File names (without folder) of every sound started so far, in order.
    std::vector<std::string> playedFiles() const;
    /// Forgets the recorded calls (the sounds keep playing).
    void clearCalls() { calls_.clear(); }
    /// Length of a file in seconds, or a negative value when it does not decode.
    double durationOf(const std::string& fullPath);

private:
    struct Playing {
        double remaining;
        bool loop;
        bool paused = false;
    };

    std::vector<Call> calls_;
    std::map<int, Playing> playing_;
    std::map<std::string, double> durations_;
    bool decoderReady_ = false;
};

} // namespace mk
