#pragma once

#include "mk/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace mk {

/// Plays sound files: music, effects and voices are all one-shot or looping sounds with an id.
///
/// Files are content names found through `FileUtils`. A file that is missing or cannot be decoded
/// gives a negative id and a log line; nothing else happens, so a missing sound never stops the
/// game. Finish callbacks run on the main thread, from `update()`, which the director calls once
/// per frame; a sound that is stopped never calls its finish callback.
class AudioEngine {
public:
    using FinishCallback = std::function<void(int id, const std::string& file)>;

    static AudioEngine& getInstance();

    /// Uses this device from now on; sounds of the previous one are dropped without callbacks.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Opens the device's sound output, or falls back to the simulated one (with one log line) when no device
    /// opens.
    void useDefaultDevice();
    /// Uses the simulated device (headless runs and tests) and returns it for inspection.
    class SimulatedAudioBackend& useSimulatedDevice();

    /// Starts `file`; returns its id (0 or more), or -1 when it cannot be played.
    int play(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void pause(int id);
    void resume(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    /// Called once when the sound `id` ends by itself. Ignored for ids that are not playing.
    void setFinishCallback(int id, FinishCallback callback);
    /// Whether `id` is playing or paused.
    bool isActive(int id) const;

    /// Delivers the finish callbacks of sounds that ended; called by the director every frame.
    void update(float dt);

private:
    AudioEngine();

    struct Sound {
        std::string file;
        bool paused = false;
        FinishCallback onFinish;
    };

    std::unique_ptr<AudioBackend> backend_;
    std::map<int, Sound> sounds_;
    int nextId_ = 0;
};

} // namespace mk
