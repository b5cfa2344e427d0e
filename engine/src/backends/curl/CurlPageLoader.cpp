#include "backends/curl/CurlPageLoader.h"

#include "mk/director/Director.h"

#include <curl/curl.h>

namespace mk {

namespace {

// What one transfer needs inside libcurl's callbacks (on the worker thread).
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const LoadTicket* ticket = nullptr;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > PageLoader::MAX_PAGE_BYTES) {
        transfer->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->ticket->isCancelled() || transfer->stopping->load() ? 1 : 0;
}

} // namespace

CurlPageLoader::CurlPageLoader() {
    // Once per program, on the main thread, before any transfer.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    worker_ = std::thread([this] { run(); });
}

CurlPageLoader::~CurlPageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<LoadTicket> CurlPageLoader::start(const std::string& url, Callback done) {
    auto ticket = std::make_shared<LoadTicket>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{url, ticket, std::move(done)});
    }
    wake_.notify_one();
    return ticket;
}

void CurlPageLoader::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            if (stopping_.load()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.ticket->isCancelled()) {
            continue;
        }
        PageResult result = fetch(job);
        if (stopping_.load()) {
            return;
        }
        // The ticket is checked again on the main thread: the view may have gone since.
        Director::getInstance()->performInMainThread(
            [ticket = job.ticket, done = std::move(job.done), result = std::move(result)] {
                if (!ticket->isCancelled()) {
                    done(result);
                }
            });
    }
}

PageResult CurlPageLoader::fetch(const Job& job) {
    if (!isSupportedAddress(job.url)) {
        return PageResult::failure("unsupported address");
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        return PageResult::failure("libcurl could not start a transfer");
    }
    Transfer transfer;
    transfer.ticket = job.ticket.get();
    transfer.stopping = &stopping_;
    char message[CURL_ERROR_SIZE] = "";

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must not send us to a local file or anywhere but the web.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MAX_PAGE_BYTES));
    // A signal would land on any thread of the program; the threaded resolver keeps the timeouts
    // without one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return PageResult::failure("page larger than " + std::to_string(MAX_PAGE_BYTES) + " bytes");
    }
    if (code != CURLE_OK) {
        return PageResult::failure(message[0] ? message : curl_easy_strerror(code));
    }
    // file addresses have no status (0); an HTTP error page is not the page asked for.
    if (status >= 400) {
        return PageResult::failure("HTTP status " + std::to_string(status));
    }
    return PageResult::success(std::move(transfer.body));
}

// Defined with the loader it installs, so a build without libcurl (the browser's) leaves both out.
void PageLoader::useCurl() {
    set(std::make_unique<CurlPageLoader>());
}

} // namespace mk
