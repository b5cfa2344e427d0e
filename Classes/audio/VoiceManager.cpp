/*
 * Turns member, stage, area and line numbers into sound file names and plays them once at full
 * volume through the shared AudioEngineMN. Mood, introduction and passing lines end in playVoice,
 * where the voice mute is applied. Title calls take their own way: playTitleCall checks the mute,
 * maps the saved counter to a member and variant, has playTitleCallPer play it, then moves the
 * counter on and saves it. The store and the audio service are fetched from InitScene at each
 * call.
 */
#include "audio/VoiceManager.h"

#include "app/InitScene.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "data/Roster.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The title calls: counter 0 is everyone's (numbered after the last member), then every member's
// first variant, then every member's second.
constexpr int LAST_TITLE_CALL = 2 * Roster::MEMBER_COUNT;

// Lets the compiler check the values, from argument 2 on, against the pattern in argument 1. The
// attribute stands on a separate declaration because GCC does not take it in this place on a
// definition.
std::string fileName(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string fileName(const char* pattern, ...) {
    // Holds 63 characters and the terminator; vsnprintf cuts a longer name short. The longest
    // pattern here, the standby line with three two-digit numbers, gives 28 characters.
    char name[64];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(name, sizeof name, pattern, args);
    va_end(args);
    return name;
}

bool voicesMuted() {
    GameDM* store = InitScene::sharedInstance()->gdm();
    // Without a store, voices count as not muted.
    return store && store->isVoiceMute();
}

} // namespace

VoiceManager* VoiceManager::create() {
    return mk::createInitialised(new VoiceManager());
}

bool VoiceManager::init() {
    return mk::Node::init();
}

int VoiceManager::playVoice(const std::string& file) {
    AudioEngineMN* audio = InitScene::sharedInstance()->gam();
    // The callers write their log line before this test, so a muted voice still appears in the
    // log.
    if (voicesMuted() || !audio) {
        return -1;
    }
    return audio->playSe(file, false, 1.0f);
}

int VoiceManager::playTitleCall() {
    GameDM* store = InitScene::sharedInstance()->gdm();
    if (!store || store->isVoiceMute()) {
        return -1;
    }
    int count = store->getTitleCallCount();
    if (count > LAST_TITLE_CALL) {
        mk::log("タイトルコールエラー不正なカウント[%d]", count);
        return -1;
    }
    int id;
    // With 7 members, counter 0 gives member 8 variant 1, counter 3 gives member 3 variant 1, and
    // counter 9 gives member 2 variant 2. A negative counter is played like 0.
    if (count <= 0) {
        id = playTitleCallPer(Roster::MEMBER_COUNT + 1, 1);
    } else if (count <= Roster::MEMBER_COUNT) {
        id = playTitleCallPer(count, 1);
    } else {
        id = playTitleCallPer(count - Roster::MEMBER_COUNT, 2);
    }
    // The counter moves on even if the sound could not be played, so one missing file does not
    // hold up the rotation. After 14 comes 15, which is past the last call and becomes 0.
    int next = count + 1;
    store->setTitleCallCount(next > LAST_TITLE_CALL ? 0 : next);
    store->saveGameData();
    return id;
}

int VoiceManager::playTitleCallPer(int member, int variant) {
    mk::log("[Voice]タイトルコール[%d][%d]", member, variant);
    AudioEngineMN* audio = InitScene::sharedInstance()->gam();
    if (!audio) {
        return -1;
    }
    return audio->playSe(fileName("voice_title%02d%02d.mp3", member, variant), false, 1.0f);
}

void VoiceManager::playStartIntro(int stage, int area) {
    mk::log("[Voice]自己紹介ボイス[%d][%d]", stage, area);
    playVoice(fileName("voice_start%02d%02d.mp3", stage, area));
}

int VoiceManager::playMimiStandBy(int stage, int area, int line) {
    mk::log("[Voice]開始セリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_standby%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiNormal(int stage, int area, int line) {
    mk::log("[Voice]通常セリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_normal%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiBottom(int stage, int area, int line) {
    mk::log("[Voice]奧すぎセリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_bottom%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiFail(int stage, int area, int line) {
    mk::log("[Voice]失敗セリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_fail%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiHappy(int stage, int area, int line) {
    mk::log("[Voice]花畑セリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_happy%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiPain(int stage, int area, int line) {
    mk::log("[Voice]痛いセリフ：[%d]-[%d] index=[%d]", stage, area, line);
    return playVoice(fileName("voice_mimi_pain%02d%02d%02d.mp3", stage, area, line));
}

int VoiceManager::playMimiCry(int stage, int line) {
    mk::log("[Voice]絶叫セリフ：[%d] index=[%d]", stage, line);
    return playVoice(fileName("voice_mimi_cry%02d%02d.mp3", stage, line));
}

int VoiceManager::PlayPassing(int member, int stage, int area) {
    mk::log("[Voice]通りすがりセリフ：[%d]->[%d] Area[%d]", member, stage, area);
    return playVoice(fileName("voice_passing%02d%02d%02d.mp3", member, stage, area));
}
