#pragma once

#include "mk/base/RefPtr.h"
#include "mk/events/EventListenerCustom.h"
#include "toolkit/QxBaseLayer.h"

#include <string>

namespace mk {
class EventCustom;
}

class RewardPage;

/// The rewards screen: one page per member and one for all members, each with two rewards (a
/// picture sequence with a recorded voice) that open as collections are completed.
///
/// Children by tag: back 1, left 2, right 3 (z 50); the reward picture 4 (z 100) and its background
/// 5 (z 90) while a reward is shown; page p as child p + 5 (z 10), made on its first visit.
class RewardLayer : public QxBaseLayer {
public:
    enum Tag {
        TAG_BACK = 1,
        TAG_LEFT = 2,
        TAG_RIGHT = 3,
        TAG_PICTURE = 4,
        TAG_PICTURE_BACK = 5,
    };
    /// The tag of page `page`'s child.
    static int pageTag(int page) { return page + 5; }

    /// The screen on page 1, with the title music (autoreleased).
    static RewardLayer* create();
    bool init() override;
    ~RewardLayer() override;

    /// Shows page `page`, making it on its first visit.
    void setPage(int page);
    void hidePage(int page);
    /// One page on (`forward`) or back, wrapping from 8 to 1 and from 1 to 8, with its sound.
    void replacePage(bool forward);
    /// Enables or disables the back and page buttons and the shown page's reward buttons.
    void setMenuEnabeled(bool enabled);
    /// Enables or disables the shown page's reward buttons (locked rewards stay disabled).
    void setPageEnabled(bool enabled);

    /// The "ce_RewardShow" listener: shows the reward the event's data names (page, reward).
    void showReward(mk::EventCustom* event);
    /// The reward's full-screen background.
    void showImageBack(int page, int reward);
    /// Every button off, and the reward's first picture.
    void showImage(int page, int reward);
    /// The reward's second picture in place of the first.
    void replaceImage(int page, int reward);
    /// Takes the reward's background and picture away and enables the buttons again.
    void removeImage();
    /// Stops the music and plays the reward's voice.
    void playVoice(int page, int reward);
    /// Stops the reward's voice if it is still playing.
    void stopPlayVoice();
    /// The reward's voice has ended by itself.
    void endPlayVoiceCallback(int id, const std::string& file);

    /// A touch is taken only while a reward is shown; its end steps through the pictures.
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;
    void onTouchEnded(mk::Touch* touch, mk::Event* event) override;

    int getPageNo() const { return pageNo_; }
    /// 0 no reward shown, 1 its first picture, 2 its second.
    int getPictureNo() const { return pictureNo_; }
    /// The audio id of the reward voice, -1 when none plays.
    int getVoiceId() const { return voiceId_; }
    /// The page shown now.
    RewardPage* shownPage() const;

private:
    RewardLayer() = default;

    void backTapped();

    int pageNo_ = 1;
    int rewardNo_ = 1;
    int pictureNo_ = 0;
    int voiceId_ = -1;
    bool isLeaving_ = false;
    // Kept so that removing it at the end can never hit a listener that took its place.
    mk::RefPtr<mk::EventListenerCustom> rewardListener_;
};

// Showing a reward stops the music; closing it with the second touch stops the voice if it still
// plays and starts the title music again.
