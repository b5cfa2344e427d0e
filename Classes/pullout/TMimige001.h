#pragma once

#include "mk/nodes/Layer.h"

#include <string>
#include <vector>

namespace mk {
class Sprite;
}

/// One ear hair of the pull-out course: it sweeps left and right at a random height. One in five is
/// a hair character of the current member and area; one in ten of those is collectible and wears a
/// speech balloon.
///
/// The node sits at the ge layer's origin, so its sprites' positions are in ge-layer coordinates.
class TMimige001 : public mk::Layer {
public:
    /// Tag of the hair sprite.
    static constexpr int TAG_MIMIGE = 1;
    /// Tag of a collectible hair's balloon.
    static constexpr int TAG_FUKIDASI = 2;
    /// Tag of the balloon's label.
    static constexpr int TAG_FUKIDASI_LABEL = 3;

    /// A hair not yet placed (autoreleased); `setRandom` draws it.
    static TMimige001* create();
    /// Fills the picture lists for the current stage and area.
    bool init() override;

    /// Draws kind, height, sweep pattern and speed, and starts sweeping.
    void setRandom();
    /// Takes the hair out of play: it stops and hides (the node stays).
    void removeMimige();
    /// The hair sprite, or null before `setRandom`.
    mk::Sprite* getMimigeSprite() const;
    /// Whether touching the hair takes it instead of failing.
    bool isGet() const { return get; }
    /// Which of the three hair characters it is (0-2), -1 for an ordinary hair.
    int getGeNum() const { return geNum; }
    bool isCharaHair() const { return isChara; }

private:
    TMimige001() = default;

    /// Adds the balloon with one of the hair's lines at `pos`.
    void initFukidasi(const mk::Vec2& pos);

    std::vector<std::string> normalImages;
    std::vector<std::string> charaImages;
    bool isChara = false;
    bool get = false;
    int geNum = -1;
};

// The draws, in this order: character or not; which character and collectible or not (character),
// or which ordinary picture; height in [500, 1399); pattern 0-2; seconds per sweep in [5, 8); the
// balloon's line and its blinking offset (collectible only).
//
// Sweeps run between x = 0 and 600 for an ordinary hair, 30 and 620 for a character. Pattern 0
// starts at the near end and goes far first; pattern 1 starts at the far end and goes near first;
// pattern 2 starts halfway and goes near first.
