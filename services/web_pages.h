#pragma once
// The pages the bridge opens: the app's store page, the terms page and the privacy page. Settings supplied
// with the build ("Settings/WebPages"), read once: an address (http, https, mailto), or the path of a page
// that ships in the content ("Pages/privacy.html"), opened from there in the browser.

#include <string>

namespace pinwood {

struct WebPages {
    std::string storePage;
    std::string termsPage;
    std::string privacyPage;

    static const WebPages& Settings();
    /// Opens `page`, an address or a content path as the settings hold them.
    static bool Open(const std::string& page);
};

}  // namespace pinwood
