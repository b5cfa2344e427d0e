#include "mk/host/HostBridge.h"

#include "mk/host/RecordingHostBridge.h"

namespace mk {

namespace {
std::unique_ptr<HostBridge>& current() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<RecordingHostBridge>();
    return bridge;
}
} // namespace

HostBridge& HostBridge::get() {
    return *current();
}

void HostBridge::set(std::unique_ptr<HostBridge> bridge) {
    current() = bridge ? std::move(bridge) : std::make_unique<RecordingHostBridge>();
}

} // namespace mk
