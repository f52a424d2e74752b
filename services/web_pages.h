#pragma once
// The outside pages the bridge opens: the app's store page, the terms page and the privacy page. Settings
// supplied with the build ("Settings/WebPages"), read once.

#include <string>

namespace pinwood {

struct WebPages {
    std::string storePage;
    std::string termsPage;
    std::string privacyPage;

    static const WebPages& Settings();
};

}  // namespace pinwood
