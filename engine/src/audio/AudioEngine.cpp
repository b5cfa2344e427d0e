/*
 * Plays sounds by id on an exchangeable backend, a real device or a simulated one. Playing
 * resolves the file, takes a new id and records the sound once the backend accepts it; later calls
 * act only on ids that still have a record. The update asks the backend which sounds have ended,
 * removes their records and then calls their finish callbacks.
 */
#include "mk/audio/AudioEngine.h"

#include "mk/audio/SimulatedAudioBackend.h"
#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"

#include "backends/Backend.h"

#include <vector>

namespace mk {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

// Starts with the simulated backend, so there is one to call before a device is chosen.
AudioEngine::AudioEngine() : backend_(std::make_unique<SimulatedAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The sounds are forgotten without finish callbacks, as the new backend does not know their
    // ids. nextId_ is not reset, so an old id does not come to name a new sound.
    sounds_.clear();
    backend_ = std::move(backend);
}

void AudioEngine::useDefaultDevice() {
    std::unique_ptr<AudioBackend> device = backend::openSoundDevice();
    if (device) {
        setBackend(std::move(device));
        return;
    }
    logTagged(Log::Priority::WARN, "audio", "no audio device: sounds are simulated");
    useSimulatedDevice();
}

SimulatedAudioBackend& AudioEngine::useSimulatedDevice() {
    auto simulated = std::make_unique<SimulatedAudioBackend>();
    // Taken before ownership moves to the engine; the reference is valid until the backend is next
    // replaced.
    SimulatedAudioBackend& result = *simulated;
    setBackend(std::move(simulated));
    return result;
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        log("missing content: %s", file.c_str());
        return -1;
    }
    // The id is used up even if the backend refuses the sound, so ids can have gaps.
    int id = nextId_++;
    if (!backend_->play(id, path, loop, volume)) {
        log("audio: cannot play %s", file.c_str());
        return -1;
    }
    sounds_[id] = Sound{file, false, nullptr};
    return id;
}

void AudioEngine::stop(int id) {
    // Erasing the record also drops its callback. An id without a record, such as the -1 of a
    // failed play, does not reach the backend.
    if (sounds_.erase(id) > 0) {
        backend_->stop(id);
    }
}

void AudioEngine::pause(int id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end() && !it->second.paused) {
        it->second.paused = true;
        backend_->pause(id);
    }
}

void AudioEngine::resume(int id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end() && it->second.paused) {
        it->second.paused = false;
        backend_->resume(id);
    }
}

void AudioEngine::stopAll() {
    std::map<int, Sound> stopping;
    // Emptied before the backend is called, so the sounds already count as inactive while they are
    // being stopped.
    stopping.swap(sounds_);
    for (const auto& entry : stopping) {
        backend_->stop(entry.first);
    }
}

void AudioEngine::pauseAll() {
    for (auto& entry : sounds_) {
        pause(entry.first);
    }
}

void AudioEngine::resumeAll() {
    // This also resumes sounds paused one by one, since a record does not say which call paused
    // it.
    for (auto& entry : sounds_) {
        resume(entry.first);
    }
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    auto it = sounds_.find(id);
    // A sound that has already ended has no record, so a callback set too late is dropped.
    if (it != sounds_.end()) {
        it->second.onFinish = std::move(callback);
    }
}

bool AudioEngine::isActive(int id) const {
    return sounds_.count(id) > 0;
}

void AudioEngine::update(float dt) {
    std::vector<int> finished;
    backend_->update(dt, finished);
    for (int id : finished) {
        auto it = sounds_.find(id);
        if (it == sounds_.end()) {
            continue; // stopped meanwhile: stopping never reports a finish
        }
        // Moved out before the erase, because the callback and the file name are needed after the
        // record is gone.
        Sound sound = std::move(it->second);
        sounds_.erase(it);
        if (sound.onFinish) {
            // The callback may start or stop other sounds; it runs after the bookkeeping is settled.
            sound.onFinish(id, sound.file);
        }
    }
}

} // namespace mk
