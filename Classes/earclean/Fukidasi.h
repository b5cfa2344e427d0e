#pragma once

#include "mk/nodes/Layer.h"

#include <string>

namespace mk {
class Label;
class Sprite;
} // namespace mk

/// The member's speech balloons: the talking balloon, the red one of a too-deep line and the big
/// yellow one of a cry. At most one is shown at a time.
class Fukidasi : public mk::Layer {
public:
    /// The three balloons, which are also their tags in this layer.
    enum Tag { BALLOON_1 = 0, BALLOON_2 = 1, BALLOON_3 = 2 };
    /// Tag of the text label inside each balloon.
    static constexpr int TAG_LABEL = 3;

    /// A display with its three balloons, all hidden (autoreleased).
    static Fukidasi* create();
    bool init() override;

    /// Builds the three balloons with their labels, hidden.
    void initFukidasi();
    /// Shows `text` in balloon 1 (the talking balloon) and hides the others.
    void show01(const std::string& text);
    /// Shows `text` in balloon 2 (red text, too deep) and hides the others.
    void show02(const std::string& text);
    /// Shows `text` in balloon 3 (the cry) and hides the others.
    void show03(const std::string& text);
    /// Puts `text` into the label of balloon `tag`.
    void setText(Tag tag, const std::string& text);
    /// Makes balloon `tag` visible.
    void showAction(Tag tag);
    /// Hides all three balloons.
    void hideAll();

    /// The balloon image `tag` (null before `initFukidasi`).
    mk::Sprite* getBalloon(Tag tag) const;
    /// The label of balloon `tag` (null before `initFukidasi`).
    mk::Label* getLabel(Tag tag) const;

private:
    Fukidasi() = default;

    void show(Tag tag, const std::string& text);
};

// Each balloon keeps its own font, size and colour from creation; a line only changes the text.
