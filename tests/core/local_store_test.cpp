/*
 * Checks LocalStore on an in-memory Prefs, both through its own getters and by reading the raw
 * keys, so the stored form is pinned as well as the round trip. The list settings differ in
 * element type, so a table wraps each setter and getter as plain int32_t vectors and one loop runs
 * the same cases over every list. SetUp reopens the store before each test, which the test of the
 * defaults depends on.
 */
#include "core/local_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/store/prefs.h"

using engine::Prefs;
using pinwood::HatType;
using pinwood::LocalStore;
using pinwood::ScrewType;
using pinwood::SkinType;

namespace {

class LocalStoreTest : public testing::Test {
  protected:
    void SetUp() override { Prefs::OpenInMemory(); }
};

// One stored list seen as plain numbers, whatever its element type.
struct ListKey {
    const char* key;
    // What get must return after an empty list is written: {0} for the three look lists, {1} for
    // the two level lists.
    std::vector<int32_t> defaultList;
    std::function<void(const std::vector<int32_t>&)> set;
    std::function<std::vector<int32_t>()> get;
};

// Nothing is checked or dropped here, so length, order and duplicates reach the setter as the case
// wrote them.
template <typename T>
std::vector<T> As(const std::vector<int32_t>& values) {
    std::vector<T> out;
    for (int32_t v : values)
        out.push_back(static_cast<T>(v));
    return out;
}

template <typename T>
std::vector<int32_t> Numbers(const std::vector<T>& values) {
    std::vector<int32_t> out;
    for (T v : values)
        out.push_back(static_cast<int32_t>(v));
    return out;
}

// The look lists need lambdas to convert their enum types. The level lists already hold int32_t,
// so their functions go in directly. A row added here is run through every encoding case.
std::vector<ListKey> AllLists() {
    return {
        {"LS_HandType_Active",
         {0},
         [](const auto& v) { LocalStore::SetSkinTypeActive(As<SkinType>(v)); },
         [] { return Numbers(LocalStore::GetSkinTypeActive()); }},
        {"LS_ScrewType_Active",
         {0},
         [](const auto& v) { LocalStore::SetScrewTypeActive(As<ScrewType>(v)); },
         [] { return Numbers(LocalStore::GetScrewTypeActive()); }},
        {"LS_HatType_Active",
         {0},
         [](const auto& v) { LocalStore::SetHatTypeActive(As<HatType>(v)); },
         [] { return Numbers(LocalStore::GetHatTypeActive()); }},
        {"LS_Level_Active", {1}, LocalStore::SetLevelActive, LocalStore::GetLevelActive},
        {"LS_Level_Pass", {1}, LocalStore::SetLevelPass, LocalStore::GetLevelPass},
    };
}

}  // namespace

TEST_F(LocalStoreTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(LocalStore::GetSkinType(), SkinType::Normal);
    EXPECT_EQ(LocalStore::GetScrewType(), ScrewType::Normal);
    EXPECT_EQ(LocalStore::GetHatType(), HatType::Normal);
    EXPECT_EQ(LocalStore::GetSkinTypeActive(), std::vector<SkinType>{SkinType::Normal});
    EXPECT_EQ(LocalStore::GetScrewTypeActive(), std::vector<ScrewType>{ScrewType::Normal});
    EXPECT_EQ(LocalStore::GetHatTypeActive(), std::vector<HatType>{HatType::Normal});
    EXPECT_EQ(LocalStore::GetLevelActive(), std::vector<int32_t>{1});
    EXPECT_EQ(LocalStore::GetLevelPass(), std::vector<int32_t>{1});
}

TEST_F(LocalStoreTest, ChosenLooksAreStoredUnderTheirKeysAsGiven) {
    LocalStore::SetSkinType(SkinType::Skin_18);
    LocalStore::SetScrewType(ScrewType::Screw_15);
    LocalStore::SetHatType(static_cast<HatType>(99));  // beyond the enumeration: kept, not rejected
    // The raw keys tie each enumerator to its number. Saved data holds only the number, so
    // renumbering Skin_18 would change what an existing save means.
    EXPECT_EQ(Prefs::GetInt("LS_HandType"), 18);
    EXPECT_EQ(Prefs::GetInt("LS_ScrewType"), 15);
    EXPECT_EQ(Prefs::GetInt("LS_HatType"), 99);
    EXPECT_EQ(LocalStore::GetSkinType(), SkinType::Skin_18);
    EXPECT_EQ(LocalStore::GetScrewType(), ScrewType::Screw_15);
    EXPECT_EQ(static_cast<int32_t>(LocalStore::GetHatType()), 99);
}

TEST_F(LocalStoreTest, ListsEncodeAsDashJoinedNumbers) {
    struct Case {
        std::vector<int32_t> written;
        std::string storedText;
        std::vector<int32_t> readBack;  // empty: the list's default
    };
    const Case cases[] = {
        {{0, 3, 12}, "0-3-12", {0, 3, 12}}, {{5}, "5", {5}}, {{}, "", {}},
        {{7, 7, 2}, "7-7-2", {7, 7, 2}},  // duplicates and order stay
        {{120, 0}, "120-0", {120, 0}},    // no range check
    };
    // All cases write to one store without a reset, so each write must fully replace the one
    // before: "5" must leave nothing of "0-3-12".
    for (const ListKey& list : AllLists()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(list.key) + " <- \"" + c.storedText + "\"");
            list.set(c.written);
            // No case stores the word "absent", so a setter that never wrote its key fails here.
            EXPECT_EQ(Prefs::GetString(list.key, "absent"), c.storedText);
            // An empty list does not read back as empty: it gives {0} for LS_HatType_Active but
            // {1} for LS_Level_Pass.
            EXPECT_EQ(list.get(), c.readBack.empty() ? list.defaultList : c.readBack);
        }
    }
}

TEST_F(LocalStoreTest, SkinListReadsBackAsLooks) {
    LocalStore::SetSkinTypeActive({SkinType::Normal, SkinType::Skin_3, SkinType::Skin_12});
    EXPECT_EQ(Prefs::GetString("LS_HandType_Active"), "0-3-12");
    EXPECT_EQ(LocalStore::GetSkinTypeActive(),
              (std::vector<SkinType>{SkinType::Normal, SkinType::Skin_3, SkinType::Skin_12}));
}
