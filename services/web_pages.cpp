#include "services/web_pages.h"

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

}  // namespace pinwood
