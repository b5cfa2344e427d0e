#pragma once

#include "mk/web/LoadTicket.h"
#include "mk/web/PageResult.h"

#include <functional>
#include <memory>
#include <string>

namespace mk {

class FakePageLoader;

/// Fetches web pages for the web view. The desktop program downloads them with libcurl; tests answer
/// from a script on the virtual clock.
///
/// Every load answers once, on the main thread, in a later frame than the one that started it (never
/// inside `start`), unless its ticket is cancelled first.
class PageLoader {
public:
    using Callback = std::function<void(const PageResult& result)>;

    virtual ~PageLoader() = default;

    /// Starts fetching `url` and returns the load's ticket; `done` is called once on the main thread
    /// unless the ticket is cancelled first. Main thread.
    virtual std::shared_ptr<LoadTicket> start(const std::string& url, Callback done) = 0;

    /// Whether `url` is an address the web view fetches at all: http, https or file (case-insensitive
    /// scheme). Anything else (ftp, javascript, data, no scheme) is refused without a download.
    static bool isSupportedAddress(const std::string& url);

    /// Pages larger than this fail, whichever loader fetches them: the view shows text, and the rest
    /// would only cost memory and time.
    static constexpr std::size_t MAX_PAGE_BYTES = 2 * 1024 * 1024;

    /// The loader in use (the fake until a host installs another).
    static PageLoader& get();
    /// Installs the loader the program runs with (null: a fresh fake). The loader replaced drops its
    /// loads in flight: they never answer.
    static void set(std::unique_ptr<PageLoader> loader);
    /// Installs the libcurl loader (one download thread).
    static void useCurl();
    /// Installs a fresh fake and returns it for scripting.
    static FakePageLoader& useFake();
};

/// Choosing the loader, once at start-up:
///
///     mk::PageLoader::useCurl();                        // the desktop program
///     auto& fake = mk::PageLoader::useFake();           // a test
///     fake.answer("https://example.test/info", "<title>Info</title><p>Hello</p>", 0.5f);

} // namespace mk
