/*
 * Plays sounds through the shared mk::AudioEngine and remembers a single id, that of the
 * background music. Music cues go through playBgm, which asks for the mute setting, stops the old
 * track and keeps the new id for pause, resume and stop. Effects go through playSe and leave no
 * trace here, so a caller that wants to stop or watch one must hold on to the returned id.
 */
#include "audio/AudioEngineMN.h"

#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"

#include <utility>

AudioEngineMN* AudioEngineMN::create(std::function<bool()> musicMuted) {
    auto* audio = new AudioEngineMN();
    audio->musicMuted_ = std::move(musicMuted);
    return mk::createInitialised(audio);
}

bool AudioEngineMN::init() {
    return mk::Node::init();
}

bool AudioEngineMN::isMusicMuted() const {
    // Calling an empty std::function throws, so it is tested first; without a function nothing is
    // muted.
    return musicMuted_ && musicMuted_();
}

void AudioEngineMN::playBgm(const std::string& file, bool loop) {
    if (isMusicMuted()) {
        return;
    }
    // Stops the old track even when the same file is asked for again, so a repeated call starts
    // the music from its beginning.
    stopBgm();
    mk::log("BGM開始");
    bgmId_ = mk::AudioEngine::getInstance().play(file, loop, 1.0f);
}

void AudioEngineMN::stopBgm() {
    if (bgmId_ < 0) {
        return;
    }
    mk::log("BGMSTOP");
    mk::AudioEngine::getInstance().stop(bgmId_);
    // Forgetting the id makes a second stop, or a later pause or resume, do nothing.
    bgmId_ = -1;
}

void AudioEngineMN::pauseBgm() {
    if (bgmId_ >= 0) {
        mk::AudioEngine::getInstance().pause(bgmId_);
    }
}

void AudioEngineMN::resumeBgm() {
    // Music muted while it was held stays held but keeps its id, so a later call can still let it
    // go on.
    if (bgmId_ >= 0 && !isMusicMuted()) {
        mk::AudioEngine::getInstance().resume(bgmId_);
    }
}

int AudioEngineMN::playSe(const std::string& file, bool loop, float volume) {
    return mk::AudioEngine::getInstance().play(file, loop, volume);
}

void AudioEngineMN::stopSe(int id) {
    mk::log("SE STOP");
    mk::AudioEngine::getInstance().stop(id);
}

void AudioEngineMN::setFinishCallback(int id, mk::AudioEngine::FinishCallback callback) {
    mk::AudioEngine::getInstance().setFinishCallback(id, std::move(callback));
}

void AudioEngineMN::playCue(const char* file) {
    playSe(file, false, 1.0f);
}

void AudioEngineMN::bgmTitle() {
    playBgm("bgm_title.mp3", true);
}

void AudioEngineMN::bgmMain() {
    playBgm("bgm_main.mp3", true);
}

void AudioEngineMN::bgmHappy() {
    playBgm("bgm_happy.mp3", true);
}

void AudioEngineMN::bgmTreasure() {
    playBgm("bgm_tresure.mp3", true);
}

void AudioEngineMN::seMenu01() {
    playCue("se_menu01.mp3");
}

void AudioEngineMN::seMenu02() {
    playCue("se_menu_2.mp3");
}

void AudioEngineMN::seNazo() {
    playCue("se_wibble.mp3");
}

void AudioEngineMN::seHit() {
    playCue("se_seikai.mp3");
}

void AudioEngineMN::seCount() {
    playCue("se_count.mp3");
}

void AudioEngineMN::seMimiget() {
    playCue("se_bom.mp3");
}

void AudioEngineMN::seFall() {
    playCue("se_fall.mp3");
}

void AudioEngineMN::seEscape() {
    playCue("se_escape.mp3");
}

int AudioEngineMN::seCrossing() {
    // Calls playSe directly because playCue drops the id that the caller needs to stop the bell.
    return playSe("se_crossing.mp3", false, 1.0f);
}

void AudioEngineMN::seGetNew() {
    playCue("se_announce.mp3");
}

void AudioEngineMN::seGetNormal() {
    playCue("se_get_5.mp3");
}

void AudioEngineMN::seItemPo() {
    playCue("se_itempo.mp3");
}

void AudioEngineMN::seBtnMya() {
    playCue("se_mya.mp3");
}

void AudioEngineMN::sePika1() {
    playCue("se_decide1.mp3");
}

void AudioEngineMN::sePika2() {
    playCue("se_decide2.mp3");
}

void AudioEngineMN::seMimigePiyo() {
    playCue("se_mimigepiyo.mp3");
}
