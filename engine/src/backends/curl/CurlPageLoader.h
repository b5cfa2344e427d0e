#pragma once

#include "mk/web/PageLoader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace mk {

/// Downloads pages with libcurl on one worker thread, the only thread besides the main one. Answers
/// are handed to the main loop through `Director::performInMainThread`.
///
/// Loads run one after the other. A cancelled ticket aborts its transfer within libcurl's progress
/// interval; destroying the loader aborts the transfer running, drops the queue and joins the thread.
class CurlPageLoader : public PageLoader {
public:
    /// A load gives up after this long in all (connecting, redirects and the transfer).
    static constexpr long TOTAL_TIMEOUT_MS = 10000;
    /// ... and after this long without a connection.
    static constexpr long CONNECT_TIMEOUT_MS = 5000;
    /// Redirects followed before the load fails.
    static constexpr long MAX_REDIRECTS = 5;

    CurlPageLoader();
    ~CurlPageLoader() override;
    CurlPageLoader(const CurlPageLoader&) = delete;
    CurlPageLoader& operator=(const CurlPageLoader&) = delete;

    std::shared_ptr<LoadTicket> start(const std::string& url, Callback done) override;

private:
    struct Job {
        std::string url;
        std::shared_ptr<LoadTicket> ticket;
        Callback done;
    };

    void run();
    PageResult fetch(const Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace mk
