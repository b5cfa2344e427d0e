#include "mk/host/HostBridge.h"

namespace mk {

namespace {

/// Until a host installs its bridge there is nobody to call: calls are dropped.
class NoHost : public HostBridge {
public:
    void call(const HostCall&) override {}
};

std::unique_ptr<HostBridge>& current() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<NoHost>();
    return bridge;
}

} // namespace

HostBridge& HostBridge::get() {
    return *current();
}

void HostBridge::set(std::unique_ptr<HostBridge> bridge) {
    current() = bridge ? std::move(bridge) : std::make_unique<NoHost>();
}

} // namespace mk
