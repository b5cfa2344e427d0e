#pragma once

#include "mk/nodes/Scene.h"

#include <string>
#include <vector>

class AudioEngineMN;
class GameDM;
class QxRandom;
class TransScenes;
class VoiceManager;

/// The start-up scene: created once, it stays at the bottom of the scene stack for the whole run
/// and owns the five shared services every screen reaches through `sharedInstance()`.
///
/// It shows the title layer's splash and, 1.0 s after it was made, loads everything in one go:
/// save store and audio (with the title music), the lists of the seven sprite sheets, then
/// navigation, voices and random pools; it ends by offering the start-up information page over the
/// title. The sheets' pictures are decoded on first use; those the title does not show are decoded
/// after it appears, one started a frame and decoded beside the frames where the platform has threads
/// (in the frame otherwise), then the pictures made but not shown yet (the page popup's) the same way.
///
/// Each service is created by its own step (`loadDB`, `initAudio`, `initTransScenes`, `initVoice`,
/// `initRandom`), retained here and released with the scene; its accessor gives null until then.
class InitScene : public mk::Scene {
public:
    /// The one start-up scene, created on first call.
    static InitScene* sharedInstance();
    /// Lets go of the shared scene and its services; the next `sharedInstance()` starts afresh.
    static void destroyInstance();

    static InitScene* create();
    bool init() override;
    ~InitScene() override;

    /// The timer 1.0 s after creation: starts loading.
    void splashInit(float dt);
    /// One loading step; each but the last logs its progress and calls the next (see below).
    void loading();
    /// Fills the list of sprite sheets to load and returns its length.
    int InitLoadTexture();
    /// Logs "LoadTexture:[index]:name" and adds the frames of sheet `index` to the frame cache.
    void loadTexture(int index);

    /// Logs "LoadDB" and creates the save store (which loads the tables and both save files).
    void loadDB();
    /// Creates the audio wrapper.
    void initAudio();
    /// Creates scene navigation.
    void initTransScenes();
    /// Creates the voice catalogue.
    void initVoice();
    /// Creates the random service and registers its three pools (their order fixes their ids).
    void initRandom();

    /// The start-up check at the end of loading: logs the stored review flag and, whatever it says,
    /// offers the information page.
    void checkReviewStatus();
    /// Asks the title layer to open the information page popup.
    void showWebView();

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
    // Once the title is up, starts decoding the picture of the next start-up sheet (one a frame).
    void decodeNextSheet(float dt);
    // After the sheets, starts decoding the picture of the next sprite made but not drawn yet.
    void decodeNextHiddenPicture(float dt);
    // Starts decoding the first picture under `node` that is neither decoded nor under way.
    static bool decodeAheadOneIn(mk::Node* node);

    static InitScene* instance_;

    int loadingStep_ = 0;
    float progressPerStep_ = 0.0f;
    std::vector<std::string> sheets_;
    std::size_t sheetsDecoded_ = 0;
    bool titleSeen_ = false;

    GameDM* gameDM_ = nullptr;
    AudioEngineMN* audio_ = nullptr;
    QxRandom* random_ = nullptr;
    TransScenes* transScenes_ = nullptr;
    VoiceManager* voices_ = nullptr;
};

// Loading, all inside the one `splashInit` call: step -1 creates the save store and audio, starts
// the title music and fills the sheet list (progress per step 100 / (sheets + 1)); steps 0 to 6 load
// one sheet each; each of these logs "Load[n]" with n = (int)(next step x progress per step), so 0,
// 12, 25, 37, 50, 62, 75, 87; step 7 creates navigation, voices and random pools and hands over to
// `checkReviewStatus`, logging no progress.
//
// Random pools registered by `initRandom`: integer 0 over 0..3000 (the mystery event fires on 1),
// integer 1 over 1..7 (the mystery wall picture), float 0 over [-290, -40) (the hidden target
// depth).
