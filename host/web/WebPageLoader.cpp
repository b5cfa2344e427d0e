/*
 * Loads pages for the web view, reading file addresses at once and leaving the rest to the
 * browser. start keeps a Load under a number and gives that number to the page, which calls
 * mimi_page_answer when done; answer finds the Load again, and deliver passes the result on
 * through the director. Page answers carry only the number, so current_ says which loader they go
 * to.
 */
#include "WebPageLoader.h"

#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"

#include <cstdlib>
#include <emscripten.h>

namespace {

constexpr int TIMEOUT_MS = 10000;

void deliver(const std::shared_ptr<mk::LoadTicket>& ticket, const mk::PageLoader::Callback& done,
             mk::PageResult result) {
    // Cancelling is checked when the queued call runs, so a ticket cancelled after the result came
    // in still stops the callback.
    mk::Director::getInstance()->performInMainThread([ticket, done, result = std::move(result)] {
        if (!ticket->isCancelled()) {
            done(result);
        }
    });
}

} // namespace

extern "C" {
void mimi_fetch_page(int id, const char* url, int timeoutMs, int maxBytes);

// The page hands a finished load back here; `data` is malloc'ed by the page and freed here.
EMSCRIPTEN_KEEPALIVE void mimi_page_answer(int id, int ok, char* data, int size) {
    std::string bytes(data, static_cast<std::size_t>(size));
    std::free(data);
    WebPageLoader::answer(id, ok != 0, std::move(bytes));
}
}

WebPageLoader* WebPageLoader::current_ = nullptr;

WebPageLoader::WebPageLoader() {
    current_ = this;
}

WebPageLoader::~WebPageLoader() {
    // A replacement may be built before the old loader is destroyed; its pointer must then stay.
    if (current_ == this) {
        current_ = nullptr;
    }
}

std::shared_ptr<mk::LoadTicket> WebPageLoader::start(const std::string& url, Callback done) {
    auto ticket = std::make_shared<mk::LoadTicket>();
    if (!isSupportedAddress(url)) {
        deliver(ticket, done, mk::PageResult::failure("unsupported address " + url));
        return ticket;
    }
    const std::string filePrefix = "file://";
    // Searching from position 0 matches only at the start; what follows the prefix is the path.
    if (url.rfind(filePrefix, 0) == 0) {
        std::string bytes;
        if (!mk::FileUtils::getInstance().readBytes(url.substr(filePrefix.size()), bytes)) {
            deliver(ticket, done, mk::PageResult::failure("cannot read " + url));
        } else if (bytes.size() > MAX_PAGE_BYTES) {
            deliver(ticket, done,
                    mk::PageResult::failure("page larger than " + std::to_string(MAX_PAGE_BYTES) + " bytes"));
        } else {
            deliver(ticket, done, mk::PageResult::success(std::move(bytes)));
        }
        return ticket;
    }
    const int id = nextId_++;
    // Stored before the fetch starts, so the answer finds it.
    loads_[id] = Load{ticket, std::move(done)};
    mimi_fetch_page(id, url.c_str(), TIMEOUT_MS, static_cast<int>(MAX_PAGE_BYTES));
    return ticket;
}

void WebPageLoader::answer(int id, bool ok, std::string bytes) {
    // A loader replaced meanwhile drops its loads: they never answer.
    if (!current_) {
        return;
    }
    auto found = current_->loads_.find(id);
    if (found == current_->loads_.end()) {
        return;
    }
    Load load = std::move(found->second);
    // Removed before delivery, so a second answer with this number finds nothing.
    current_->loads_.erase(found);
    deliver(load.ticket, load.done,
            ok ? mk::PageResult::success(std::move(bytes)) : mk::PageResult::failure(std::move(bytes)));
}
