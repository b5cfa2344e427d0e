#pragma once

#include "mk/base/RefPtr.h"
#include "pullout/TCumberBase.h"

namespace mk {
class RepeatForever;
}

/// The level crossing: on request its bar comes down with the signal blinking and the bell
/// ringing, stays down 2 s and goes up again. The bar collides, turning about its hinge.
class TCumberGate : public TCumberBase {
public:
    /// Tag of the gate post.
    static constexpr int TAG_POST = 2;
    static constexpr int TAG_SIGNAL = 3;

    /// An open crossing (autoreleased).
    static TCumberGate* create();
    ~TCumberGate() override;
    bool init() override;

    /// The crossing's fixed part: `initGateBase`.
    void initChara();
    /// The gate post.
    void initGateBase();
    /// The raised bar.
    void initBar();
    /// The signal, not yet blinking.
    void initSignal();

    /// One closing (`startCloseGate`); `loop` is not used.
    void move(bool loop) override;
    /// Stops the bar and the signal where they are.
    void stop() override;

    /// Lowers the bar, unless a closing is already under way.
    void startCloseGate();
    /// Holds the bar down 2 s, silences the bell, raises the bar.
    void startOpenGate();
    /// Stops the bell, if it is ringing.
    void stopSeCrissing();

    bool getIsClose() const { return isClose; }
    int getSeCrossingId() const { return seCrossingId; }

protected:
    TCumberGate() = default;

    bool isClose = false;
    int seCrossingId = -1;
    mk::RefPtr<mk::RepeatForever> signalAnimation_;

private:
    void endOpenGate();
};

// One closing takes 6 s: down in 2 s, held 2 s, bell stopped, up in 2 s. A request during it is
// ignored; the next one after the bar is up closes the gate again.
