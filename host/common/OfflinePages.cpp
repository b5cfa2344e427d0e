#include "OfflinePages.h"

#include "app/AppSettings.h"
#include "mk/files/FileUtils.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"

#include <string>

void OfflinePages::answer() {
    mk::FakePageLoader& pages = mk::PageLoader::useFake();
    AppSettings settings = AppSettings::load();
    const std::string address = settings.infoPageAddress();
    if (address.rfind("file://", 0) != 0) {
        return;
    }
    mk::FileUtils& files = mk::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(settings.infoPageUrl);
    // A name that resolves to no path leaves the loader without an answer for this page.
    if (path.empty()) {
        return;
    }
    std::string page;
    std::string error;
    if (files.readFile(path, page, mk::PageLoader::MAX_PAGE_BYTES, error)) {
        pages.answer(address, page);
    } else {
        pages.fail(address, 0.0f, "page " + error);
    }
}
