#pragma once

#include "pullout/TCumberBase.h"

#include <functional>
#include <string>

/// The faller: drops from above the course to below it at a drawn x, one fall per start (or fall
/// after fall when started with `loop`).
class TCumberFall : public TCumberBase {
public:
    /// Called when a single fall (not a looping one) has ended.
    using EndFallListener = std::function<void(TCumberFall* sender)>;

    /// A faller showing `image` (autoreleased).
    static TCumberFall* create(const std::string& image);
    bool init(const std::string& image);
    using TCumberBase::init;

    /// Creates the figure above the course.
    void initChara(const std::string& image);
    /// Replaces the figure by a new one showing `image`.
    void replecaChara(const std::string& image);
    /// Sets the listener of the end of a single fall.
    void addEndFallEventListener(EndFallListener listener) { endFallListener = std::move(listener); }
    /// One fall; ignored while a fall is under way.
    void move(bool loop) override;
    void endFall(bool loop);

    bool isIdle() const { return isReady; }

private:
    TCumberFall() = default;

    bool isReady = true;
    EndFallListener endFallListener;
};
