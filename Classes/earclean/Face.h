#pragma once

#include "mk/nodes/Layer.h"

#include <functional>
#include <string>

namespace mk {
class EventCustom;
class EventListenerCustom;
class Sprite;
} // namespace mk
class Faceback;

/// The front half of the member's face, drawn over the ear pick. It changes the expression with the
/// game, moves the mouth while a standby or normal line is said, and slides the whole face in and
/// out when a stage starts and ends. The back half (`Faceback`) follows every change.
class Face : public mk::Layer {
public:
    /// Expression states: what the face shows now; 0 when none is set.
    enum State {
        STATE_NONE = 0,
        STATE_NORMAL = 1,
        STATE_PAIN = 2,
        STATE_FAIL = 3,
        STATE_HAPPY = 4,
        STATE_BOTTOM = 5,
        STATE_CRY = 6,
    };
    /// Tag of the front image.
    static constexpr int TAG_IMAGE = 10;
    /// Tag of the slide picture, which carries both halves while the face slides.
    static constexpr int TAG_SLIDE = 20;
    /// Tag of the back half inside the slide picture.
    static constexpr int TAG_SLIDE_BACK = 30;
    /// Where the slide picture waits, below the screen.
    static constexpr float SLIDE_OUT_Y = -600.0f;

    using Listener = std::function<void(mk::Node* sender)>;

    /// A face that listens to the speech events (autoreleased); `init(Faceback*)` builds it.
    static Face* create();
    bool init() override;
    ~Face() override;

    /// Keeps `faceback` (owned by the main layer) and builds both halves, hidden.
    void init(Faceback* faceback);
    /// Builds the front image, the slide picture and the back image for the current stage.
    void initFace();
    /// Called with this face when a slide-in has ended.
    void addEndFaceMoveShowEventListener(Listener listener);
    /// Called with this face when a slide-out has ended.
    void addEndFaceMoveHideEventListener(Listener listener);

    /// Slides the face in from below (0.5 s), then shows it.
    void moveShow();
    void endMoveShow();
    /// Hides the face and slides its picture down and away (0.3 s).
    void moveHide();
    void endMoveHide();
    /// Both halves visible.
    void show();
    /// Both halves hidden.
    void hide();
    /// Both halves shown at once, without sliding.
    void forceShow();
    /// Every picture to the current stage's normal face (after a stage change).
    void repleceFace();

    // Expressions: each is skipped when the face shows something it must not override --------

    /// From no expression or from happy only.
    void setNormal();
    void setHappy();
    void setFail();
    /// Not over a cry.
    void setBottom();
    void setCry();
    /// From no expression or normal only.
    void setPain();

    // Mouth --------------------------------------------------------------------------------------

    /// A standby or normal line started: the mouth moves, if the face is normal.
    void startSpeak(mk::EventCustom* event);
    /// A line ended: the mouth stops and the face goes back to normal, whatever it showed.
    void endSpeak(mk::EventCustom* event);
    /// Stops the mouth; a normal face is left with its mouth closed.
    void stopSpeak();
    void replaceMouseOpen();
    void replaceMouseClose();

    /// The frame name of `expression` (1 to 7) of the current stage: half 2 front, half 1 back.
    static std::string imageName(int expression, int half);

    int getFaceState() const { return faceState_; }
    /// The front image (null before `initFace`).
    mk::Sprite* getImage() const;
    /// The slide picture (null before `initFace`).
    mk::Sprite* getSlide() const;

private:
    Face() = default;

    /// Sets `state` and shows expression picture `expression` on both halves.
    void setExpression(int state, int expression, const char* logText, bool stopMouth);
    void replaceImage(int expression);

    Listener showDone_;
    Listener hideDone_;
    int faceState_ = STATE_NONE;
    Faceback* faceback_ = nullptr;
    mk::EventListenerCustom* startListener_ = nullptr;
    mk::EventListenerCustom* stopListener_ = nullptr;
};

// Pictures are frames of the stage's sheet named "mimi" + stage + expression + half, two digits
// each: half 02 is this front half, 01 the back. Expressions: 01 normal, 02 normal with the mouth
// open, 03 happy, 04 fail, 05 too deep, 06 cry, 07 pain.
//
// A pain, fail, too-deep or cry face stays until a line of speech ends: the end of every line
// clears the state and puts the normal face back. The mouth moves only on a normal face.
