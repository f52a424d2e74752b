// A stored promotion entry is read back only when its id is the number the text says: an id beyond 32 bits,
// signed or unsigned, is refused rather than wrapped.

#include "services/cross_ads_info.h"

#include <gtest/gtest.h>

#include <string>

TEST(CrossAdsInfo, AStoredEntryKeepsItsIdOrIsRefused) {
    struct Case {
        const char* id;
        std::optional<int> read;
    };
    for (const Case& c : {Case{"3", 3}, Case{"-4", -4}, Case{"2147483647", 2147483647},
                          Case{"2147483648", {}}, Case{"-2147483649", {}}, Case{"18446744073709551615", {}},
                          Case{"9223372036854775808", {}}, Case{"\"3\"", {}}, Case{"3.5", {}}}) {
        SCOPED_TRACE(c.id);
        std::string text =
            std::string(R"({"id": )") + c.id + R"(, "videoUrl": "v", "gameUrl": "g", "gameName": "n"})";
        auto info = pinwood::CrossAdsInfo::FromJson(text);
        EXPECT_EQ(info ? std::optional<int>(info->id) : std::nullopt, c.read);
    }
}
