#pragma once

#include "mk/nodes/Layer.h"

class QxMsgbox;

/// Answers the device's back key on every screen that adds one: asks whether to quit the app and
/// ends it on "はい". A second press while the question is open asks again on top.
class AndroidKeyController : public mk::Layer {
public:
    /// A controller listening to the back key from now on (autoreleased).
    static AndroidKeyController* create();
    bool init() override;

    /// Opens the question "「アプリ」を終了しますか？" with "いいえ" and "はい", drawn and touched above
    /// whatever the screen has open beside the controller.
    void showEndMsgBox();
    /// The question's answer: button 2 ("はい") ends the app; button 1 ("いいえ") leaves the screen as it
    /// was.
    void callbackExitApp(QxMsgbox* sender, int button);

private:
    AndroidKeyController() = default;
    /// Takes a drawing order above every sibling's.
    void raiseAboveSiblings();
};
