#pragma once

#include "mk/base/RefPtr.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

#include <string>
#include <vector>

namespace mk {
class Action;
class Sprite;
} // namespace mk

/// Keeps walking figures: each a sprite of sheet frames with its looping frame animation, found
/// again by the index `setChara` returned.
class QxBaseChara : public mk::Layer {
public:
    /// An empty layer with no figures (autoreleased).
    static QxBaseChara* create();
    bool init() override;

    /// Adds a figure to `parent` at `z` with `tag` and returns its index. With one frame it shows
    /// frame `name` + ".png"; with `frameCount` frames `name` + "01" ... ".png" loop `delay` seconds
    /// each once started.
    int setChara(mk::Node* parent, const std::string& name, const mk::Vec2& position, const mk::Vec2& anchor,
                 int frameCount, float delay, int z, int tag, float scale);
    /// The figure at `index`, or null.
    mk::Sprite* getChara(int index) const;
    /// Starts (or starts again) the frame animation of figure `index`.
    void startAnime(int index);
    /// Stops the frame animation of figure `index`.
    void stopAnime(int index);
    /// Forgets every figure and animation; the sprites stay where they are.
    void removeCharaAnimeAll();

    /// The index of the figure added last, -1 when none.
    int getLastIndex() const { return lastIndex_; }

protected:
    QxBaseChara() = default;

private:
    bool hasAnime(int index) const;

    std::vector<mk::RefPtr<mk::Action>> animations_;
    std::vector<mk::RefPtr<mk::Sprite>> sprites_;
    int lastIndex_ = -1;
};

// Indexes of figures and animations agree as long as every figure has at least two frames, which
// is how the walking figures are drawn; a one-frame figure has no animation to start.
