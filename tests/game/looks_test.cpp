// The looks on the board: characters' skins, hats and cheer at the win, the screws' look, and what the
// controller reads from the store and offers.

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "core/local_store.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/log/debug_log.h"
#include "engine/store/prefs.h"

using namespace pinwood;
using testsupport::BoardTest;

namespace {

// The one-plank board with a character standing below it.
LevelData WithCharacter() {
    LevelData d = testsupport::OnePlank();
    d.characters = {{"Girl", "Skeletons/character", {0, -2}, 1, "idle"}};
    return d;
}

engine::SkeletonAnimation& Character(Level& level) {
    return *level.nvcAnims[0]->GetComponent<engine::SkeletonAnimation>();
}

std::string Hat(Level& level) {
    engine::Slot* slot = Character(level).FindSlot("hair-item");
    return slot && slot->attachment ? slot->attachmentName : "";
}

std::string SkinName(Level& level) {
    const engine::Skin* skin = Character(level).skeleton().skin();
    return skin ? skin->name : "";
}

}  // namespace

TEST_F(BoardTest, TheLevelStartDressesCharactersAndScrewsInTheChosenLooks) {
    GameController::skinType = SkinType::Skin_7;
    GameController::hatType = HatType::Hat_3;
    GameController::screwType = ScrewType::Screw_4;
    Level& level = Load(WithCharacter());
    EXPECT_EQ(SkinName(level), "skin-7");
    EXPECT_EQ(Hat(level), "hair/shop/3");
    for (auto& screw : level.Screws) {
        EXPECT_EQ(screw->skeleton, screw->skeletons[4]);
        EXPECT_EQ(screw->skeleton->skeletonDataPath, "Skeletons/screw_4");
        EXPECT_TRUE(screw->skeleton->gameObject().activeSelf());
    }
}

TEST_F(BoardTest, HatNormalTakesTheHatOffAndASkinChangeKeepsIt) {
    Level& level = Load(WithCharacter());
    EXPECT_EQ(Hat(level), "");
    EXPECT_EQ(SkinName(level), "skin-none");

    GameController::hatType = HatType::Hat_3;
    level.ChangHat();
    EXPECT_EQ(Hat(level), "hair/shop/3");
    // A skin change resets the slots to the setup pose, whose hat slot is empty: the hat goes back on.
    GameController::skinType = SkinType::Skin_2;
    level.ChangeSkin();
    EXPECT_EQ(SkinName(level), "skin-2");
    EXPECT_EQ(Hat(level), "hair/shop/3");

    GameController::hatType = HatType::Normal;
    level.ChangHat();
    EXPECT_EQ(Hat(level), "");
    GameController::skinType = SkinType::Normal;
    level.ChangeSkin();
    EXPECT_EQ(SkinName(level), "skin-none");
}

TEST_F(BoardTest, TheCharactersCheerWhenTheWinPoseOpensAndKeepTheirHat) {
    GameController::hatType = HatType::Hat_3;
    Level& level = Load(WithCharacter());
    auto playing = [&] {
        engine::TrackEntry* entry = Character(level).state().GetCurrent(0);
        return entry && entry->animation ? entry->animation->name : "";
    };
    EXPECT_EQ(playing(), "idle");
    level.Win(nullptr);
    Advance(1.0f);
    EXPECT_EQ(playing(), "idle") << "the board still fades before the pose";
    Advance(0.3f);
    EXPECT_EQ(playing(), "win");
    EXPECT_TRUE(Character(level).state().GetCurrent(0)->loop);
    EXPECT_EQ(Hat(level), "hair/shop/3");
}

TEST_F(BoardTest, ANewScrewLookRedressesEveryScrewAndARaisedOneStaysRaisedAndLit) {
    Level& level = Load(testsupport::OnePlank());
    Screw& raised = *level.Screws[0];
    Screw& seated = *level.Screws[1];
    Tap(raised);
    Advance(0.3f);
    ASSERT_EQ(raised.animationName(), "idle-on");

    GameController::screwType = ScrewType::Screw_9;
    level.ChangeScrew();
    for (Screw* s : {&raised, &seated}) {
        EXPECT_EQ(s->skeleton, s->skeletons[9]);
        EXPECT_TRUE(s->skeletons[9]->gameObject().activeSelf());
        EXPECT_FALSE(s->skeletons[0]->gameObject().activeSelf());
    }
    EXPECT_EQ(raised.animationName(), "on");
    EXPECT_EQ(seated.animationName(), "off");
    EXPECT_FALSE(raised.isOff);
    EXPECT_TRUE(raised.customMaterial);
    EXPECT_TRUE(seated.isOff);
    EXPECT_FALSE(seated.customMaterial);
    EXPECT_EQ(raised.hingeJoints.size(), 1u);
    EXPECT_EQ(seated.hingeJoints.size(), 1u);

    // The new look's completions drive the screw: it settles as it stands.
    Advance(0.3f);
    EXPECT_EQ(raised.animationName(), "idle-on");
    EXPECT_EQ(seated.animationName(), "idle-off");
    // And the raised screw still moves like any other.
    Tap(*level.Nodes[2]);
    Advance(0.2f);
    EXPECT_TRUE(raised.isOff);
    EXPECT_EQ(raised.node.get(), level.Nodes[2].get());

    // Going back shows the look built first, not a second copy of it.
    GameController::screwType = ScrewType::Normal;
    level.ChangeScrew();
    EXPECT_EQ(seated.skeleton, seated.skeletons[0]);
    EXPECT_FALSE(seated.skeletons[9]->gameObject().activeSelf());
    EXPECT_EQ(seated.gameObject().GetComponentsInChildren<engine::SkeletonAnimation>(true).size(), 2u);
}

TEST_F(BoardTest, UnownedLooksAreListedInEnumerationOrder) {
    GameController::listSkinActive = {SkinType::Normal, SkinType::Skin_2};
    auto skins = GameController::GetListSkinInActive();
    ASSERT_EQ(skins.size(), 17u);
    EXPECT_EQ(skins.front(), SkinType::Skin_1);
    EXPECT_EQ(skins[1], SkinType::Skin_3);
    EXPECT_EQ(skins.back(), SkinType::Skin_18);

    GameController::listSkinActive.clear();
    for (int i = 18; i >= 0; --i)
        GameController::listSkinActive.push_back(static_cast<SkinType>(i));
    EXPECT_TRUE(GameController::GetListSkinInActive().empty());
    EXPECT_EQ(GameController::GetListHatInActive().size(), 26u);
    EXPECT_EQ(GameController::GetListScrewInActive().size(), 15u);

    EXPECT_TRUE(GameController::GetSpriteHat(HatType::Normal));
    EXPECT_TRUE(GameController::GetSpriteScrew(ScrewType::Screw_15));
    EXPECT_TRUE(GameController::GetSpriteSkin(SkinType::Skin_18));
}

// A stored value the game does not know (a newer version's look, a hand-edited file) is worn as Normal and
// named in a warning; the store keeps it, and a list written back after a new look keeps it too.
class StoredLooks : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::OpenInMemory(); }
};

TEST_F(StoredLooks, UnknownValuesAreWornAsNormalWithAWarningAndKept) {
    engine::Prefs::SetInt(LocalStore::kScrewKey, 16);
    engine::Prefs::SetInt(LocalStore::kHatKey, -2);
    engine::Prefs::SetInt(LocalStore::kSkinKey, 5);
    engine::Prefs::SetString(LocalStore::kHatListKey, "0-99-4");
    engine::MemoryLog log;
    engine::Runtime runtime;
    auto& game = engine::GameObject::Create("GameController").AddComponent<GameController>();
    runtime.Frame(engine::Runtime::kFrame);

    EXPECT_EQ(GameController::screwType, ScrewType::Normal);
    EXPECT_EQ(GameController::hatType, HatType::Normal);
    EXPECT_EQ(GameController::skinType, SkinType::Skin_5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LS_ScrewType: stored look 16"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LS_HatType: stored look -2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LS_HatType_Active: owned look 99"));
    EXPECT_EQ(engine::Prefs::GetInt(LocalStore::kScrewKey), 16);

    // Hat 4 is owned, 99 offers and shows nothing.
    auto hats = GameController::GetListHatInActive();
    EXPECT_EQ(hats.size(), 25u);
    EXPECT_EQ(std::count(hats.begin(), hats.end(), HatType::Hat_4), 0);
    EXPECT_EQ(GameController::GetSpriteHat(static_cast<HatType>(99)),
              GameController::GetSpriteHat(HatType::Normal));

    game.ChangeHatType(HatType::Hat_6);
    EXPECT_EQ(engine::Prefs::GetString(LocalStore::kHatListKey), "0-99-4-6");
    EXPECT_EQ(engine::Prefs::GetInt(LocalStore::kHatKey), 6);
}

TEST_F(StoredLooks, ChoosingAnOwnedLookWritesOnlyTheChoice) {
    engine::Prefs::SetString(LocalStore::kScrewListKey, "0-3");
    engine::Runtime runtime;
    auto& game = engine::GameObject::Create("GameController").AddComponent<GameController>();
    runtime.Frame(engine::Runtime::kFrame);
    // Written with a different spelling of the same list: a rewrite would show.
    engine::Prefs::SetString(LocalStore::kScrewListKey, "0-03");

    game.ChangeScrewType(ScrewType::Screw_3);
    EXPECT_EQ(GameController::screwType, ScrewType::Screw_3);
    EXPECT_EQ(engine::Prefs::GetInt(LocalStore::kScrewKey), 3);
    EXPECT_EQ(engine::Prefs::GetString(LocalStore::kScrewListKey), "0-03");

    game.ChangeScrewType(ScrewType::Screw_5);
    EXPECT_EQ(engine::Prefs::GetString(LocalStore::kScrewListKey), "0-3-5");
    EXPECT_EQ(GameController::listScrewActive.size(), 3u);

    // An unknown value from a caller is refused and changes nothing.
    game.ChangeScrewType(static_cast<ScrewType>(40));
    EXPECT_EQ(GameController::screwType, ScrewType::Screw_5);
    EXPECT_EQ(engine::Prefs::GetInt(LocalStore::kScrewKey), 5);
}
