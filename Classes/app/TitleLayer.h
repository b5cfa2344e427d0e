#pragma once

#include "toolkit/QxBaseLayer.h"

/// The start-up scene's only layer (tag 10): the splash while loading runs, then the title picture
/// with the members and a train. The train drives in once the title is up and the start has been
/// allowed (the information page closed); a tap then sends it out and pushes the main game.
///
/// Children by tag: back picture 0 (z 5), title picture 1 (z 10) holding the members 3 and the
/// train 4, information page popup 5 (z 1000).
class TitleLayer : public QxBaseLayer {
public:
    /// How the layer starts; the start-up scene uses the splash.
    enum Type {
        SPLASH = 0,
    };

    static constexpr int TAG_BACK = 0;
    static constexpr int TAG_TITLE = 1;
    static constexpr int TAG_MEMBERS = 3;
    static constexpr int TAG_TRAIN = 4;
    static constexpr int TAG_WEB_VIEW_POP = 5;

    /// A title layer taking touches, not yet started (autoreleased).
    static TitleLayer* create();
    bool init() override;
    /// Starts the layer in `type`'s mode.
    void init(Type type);

    /// The splash picture, and the title 2.0 s later.
    void initSplash();
    /// The 2.0 s timer: the title picture, members, train and title call; the train comes if the
    /// start is allowed already.
    void relecaBackLayer(float dt);
    /// Swaps the back picture to the title's and adds the title picture at the visible centre.
    void setTitleBack();
    void initMember();
    void initTrain();
    /// Plays the next title call (none when voices are muted).
    void playTitleCall();
    /// Allows the start (the information page has closed); the train comes if the title is up.
    void setStart();
    void showStartText();
    /// The train drives to (-20, 0) in 1.0 s and holds 1.0 s; then a tap is taken.
    void startIntoTrain();
    /// The train drives out to (-1800, 0) in 0.7 s and holds 0.7 s; then the main game is pushed.
    void startRemoveTrain();
    /// Adds the information page popup, which opens 1.5 s later once its page has loaded. The page
    /// is not made ready until `letPagePrepare`: the frames up to the title and the start-up sheets
    /// after it have their own work.
    void showWebView();
    /// The start-up's busy frames are past: the popup's page is made ready, a step a frame.
    void letPagePrepare();
    /// Whether the title picture has replaced the splash.
    bool isTitleShown() const { return titleShown_; }

    /// Taken only once the train has arrived, and only once: the train leaves.
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;

private:
    TitleLayer() = default;

    bool startAllowed_ = false;
    bool titleShown_ = false;
    bool tapReady_ = false;
    int titleCallId_ = -1;
};

// The title is up at 2.0 s and the information page opens no earlier than 2.5 s, so closing it
// normally starts the train at once; a page that gives up early starts it as soon as the title is up.
