#pragma once

#include "earclean/QxBaseChara.h"

#include <functional>
#include <memory>
#include <string>

namespace mk {
class EventCustom;
class EventListenerCustom;
class Label;
class Sprite;
} // namespace mk
class SpeakController;

/// The small walking members of the main scene: the stage's member walking in before the face
/// slides in, and now and then another member passing by, who waits for the member to be silent,
/// says one line in a balloon of its own and walks off.
class CharaMain : public QxBaseChara {
public:
    /// Tags (and indexes) of the two figures.
    static constexpr int TAG_SIDE = 0;
    static constexpr int TAG_FRONT = 1;
    /// Tags of the passing balloon and of its label.
    static constexpr int TAG_FUKIDASI = 3;
    static constexpr int TAG_FUKIDASI_LABEL = 4;
    /// One-second checks a silent passing character waits before it leaves.
    static constexpr int WAIT_CHECKS = 5;
    /// How long a passing line stays up when no voice ends it, in seconds.
    static constexpr float PASSING_LINE_TIME = 3.0f;

    using Listener = std::function<void(mk::Node* sender)>;

    /// The figures of the current stage's member, ready for the walk-in when it is still to come
    /// (autoreleased).
    static CharaMain* create();
    bool init() override;
    ~CharaMain() override;

    /// Keeps the main scene's speech controller, which passing characters wait for.
    void init(SpeakController* speakController);
    /// Called with this layer when the walk-in has ended.
    void addEndInitWalkEventListener(Listener listener);
    /// The figures of the current stage's member, when the walk-in is still to come.
    void initChara();
    /// The hidden passing balloon.
    void initFukidasi();
    /// Adds or removes the frames of `member`'s sheet.
    void loadTexture(int member);
    void removeTexture(int member);
    /// The side walker of `member`, waiting off screen on the right.
    void setCharaHol(int member);
    /// The hidden front walker of `member`.
    void setCharaVer(int member);
    /// The side walker stopped, hidden and back off screen.
    void resetCharaPtHol();
    /// The front walker stopped, hidden and back in the middle.
    void resetCharaPtVer();

    // The walk-in ------------------------------------------------------------------------------

    /// The member walks in from the right to the middle...
    void startInitWalkHol();
    /// ...turns to the viewer and walks into the camera; then the listener runs.
    void startInitWalkVer();

    // The passing character --------------------------------------------------------------------

    /// Another member starts to pass by, when none is about and the speech allows.
    void startPassing();
    void startPassingWalk1();
    void endPassingWalk1();
    /// Once a second while waiting: speaks when the member is silent, leaves after five tries.
    void checkSpeakPassingLoop(float dt);
    /// Walks off to the left (once).
    void startPassingWalk2();
    void endPassingWalk2();
    /// Says the passing member's line with its voice.
    void speakPassing();
    /// The passing line is over: the character leaves.
    void speakFinish(float dt);
    /// The passing voice ended.
    void audioFinishCallback(int audioId, const std::string& path);
    /// The balloon with `member`'s line for this stage and area.
    void setFukidasi(int member, int stage, int area);
    void hideFukidasi();
    /// The figures of the current stage's member afresh (after a stage change).
    void replaceChara();
    /// The member cut in: a running passing line stops and the character leaves.
    void stopSpeakPassing(mk::EventCustom* event);
    /// Starts the timer that ends a passing line no voice will end.
    void setSpeakFinishTimer();
    void removeSpeakFinishTimer();
    /// Sends the passing character away at once (before the stage menu opens).
    void forceRemoveChara();

    // State -------------------------------------------------------------------------------------

    /// The passing member, 0 when none.
    int getPassingCharaNo() const { return passingCharaNo_; }
    int getWaitCount() const { return waitCount_; }
    int getPassingAudioId() const { return passingAudioId_; }
    bool isPassingSpeak() const { return isPassingSpeak_; }
    bool isLeaving() const { return isLeaving_; }
    /// The passing balloon (null before `initFukidasi`).
    mk::Sprite* getFukidasi() const;
    mk::Label* getFukidasiLabel() const;

private:
    CharaMain() = default;

    static int stageNum();

    int passingCharaNo_ = 0;
    int waitCount_ = 0;
    int passingAudioId_ = -1;
    bool isPassingSpeak_ = false;
    bool isLeaving_ = false;
    Listener walkDone_;
    SpeakController* speakController_ = nullptr;
    mk::EventListenerCustom* stopListener_ = nullptr;
    // The passing voice can outlive this layer; its finish callback checks it is still there.
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

// A passing character: none -> walking in (1.5 s) -> waiting (a check every second, at most five)
// -> speaking (until its voice ends, or for 3 s when there is no voice) -> leaving (1.0 s) -> none.
// It is never the member of the current stage, and only one passes at a time. The speech level is
// held at the passing level from the start of the walk-in until the line ends or the character
// gives up, so the member does not start an ordinary line meanwhile.
//
// Opening the stage menu (`forceRemoveChara`) sends a passing character away in any of its states
// and gives the speech back; no line or voice is ever looked up for "no member" (0).
