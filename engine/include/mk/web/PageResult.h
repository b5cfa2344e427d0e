#pragma once

#include <string>

namespace mk {

/// What a page load ended with: the page's bytes, or why there are none.
struct PageResult {
    /// The page arrived whole (for http and https with a status below 400).
    bool ok = false;
    /// The page's bytes as sent (empty on failure).
    std::string body;
    /// Why the load failed, for the log (empty on success).
    std::string error;

    static PageResult success(std::string body) { return PageResult{true, std::move(body), std::string()}; }
    static PageResult failure(std::string error) {
        return PageResult{false, std::string(), std::move(error)};
    }
};

} // namespace mk
