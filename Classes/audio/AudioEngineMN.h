#pragma once

#include "mk/audio/AudioEngine.h"
#include "mk/nodes/Node.h"

#include <functional>
#include <string>

/// The game's only way to the sound device: the one background-music track with the music mute
/// setting, one-shot effects and voices, and a named operation for every cue so that screens never
/// spell a sound file's name.
///
/// A service object (never added to a scene); the start-up scene keeps the shared one, reached
/// through `InitScene::sharedInstance()->gam()`.
class AudioEngineMN : public mk::Node {
public:
    /// A service with no music playing (autoreleased); `musicMuted` tells at each call whether the
    /// player has muted the music (left empty, nothing is muted).
    static AudioEngineMN* create(std::function<bool()> musicMuted = {});
    bool init() override;

    // Music -------------------------------------------------------------------------------------

    /// Replaces the music by `file`, unless music is muted: then the current music goes on.
    void playBgm(const std::string& file, bool loop);
    /// Stops the music, if any.
    void stopBgm();
    /// Holds the music, if any (the application went to the background).
    void pauseBgm();
    /// Lets the music go on, if any and music is not muted.
    void resumeBgm();
    /// The audio id of the music, or -1 when there is none (or it could not be played).
    int getBgmId() const { return bgmId_; }

    // Effects and voices ------------------------------------------------------------------------

    /// Plays `file` whatever the settings say; returns its audio id, or a negative value.
    int playSe(const std::string& file, bool loop, float volume);
    /// Stops the sound `id`.
    void stopSe(int id);
    /// Calls `callback` once when the sound `id` has finished by itself.
    void setFinishCallback(int id, mk::AudioEngine::FinishCallback callback);

    // Music cues (looping) ----------------------------------------------------------------------

    void bgmTitle();
    void bgmMain();
    void bgmHappy();
    void bgmTreasure();

    // Effect cues (once, full volume) -----------------------------------------------------------

    /// The main game's menu and stage buttons.
    void seMenu01();
    /// General button taps.
    void seMenu02();
    /// The mystery event.
    void seNazo();
    /// The hit that ends an attempt.
    void seHit();
    /// Count-up steps; the opening of tutorial and item popups.
    void seCount();
    /// An ear hair caught in the pull-out game.
    void seMimiget();
    /// The pull-out game fails.
    void seFall();
    /// The pick escapes an obstacle or a hair.
    void seEscape();
    /// The crossing gate closes; returns the bell's audio id (negative if it could not play) to stop it by.
    int seCrossing();
    /// The result screen shows a new piece.
    void seGetNew();
    /// The result screen shows an ordinary result.
    void seGetNormal();
    /// A slot frame of the ear-wax list pops in.
    void seItemPo();
    /// The page buttons of the lists and rewards.
    void seBtnMya();
    /// The ear-wax list replaces a piece.
    void sePika1();
    /// The ear-wax list unlocks a piece; the ear-hair list places a new hair.
    void sePika2();
    /// The ear-hair list has shown its hairs.
    void seMimigePiyo();

private:
    AudioEngineMN() = default;

    bool isMusicMuted() const;
    void playCue(const char* file);

    std::function<bool()> musicMuted_;
    int bgmId_ = -1;
};

// Only one music track is tracked: a new `playBgm` stops the previous one first. A music file that
// cannot be played leaves a negative id, so the later pause, resume and stop do nothing. The mute
// setting is asked for at each call, so a change in the settings counts at once.
