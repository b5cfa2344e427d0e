#pragma once

#include "mk/base/Value.h"
#include "mk/nodes/Layer.h"

#include <memory>
#include <string>

class Fukidasi;

/// What the member says: picks a line of the right kind for the moment without repeating the last
/// one, shows it in a balloon with its recorded voice, decides which line may cut into which, and
/// ends the line when its voice ends or after a fixed time. It tells the face when to move its mouth
/// and the passing characters when their chat must give way.
class SpeakController : public mk::Layer {
public:
    /// Kinds of line; the order is the order of the word lists.
    enum VoiceType {
        VOICE_STANDBY = 0,
        VOICE_NORMAL = 1,
        VOICE_FAIL = 2,
        VOICE_PAIN = 3,
        VOICE_HAPPY = 4,
        VOICE_BOTTOM = 5,
        VOICE_CRY = 6,
    };
    /// What is being said now; a request may cut in only from a lower level.
    enum SpeakLevel {
        LEVEL_IDLE = 0,
        /// A standby, normal, fail or pain line.
        LEVEL_ORDINARY = 1,
        /// A passing character is chatting.
        LEVEL_PASSING = 2,
        /// A happy or too-deep line.
        LEVEL_REACTION = 3,
        LEVEL_CRY = 4,
        /// Silent for good (after a hit).
        LEVEL_ENDED = 5,
    };
    /// Tag of the balloon display.
    static constexpr int TAG_FUKIDASI = 10;
    /// How long a line stays up when its voice does not end it first, in seconds.
    static constexpr float LINE_TIME = 6.0f;
    /// How long a line stays up with voices muted.
    static constexpr float MUTED_LINE_TIME = 2.0f;

    /// A silent controller with the lines of the current stage and area (autoreleased).
    static SpeakController* create();
    bool init() override;
    ~SpeakController() override;

    /// Loads the seven word lists of the current stage and area afresh.
    void setSerifTexts();
    /// The same as `setSerifTexts` (after a stage change).
    void reloadTexts();
    /// Adds the balloon display.
    void initFukidasi();

    // Lines -------------------------------------------------------------------------------------

    /// Ordinary lines: each is said only while nothing is being said.
    void speakStandBy();
    void speakNormal();
    void speakFail();
    void speakPain();
    /// Cuts ordinary lines and a passing chat; ignored during a happy, too-deep or cry line.
    void speakHappy();
    /// The same as `speakHappy`, in the red balloon.
    void speakBottom();
    /// Cuts everything but another cry line.
    void speakCry();

    /// Plays the voice of line `index` of `kind` and starts the timer that ends the line.
    void playVoice(VoiceType kind, int index);
    /// A line index of `kind` that differs from the last one drawn for that kind; -1 for no line.
    int getRandomSpeakIndex(VoiceType kind);
    /// Balloon `kind` (1 to 3) with `text`; other kinds do nothing.
    void showFukidasi(int kind, const std::string& text);
    void hideFukidasi();

    /// Cuts the running line (balloon, voice and timer) and goes idle.
    void stopSpeak();
    /// Cuts the running line's balloon and voice only.
    void stopSpeakOnly();
    /// Cuts the running line and stays silent for good.
    void endSpeak();
    /// The end of a line: balloon hidden, idle, the face told.
    void speakFinish(float dt);
    /// A voice ended; it ends the line only when it is the running line's voice.
    void audioFinishCallback(int audioId, const std::string& path);
    /// (Re)starts the timer that ends the running line.
    void setSpeakFinishTimer();
    void removeSpeakFinishTimer();

    // Passing characters ------------------------------------------------------------------------

    /// Whether a passing character may chat now (nothing said, or a passing chat already on).
    bool checkPassing();
    /// A passing character is chatting.
    void setPassing();
    /// The passing chat is over: idle again.
    void endPassing();
    /// Tells a chatting passing character to stop.
    void stopPassingSpeak();

    // State -------------------------------------------------------------------------------------

    int getSpeakLevel() const { return speakLevel_; }
    VoiceType getLastVoiceType() const { return lastVoiceType_; }
    int getLastSpeakIndex() const { return lastSpeakIndex_; }
    /// The voice of the running line, or -1.
    int getCurrentAudioId() const { return currentAudioId_; }
    /// The word list of `kind`.
    const mk::ValueVector& getWords(VoiceType kind) const { return words_[kind]; }
    Fukidasi* getFukidasi() const;

private:
    SpeakController() = default;

    /// Says a line of `kind` at `level` in `balloon`; false when `kind` has no line.
    bool startLine(VoiceType kind, int level, int balloon);
    bool hasWords(VoiceType kind) const;
    bool passingAllowed() const;

    mk::ValueVector words_[VOICE_CRY + 1];
    int speakLevel_ = LEVEL_IDLE;
    VoiceType lastVoiceType_ = VOICE_STANDBY;
    int currentAudioId_ = -1;
    int lastSpeakIndex_ = -1;
    // Voices can outlive this controller; their finish callbacks check it is still there.
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

// Levels: idle 0; an ordinary line 1; a passing chat 2; a happy or too-deep line 3; a cry 4; silent
// for good 5. Ordinary lines need idle; happy and too-deep lines need 2 or less; a cry needs 3 or
// less. So a happy or too-deep line cuts ordinary lines and passing chat but never another happy,
// too-deep or cry line, and only `stopSpeak` or `endSpeak` cut a cry.
//
// A line ends when its voice ends or when the timer fires (6 s, 2 s with voices muted), whichever
// comes first. When the timer comes first the voice plays on; its finish callback, when it comes,
// belongs to a line that has already ended and is ignored, so it never ends a later line.
//
// A kind whose list has a single line repeats it; a kind with no line says nothing (logged).
//
// The passing chat's level is left only from the passing level itself: a passing character that
// leaves while the member is talking does not cut the member's line short, and nothing brings the
// speech back after `endSpeak`.
