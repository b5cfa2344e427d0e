#pragma once

#include "toolkit/QxBaseLayer.h"

#include <functional>
#include <string>

namespace mk {
class Label;
}

/// The pain gauge of the main scene: the member icon, the ear's pain value, the time left to full
/// recovery and the cure icon that opens the cure-item popup.
///
/// The cure icon and the time are shown whenever the pain is above 0; the icon can be tapped only at
/// exactly 100.
class PainLayer : public QxBaseLayer {
public:
    enum Tag {
        TAG_ICON = 0,
        TAG_CURE_ICON = 1,
        TAG_CURE_TIME_BALLOON = 3,
        TAG_PAIN_BALLOON = 4,
        TAG_PAIN_TITLE = 5,
        TAG_PAIN_VALUE = 6,
        TAG_CURE_TIME_TITLE = 7,
        TAG_CURE_TIME_VALUE = 8,
    };

    /// A gauge not yet built (autoreleased); `init(int)` builds it. A tap on the cure icon calls
    /// `cureIconTapped`.
    static PainLayer* create(std::function<void()> cureIconTapped = {});
    /// Builds the gauge with `member`'s icon, the cure icon and the time hidden.
    bool init(int member);
    using QxBaseLayer::init;

    /// Shows the value; the cure icon is tappable exactly at 100.
    void setPain(int pain);
    /// The value pops up to 2.5 times its size and back.
    void zoomPain();
    /// The time to full recovery, as text.
    void setCureTime(const std::string& text);
    /// Shows the cure icon and the time balloon.
    void dispCureTime();
    /// Hides them.
    void hideCureTime();
    void enableCureIcon();
    void disableCureIcon();

    bool isCureTimeShown() const { return isCureTimeShown_; }
    mk::Label* getPainLabel() const;
    mk::Label* getCureTimeLabel() const;

private:
    PainLayer() = default;

    void initIcon(int member);
    void initPainBalloon();
    void initCureIcon();
    void initCureTimeBalloon();
    float topY(float fromTop) const;

    bool isCureTimeShown_ = false;
    std::function<void()> cureIconTapped_;
};
