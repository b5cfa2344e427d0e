#pragma once

#include "mk/nodes/Scene.h"

class AudioEngineMN;
class GameDM;
class QxRandom;
class TransScenes;
class VoiceManager;

/// The start-up scene: created once, it stays at the bottom of the scene stack for the whole run
/// and owns the five shared services every screen reaches through `sharedInstance()`.
///
/// Each service is created by its own step (`loadDB`, `initAudio`, `initVoice`, `initRandom`),
/// retained here and released with the scene; its accessor gives null until then.
class InitScene : public mk::Scene {
public:
    /// The one start-up scene, created on first call.
    static InitScene* sharedInstance();
    /// Lets go of the shared scene and its services; the next `sharedInstance()` starts afresh.
    static void destroyInstance();

    static InitScene* create();
    bool init() override;
    ~InitScene() override;

    /// Logs "LoadDB" and creates the save store (which loads the tables and both save files).
    void loadDB();
    /// Creates the audio wrapper.
    void initAudio();
    /// Creates the voice catalogue.
    void initVoice();
    /// Creates the random service and registers its three pools (their order fixes their ids).
    void initRandom();

    /// Whether the screen is tall (visible width / height at most 0.6095): the main scene's top
    /// elements then sit 100 units lower.
    bool isBannerAd() const;

    /// The save store and bundle tables.
    GameDM* gdm() const { return gameDM_; }
    /// Music, effects and voices.
    AudioEngineMN* gam() const { return audio_; }
    /// The random service.
    QxRandom* grd() const { return random_; }
    /// Scene navigation.
    TransScenes* gts() const { return transScenes_; }
    /// The voice catalogue.
    VoiceManager* gvm() const { return voices_; }

private:
    InitScene() = default;

    static InitScene* instance_;

    GameDM* gameDM_ = nullptr;
    AudioEngineMN* audio_ = nullptr;
    QxRandom* random_ = nullptr;
    TransScenes* transScenes_ = nullptr;
    VoiceManager* voices_ = nullptr;
};

// Random pools registered by `initRandom`: integer 0 over 0..3000 (the mystery event fires on 1),
// integer 1 over 1..7 (the mystery wall picture), float 0 over [-290, -40) (the hidden target
// depth).
