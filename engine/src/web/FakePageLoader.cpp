/*
 * Answers page loads from results scripted per address instead of fetching anything. Each start
 * records the address, files a ticket as pending under a fresh key and, unless the script hangs,
 * sets a timer that hands the result to deliver. The script is copied at that moment, so an answer
 * has to be set before the load starts.
 */
#include "mk/web/FakePageLoader.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/time/Scheduler.h"

namespace mk {

FakePageLoader::~FakePageLoader() {
    // The timers' callbacks capture this, so none may stay scheduled once the loader is gone.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void FakePageLoader::answer(const std::string& url, const std::string& body, float seconds) {
    PageResult result =
        body.size() > MAX_PAGE_BYTES
            ? PageResult::failure("page larger than " + std::to_string(MAX_PAGE_BYTES) + " bytes")
            : PageResult::success(body);
    scripts_[url] = Script{result, seconds, false};
}

void FakePageLoader::fail(const std::string& url, float seconds, const std::string& reason) {
    scripts_[url] = Script{PageResult::failure(reason), seconds, false};
}

void FakePageLoader::hang(const std::string& url) {
    scripts_[url] = Script{PageResult(), 0.0f, true};
}

std::size_t FakePageLoader::pendingCount() const {
    std::size_t count = 0;
    for (const auto& entry : pending_) {
        // A cancelled load keeps its entry until its timer fires, so it has to be skipped here.
        count += entry.second.ticket->isCancelled() ? 0 : 1;
    }
    return count;
}

std::shared_ptr<LoadTicket> FakePageLoader::start(const std::string& url, Callback done) {
    requests_.push_back(url);
    auto ticket = std::make_shared<LoadTicket>();
    // Numbered per load, so two loads of one address keep separate entries and timers.
    std::string key = "load" + std::to_string(nextLoad_++);
    pending_[key] = Pending{ticket};

    auto found = scripts_.find(url);
    Script script =
        found != scripts_.end() ? found->second : Script{PageResult::failure("no scripted answer")};
    if (found == scripts_.end()) {
        logTagged(Log::Priority::WARN, "web", "fake page loader: no answer scripted for %s", url.c_str());
    }
    if (script.hangs) {
        return ticket;
    }
    Director::getInstance()->getScheduler()->schedule(
        [this, key, done = std::move(done), result = script.result](float) { deliver(key, done, result); },
        this, 0.0f, 0, script.seconds, false, key);
    return ticket;
}

void FakePageLoader::deliver(const std::string& key, const Callback& done, const PageResult& result) {
    auto found = pending_.find(key);
    if (found == pending_.end()) {
        return;
    }
    std::shared_ptr<LoadTicket> ticket = found->second.ticket;
    // Removed before the callback runs, so pendingCount called from it no longer counts this load.
    pending_.erase(found);
    if (!ticket->isCancelled()) {
        Callback call = done; // the answer may replace this loader, and its timer with it
        call(result);
    }
}

} // namespace mk
