#pragma once

#include "mk/nodes/Layer.h"

namespace mk {
class Sprite;
}

/// The back half of the member's face, drawn behind the ear pick so that the pick seems to enter
/// the ear. `Face` drives it: every expression and mouth change of the front half is matched here.
class Faceback : public mk::Layer {
public:
    /// Tag of the back image.
    static constexpr int TAG_IMAGE = 10;

    /// An empty back layer (autoreleased); `initFace` builds the image.
    static Faceback* create();
    bool init() override;

    /// Builds the hidden back image of the current stage's normal face.
    void initFace();
    void show();
    void hide();
    /// The normal back image of the current stage (after a stage change).
    void replace();
    void setNormal();
    void setHappy();
    void setFail();
    void setBottom();
    void setCry();
    void setPain();
    void replaceMouseOpen();
    void replaceMouseClose();

    /// The back image (null before `initFace`).
    mk::Sprite* getImage() const;

private:
    Faceback() = default;

    /// Shows expression `expression` (its picture number) of the current stage.
    void setExpression(int expression);
};
