#pragma once

#include <atomic>

namespace mk {

/// One page load as its requester holds it. Cancelling it means its answer is never delivered.
///
/// A loader checks the ticket on the main thread right before it calls back, so a requester that
/// cancels its ticket (when it stops or dies) can be sure no callback reaches it afterwards. The flag
/// may also be read on a download thread, to give up a transfer nobody waits for.
class LoadTicket {
public:
    /// Drops the load: its answer will not be delivered. Main thread.
    void cancel() { cancelled_.store(true); }
    /// Whether `cancel` was called. Safe from any thread.
    bool isCancelled() const { return cancelled_.load(); }

private:
    std::atomic<bool> cancelled_{false};
};

} // namespace mk
