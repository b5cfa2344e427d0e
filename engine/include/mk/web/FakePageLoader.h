#pragma once

#include "mk/web/PageLoader.h"

#include <map>
#include <string>
#include <vector>

namespace mk {

/// A page loader that answers from a script on the director's clock, for deterministic tests and
/// headless runs. Nothing touches the network or the disk.
///
/// Each address answers the way it was scripted, every time it is loaded; an address without a script
/// fails at the next timer step, with a log line. Answers come from the director's scheduler, so they
/// follow the frames run (virtual time), not the wall clock; `Director::reset` drops those not yet
/// given.
class FakePageLoader : public PageLoader {
public:
    FakePageLoader() = default;
    ~FakePageLoader() override;
    FakePageLoader(const FakePageLoader&) = delete;
    FakePageLoader& operator=(const FakePageLoader&) = delete;

    /// Answers `url` with the page `body` `seconds` after each load starts.
    void answer(const std::string& url, const std::string& body, float seconds = 0.0f);
    /// Fails `url` with `reason` `seconds` after each load starts.
    void fail(const std::string& url, float seconds = 0.0f, const std::string& reason = "scripted failure");
    /// Never answers `url` (a server that does not respond).
    void hang(const std::string& url);

    /// Every address asked for, in order.
    const std::vector<std::string>& requests() const { return requests_; }
    /// Loads started that have neither answered nor been cancelled.
    std::size_t pendingCount() const;

    std::shared_ptr<LoadTicket> start(const std::string& url, Callback done) override;

private:
    struct Script {
        PageResult result;
        float seconds = 0.0f;
        bool hangs = false;
    };
    struct Pending {
        std::shared_ptr<LoadTicket> ticket;
    };

    void deliver(const std::string& key, const Callback& done, const PageResult& result);

    std::map<std::string, Script> scripts_;
    std::vector<std::string> requests_;
    std::map<std::string, Pending> pending_;
    unsigned nextLoad_ = 0;
};

/// Scripting a test:
///
///     auto& pages = mk::PageLoader::useFake();
///     pages.answer("https://info.test/", "<title>News</title><p>New stage!</p>", 0.5f);
///     pages.fail("https://down.test/", 2.0f);
///     pages.hang("https://slow.test/");

} // namespace mk
