/*
 * Keeps the one current page loader, a FakePageLoader until set installs another, and decides
 * which addresses are supported by their scheme.
 */
#include "mk/web/PageLoader.h"

#include "mk/web/FakePageLoader.h"

#include <cctype>

namespace mk {

namespace {
std::unique_ptr<PageLoader>& current() {
    static std::unique_ptr<PageLoader> loader = std::make_unique<FakePageLoader>();
    return loader;
}

std::string schemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return std::string();
    }
    std::string scheme;
    for (std::size_t k = 0; k < colon; ++k) {
        scheme += char(std::tolower(static_cast<unsigned char>(url[k])));
    }
    return scheme;
}
} // namespace

bool PageLoader::isSupportedAddress(const std::string& url) {
    std::string scheme = schemeOf(url);
    // For "mailto:x" the three characters after the scheme are not "://", so it is refused.
    // Without a colon the scheme is empty and matches none of the three.
    bool hierarchical = url.compare(scheme.size(), 3, "://") == 0;
    return hierarchical && (scheme == "http" || scheme == "https" || scheme == "file");
}

PageLoader& PageLoader::get() {
    return *current();
}

void PageLoader::set(std::unique_ptr<PageLoader> loader) {
    // The old loader goes first, so a download thread never outlives the switch.
    current().reset();
    // Null installs a fresh fake, so get has a loader to dereference.
    current() = loader ? std::move(loader) : std::make_unique<FakePageLoader>();
}

FakePageLoader& PageLoader::useFake() {
    auto fake = std::make_unique<FakePageLoader>();
    FakePageLoader& ref = *fake;
    set(std::move(fake));
    // Valid only until the next set, which destroys the fake.
    return ref;
}

} // namespace mk
