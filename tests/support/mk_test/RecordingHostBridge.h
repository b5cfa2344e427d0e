#pragma once

#include "mk/host/HostBridge.h"

#include <vector>

namespace mk {

/// A host that launches nothing and remembers every call, for tests.
class RecordingHostBridge : public HostBridge {
public:
    void call(const HostCall& call) override { calls_.push_back(call); }

    /// Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
};

} // namespace mk
