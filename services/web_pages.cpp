/*
 * Reads three page strings from the settings on first use, keeps them for the whole run, and opens
 * a page as a URL or as a file under the content root.
 */
#include "services/web_pages.h"

#include "engine/app/application.h"
#include "engine/resources/resources.h"
#include "services/settings_file.h"

namespace pinwood {

const WebPages& WebPages::Settings() {
    static const WebPages pages = [] {
        SettingsFile file("WebPages");
        constexpr size_t kLongestAddress = 2048;
        return WebPages{file.String("storePage", {}, kLongestAddress),
                        file.String("termsPage", {}, kLongestAddress),
                        file.String("privacyPage", {}, kLongestAddress)};
    }();
    return pages;
}

bool WebPages::Open(const std::string& page) {
    // A colon anywhere makes the string an address, so a content path can't contain one.
    if (page.find(':') != std::string::npos) return engine::Application::OpenURL(page);
    return engine::Application::OpenFile(engine::Resources::root() / page);
}

}  // namespace pinwood
