#pragma once

#include "mk/web/PageLoader.h"

#include <map>

/// Fetches the web view's pages with the browser's `fetch` (see bridge.js), with the desktop's
/// limits: 10 s in all, at most MAX_PAGE_BYTES. A file:// address is a file of the page's own file system
/// (the packed content), read at once and answered in the next frame.
class WebPageLoader : public mk::PageLoader {
public:
    WebPageLoader();
    ~WebPageLoader() override;

    std::shared_ptr<mk::LoadTicket> start(const std::string& url, Callback done) override;

    /// The page's answer to load `id`: the page's bytes when `ok`, otherwise why it failed.
    static void answer(int id, bool ok, std::string bytes);

private:
    struct Load {
        std::shared_ptr<mk::LoadTicket> ticket;
        Callback done;
    };

    static WebPageLoader* current_;
    int nextId_ = 1;
    std::map<int, Load> loads_;
};
