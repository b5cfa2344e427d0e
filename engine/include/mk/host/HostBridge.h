#pragma once

#include "mk/host/HostCall.h"

#include <memory>

namespace mk {

/// The way out to the host application that owns the device's services (web addresses, sharing,
/// vibration). The game describes each call; the bridge in use decides what it means: on Android a
/// JNI call, on the desktop a browser or a window shake, in tests a record.
///
/// The host answers back through custom events posted onto the main loop
/// (`Director::performInMainThread` with a dispatch), never by calling the game directly.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    /// Carries out one call. A call the host does not know is dropped without a report.
    virtual void call(const HostCall& call) = 0;

    /// The bridge in use (one that drops every call until a host installs its own).
    static HostBridge& get();
    /// Installs the bridge the program runs with; null puts back the one that drops calls.
    static void set(std::unique_ptr<HostBridge> bridge);
};

} // namespace mk
