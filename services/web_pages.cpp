/*
 * Reads the three page settings on the first call and keeps them; an absent field gives an empty
 * string.
 */
#include "services/web_pages.h"

#include "services/settings_file.h"

namespace pinwood {

const WebPages& WebPages::Settings() {
    static const WebPages pages = [] {
        SettingsFile file("WebPages");
        return WebPages{file.String("storePage"), file.String("termsPage"), file.String("privacyPage")};
    }();
    return pages;
}

}  // namespace pinwood
