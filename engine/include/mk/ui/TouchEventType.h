#pragma once

namespace mk {

/// What a widget tells its touch listener.
enum class TouchEventType {
    /// A finger came down on the widget.
    BEGAN,
    /// The finger moved (inside or outside the widget).
    MOVED,
    /// The finger was lifted inside the widget: the tap counts.
    ENDED,
    /// The finger was lifted outside the widget, a scroll view took the touch over, or the system
    /// cancelled it: the tap does not count.
    CANCELED,
};

} // namespace mk
