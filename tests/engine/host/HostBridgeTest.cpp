#include "mk/host/HostBridge.h"
#include "mk/host/RecordingHostBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(HostBridgeTest, TheInstalledBridgeReceivesCallsAndNullRestoresARecorder) {
    auto recorder = std::make_unique<mk::RecordingHostBridge>();
    mk::RecordingHostBridge* seen = recorder.get();
    mk::HostBridge::set(std::move(recorder));

    mk::HostCall call{"launchTwitter",
                      "(Ljava/lang/String;Ljava/lang/String;Z)V",
                      {mk::HostCall::Argument::ofText("耳"), mk::HostCall::Argument::ofText(""),
                       mk::HostCall::Argument::ofFlag(true)}};
    mk::HostBridge::get().call(call);
    ASSERT_EQ(seen->calls().size(), 1u);
    EXPECT_EQ(seen->calls()[0], call);

    mk::HostBridge::set(nullptr);
    auto* fallback = dynamic_cast<mk::RecordingHostBridge*>(&mk::HostBridge::get());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->calls().empty());
}

} // namespace
