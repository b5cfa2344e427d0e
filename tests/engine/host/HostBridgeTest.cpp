/*
 * Checks that calls go to whichever host bridge was set last, and that making a call without a
 * host does no harm.
 */
#include "mk/host/HostBridge.h"
#include "mk_test/RecordingHostBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(HostBridgeTest, TheInstalledBridgeReceivesCallsUntilAnotherReplacesIt) {
    auto recorder = std::make_unique<mk::RecordingHostBridge>();
    // set takes ownership, so a plain pointer is kept for looking at the recorder. It is not used
    // again after the next set, when its bridge may be gone.
    mk::RecordingHostBridge* seen = recorder.get();
    mk::HostBridge::set(std::move(recorder));

    mk::HostCall call{"launchTwitter",
                      "(Ljava/lang/String;Ljava/lang/String;Z)V",
                      {mk::HostCall::Argument::ofText("耳"), mk::HostCall::Argument::ofText(""),
                       mk::HostCall::Argument::ofFlag(true)}};
    mk::HostBridge::get().call(call);
    ASSERT_EQ(seen->calls().size(), 1u);
    EXPECT_EQ(seen->calls()[0], call);

    auto next = std::make_unique<mk::RecordingHostBridge>();
    mk::RecordingHostBridge* nextSeen = next.get();
    mk::HostBridge::set(std::move(next));
    mk::HostBridge::get().call(call);
    EXPECT_EQ(nextSeen->calls().size(), 1u);

    // Without a host, calls go nowhere (the recorder is not put back).
    mk::HostBridge::set(nullptr);
    EXPECT_EQ(dynamic_cast<mk::RecordingHostBridge*>(&mk::HostBridge::get()), nullptr);
    // Nothing to compare: the call only has to return.
    mk::HostBridge::get().call(call);
}

} // namespace
