#pragma once

#include "mk/nodes/Node.h"

#include <string>

/// Every recorded voice line of the game: builds each file name from its pattern and the numbers
/// of the member, area and line, applies the voice mute setting, logs what it plays, and keeps the
/// rotating counter of the title calls in the save store.
///
/// A service object without state of its own; the start-up scene keeps the shared one, reached
/// through `InitScene::sharedInstance()->gvm()`. Numbers are 1-based (stage 1 to 7, area 1 or 2,
/// line n = the n-th line of the matching speech list); every number is written with two digits.
class VoiceManager : public mk::Node {
public:
    /// A new service (autoreleased).
    static VoiceManager* create();
    bool init() override;

    /// Plays `file` unless voices are muted; returns its audio id, or -1 when muted (a negative
    /// value also when the file cannot be played).
    int playVoice(const std::string& file);

    /// The next of the 15 title calls, advancing the saved counter; -1 when nothing was played.
    int playTitleCall();
    /// Title call of `member` (1 to 8) in `variant` (1 or 2), played without a mute check.
    int playTitleCallPer(int member, int variant);
    /// The member introducing themselves on entering a stage and area.
    void playStartIntro(int stage, int area);

    // The mood lines; each returns the audio id (or -1) so the caller can wait for its end.

    int playMimiStandBy(int stage, int area, int line);
    int playMimiNormal(int stage, int area, int line);
    /// Too deep.
    int playMimiBottom(int stage, int area, int line);
    int playMimiFail(int stage, int area, int line);
    int playMimiHappy(int stage, int area, int line);
    int playMimiPain(int stage, int area, int line);
    /// Crying lines depend on the stage only.
    int playMimiCry(int stage, int line);
    /// The passing `member`'s line while stage `stage`, area `area` is played.
    int PlayPassing(int member, int stage, int area);

private:
    VoiceManager() = default;
};

// Title calls cycle through member 8 variant 1, members 1 to 7 variant 1, members 1 to 7 variant 2,
// and then start again. With voices muted the counter does not move; a stored counter above 14
// (a damaged file) silences the title call with a log line each time and is left as it is.
