#pragma once

#include <string>
#include <vector>

namespace mk {

/// What a sound device must offer the audio engine. Ids are chosen by the engine and handed in.
///
/// Implementations: the SDL_mixer device and the simulated one for runs without a device.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the file at `fullPath` under `id`; false when it cannot be played.
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    /// Stops a sound; it will not be reported as finished.
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    /// Moves time on by `dt` seconds and appends the ids of sounds that ended by themselves since the last
    /// call.
    virtual void update(float dt, std::vector<int>& finished) = 0;
};

} // namespace mk
