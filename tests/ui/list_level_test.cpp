/*
 * Runs the level list inside a whole started scene and checks it from the outside: row data, cell
 * looks, scroll position, screen changes, log entries and analytics names. A test first stores
 * progress through StartAt, then opens the list from the HUD, a popup or the main menu, and
 * finally taps cells or changes progress and reads the result. Progress lives in static stores, so
 * tests can change it while the scene runs; the list shows the change once its rows are filled
 * again. Time passes only when a test moves `runtime` on, which lets it check states halfway
 * through a fade, a shake or a video.
 */
#include "ui/list_level.h"
#include "ui/level_cell_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/local_store.h"
#include "core/section_settings.h"
#include "core/trace.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/level.h"
#include "game/level_source.h"
#include "platform/ads/ad_behaviour.h"
#include "services/ads_manager.h"
#include "services/bridge.h"
#include "services/cross_ads_manager.h"
#include "tests/game/board_fixture.h"
#include "tests/services/services_fixture.h"
#include "tests/support/screens_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/game_play.h"
#include "ui/level_row_cell_view.h"
#include "ui/main_menu.h"
#include "ui/win_popup.h"

using pinwood::GameController;
using pinwood::LevelCellView;
using pinwood::SectionSettings;
using pinwood::UIState;
using Look = LevelCellView::Look;

// Fixture behind every test here. It joins the scene to an analytics object and a log that both
// keep what they receive, so a test can count events and video requests instead of watching the
// services themselves.
class ListLevelTest : public screenstest::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The services run from launch, as in the game; analytics has started.
        pinwood::Bridge::Instance()->analytics = analytics;
        pinwood::AdsManager::Instance();
        analytics->ready = true;
    }
    // Video overrides are set through a static call and would outlive the fixture object. They are
    // cleared here so that one test's "skip" or "nofill" does not decide the videos of the next.
    void TearDown() override {
        platform::AdBehaviour::ClearOverrides();
        ScreensTest::TearDown();
    }
    /// Progress as a returning player would have it stored, then the game's start.
    void StartAt(int biggest, std::vector<int32_t> active = {}, std::vector<int32_t> passed = {}) {
        // All progress is stored before Start(), so the game reads it as it would at a launch. The
        // current level is set to the biggest one, which puts the player at the front of their
        // progress. Tests that change progress later write to the settings or to GameController's
        // lists directly.
        SectionSettings::SetBiggestPlayLevel(biggest);
        SectionSettings::SetCurrentLevel(biggest);
        pinwood::LocalStore::SetLevelActive(active);
        pinwood::LocalStore::SetLevelPass(passed);
        Start();
        runtime.Advance(2);  // the video networks have started and loaded a video
    }
    pinwood::ListLevel& List() { return *ui->listLevel; }
    engine::ScrollList& Scroller() { return *List().scroller; }
    // Measured from the layout rather than written as a constant, so the expected scroll positions
    // below follow the view if its size changes.
    float ViewHeight() { return engine::RectTransform::Of(Scroller().gameObject()).size().y; }
    /// The HUD's list button, as the player presses it while playing.
    void OpenFromHud() {
        // A failed ASSERT leaves this helper only, and the calling test runs on. The list button
        // belongs to the playing screen, so the game must be in Playing before the press.
        ASSERT_EQ(game->currentState, State::Playing);
        ui->gamePlay->GetComponent<pinwood::GamePlay>()->OnClickSelectLevel();
        ASSERT_EQ(ui->uiState, UIState::SelectLevel);
    }
    /// The cell showing level `id`, scrolled into the middle of the view.
    LevelCellView& Cell(int id) {
        // Ids count from 1, rows and columns from 0. With three cells per row, level 40 gives 39 /
        // 3 = row 13 and 39 % 3 = column 0; level 80 gives row 26, column 1. This holds only while
        // the list shows consecutive levels from 1, so the test with a folder of boards finds its
        // cells by row and column.
        int row = (id - 1) / List().numberOfCellsPerRow;
        // A row far out of sight may have no view, so the list jumps there before asking for it.
        // Each call therefore moves the list: check a scroll position before calling Cell(), not
        // after.
        Scroller().JumpToRow(row, 0.5f, 0.5f);
        engine::GameObject* view = Scroller().ViewForRow(row);
        EXPECT_NE(view, nullptr) << id;
        auto* cells = view->GetComponent<pinwood::LevelRowCellView>();
        return *cells->rowCellViews[(id - 1) % List().numberOfCellsPerRow];
    }
    /// A real tap at a screen point.
    void TapAt(engine::Vec2 at) {
        // Both events are queued before the single frame runs, so that frame handles the whole
        // tap. A level cell acts within it, which is why tests can read Loaded() right after
        // Tap(); the list's back button needs further time for its swell and the fade.
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, at});
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, at});
        runtime.Frames(1);
    }
    void TapMiddleOf(engine::GameObject& object) {
        TapAt(engine::RectTransform::Of(object).ScreenBounds().center());
    }
    /// A real tap at the middle of the cell of level `id`.
    void Tap(int id) { TapMiddleOf(*Cell(id).container); }
    int Clips(const std::string& name) { return Count(engine::AudioEvent::Kind::OneShot, name); }
    // Gives an empty name when no level object exists, so a test can also state that nothing was
    // loaded without touching a null pointer.
    std::string Loaded() { return game->currentLevelObject ? game->currentLevelObject->name : ""; }
    int UnlockEvents() {
        auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), "Unlock_Level_By_Ad"));
    }
    // Counts requests by the exact text of their log entry. A request counts whether or not the
    // video then plays to its end or pays.
    int VideosAsked() {
        return static_cast<int>(std::count_if(log.entries.begin(), log.entries.end(),
                                              [](const auto& e) { return e.text == "Show Rewarded Ad"; }));
    }

    engine::MemoryLog log;
    // The same object is handed to the bridge in SetUp, so what the services send can be read back
    // here through Names().
    std::shared_ptr<servicestest::KeptAnalytics> analytics = std::make_shared<servicestest::KeptAnalytics>();
};

// 80 levels at three per row fill 26 rows and leave two over, which makes 27 rows; the footer is
// the 28th entry.
TEST_F(ListLevelTest, TwentySevenRowsOfThreeLevelsThenTheFooter) {
    StartAt(1);
    OpenFromHud();
    ASSERT_EQ(List()._data.size(), 28u);
    for (int r = 0; r < 27; ++r) {
        // Level rows and the footer share one list of base pointers, so the cast is what tells
        // them apart. `idRow` counts from 1 while the index into `_data` counts from 0.
        auto* row = dynamic_cast<pinwood::RowData*>(List()._data[r].get());
        ASSERT_NE(row, nullptr) << r;
        EXPECT_EQ(row->idRow, r + 1);
    }
    EXPECT_NE(dynamic_cast<pinwood::FooterData*>(List()._data[27].get()), nullptr);
    EXPECT_EQ(Scroller().rowCount(), 28);
    // The footer takes the same 275 units as a level row: 28 * 275 = 7700 units of content, less
    // the part already in view.
    EXPECT_EQ(Scroller().maxScroll(), 28 * 275 - ViewHeight());

    // The two fractions name a point in the view and a point in the row that are brought together.
    // 0 is the top, 0.5 the middle and 1 the bottom, so 1, 1 rests the footer on the view's lower
    // edge and shows the end of the list.
    Scroller().JumpToRow(27, 1, 1);
    engine::GameObject* last = Scroller().ViewForRow(26);
    ASSERT_NE(last, nullptr);
    // The row's name uses cell positions counted from 0, here 26 * 3 = 78 to 80, while cells are
    // named by level id counted from 1. Position 79 is thus LevelCell_80, and position 80 would be
    // level 81, which does not exist and stays hidden.
    EXPECT_EQ(last->name, "Cell 78 to 80");
    auto& cells = last->GetComponent<pinwood::LevelRowCellView>()->rowCellViews;
    EXPECT_EQ(cells[1]->container->name, "LevelCell_80");
    EXPECT_TRUE(cells[1]->container->activeSelf());
    EXPECT_FALSE(cells[2]->container->activeSelf());  // the 81st cell
    ASSERT_NE(Scroller().ViewForRow(27), nullptr);
    EXPECT_EQ(Scroller().ViewForRow(27)->name, "[Cross Ads]");
    EXPECT_EQ(Scroller().ViewForRow(27)->GetComponent<pinwood::LevelRowCellView>(), nullptr);
}

TEST_F(ListLevelTest, EachCellLooksAsTheProgressHasIt) {
    struct Case {
        int biggest;
        bool winAll;
        std::vector<int32_t> active, passed;
        int id;
        Look look;
    } cases[] = {
        {1, false, {}, {}, 1, Look::Playing},  // a fresh player
        {1, false, {}, {}, 2, Look::Locked},
        {1, false, {}, {}, 80, Look::Locked},
        {7, false, {}, {1, 2, 3}, 3, Look::Passed},
        {7, false, {}, {}, 6, Look::Passed},  // reached means passed, whatever the list says
        {7, false, {}, {}, 7, Look::Playing},
        {7, false, {12}, {12}, 12, Look::Passed},  // unlocked by video, then won
        {7, false, {13}, {}, 13, Look::Playing},   // unlocked by video, not won yet
        {7, false, {}, {14}, 14, Look::Locked},    // passed but never unlocked: stays locked
        {80, true, {}, {}, 80, Look::WonAll},
        {80, true, {}, {}, 79, Look::Passed},
        {80, false, {}, {}, 80, Look::Playing},
    };
    // One start serves all the cases, because LookFor works from the settings and lists as they
    // stand at each call. It needs no cell, so the first table covers the rules alone and the
    // second one covers the drawing.
    StartAt(1);
    OpenFromHud();
    for (const Case& c : cases) {
        SectionSettings::SetBiggestPlayLevel(c.biggest);
        SectionSettings::SetIsWinAll(c.winAll);
        GameController::listLevelActive = c.active;
        GameController::listLevelPass = c.passed;
        EXPECT_EQ(LevelCellView::LookFor(c.id), c.look) << "level " << c.id << " with " << c.biggest;
    }

    // What each look shows, on a cell the list filled.
    struct Shown {
        int biggest;
        bool winAll;
        int id;
        bool tick, lock, question;
    } shown[] = {
        {80, true, 80, true, false, false},
        {7, false, 3, true, false, false},
        {7, false, 7, false, false, true},
        {7, false, 8, false, true, false},
    };
    GameController::listLevelActive.clear();
    for (const Shown& s : shown) {
        SectionSettings::SetBiggestPlayLevel(s.biggest);
        SectionSettings::SetIsWinAll(s.winAll);
        // Progress has just changed beneath a list that is already filled. Reloading fills the
        // cells again, so that Cell() does not return one still showing the previous case.
        Scroller().ReloadData(0);
        LevelCellView& cell = Cell(s.id);
        EXPECT_EQ(cell.ID, s.id);
        EXPECT_EQ(cell.itemLevelIdText->text, std::to_string(s.id));
        EXPECT_EQ(cell.iconImage->sprite, LevelCellView::GetIconLevel(s.id));
        ASSERT_NE(cell.iconImage->sprite, nullptr);
        EXPECT_EQ(cell.objTick->activeSelf(), s.tick) << s.id;
        EXPECT_EQ(cell.objLock->activeSelf(), s.lock) << s.id;
        EXPECT_EQ(cell.objQuestion->activeSelf(), s.question) << s.id;
        // This holds for the locked cell too: a tap on it is what asks for the video that unlocks
        // it.
        EXPECT_TRUE(cell.button->interactable);
        auto sprite = s.tick ? cell.spritePass : s.lock ? cell.spriteNotPass : cell.spritePlaying;
        EXPECT_EQ(cell.bgImage->sprite, sprite) << s.id;
        // The level that completes the game is ticked but keeps the current level's number colour,
        // while its outline is that of a passed level. Testing `winAll` is enough because the one
        // such row is level 80; level 79 in the same state would look like any passed level and
        // need another condition.
        engine::Color number = s.lock                ? cell.color_Lock
                               : s.tick && !s.winAll ? cell.color_Normal
                                                     : cell.color_Current;
        engine::Color outline = s.lock   ? cell.color_Outline_Lock
                                : s.tick ? cell.color_Outline_Normal
                                         : cell.color_Outline_Current;
        EXPECT_EQ(cell.itemLevelIdText->color, number) << s.id;
        EXPECT_EQ(cell.itemLevelIdText->outlineColor, outline) << s.id;
    }
}

// Rows 0 to 23 are centred in the view; from row 24 on the last row of levels sits at the bottom instead.
TEST_F(ListLevelTest, OpeningJumpsToTheRowOfTheLevelReached) {
    StartAt(1);
    OpenFromHud();
    float view = ViewHeight();
    // The middle of row 13 lies at 13 * 275 + 137.5 = 3712.5; taking off half the view gives the
    // scroll that centres it. The clamp keeps the first and last rows from asking for a position
    // beyond either end.
    auto centred = [&](int row) {
        return std::clamp(row * 275 + 137.5f - view / 2, 0.0f, Scroller().maxScroll());
    };
    // 27 * 275 = 7425 is the lower edge of row 26, the last row of levels. With that edge at the
    // bottom of the view, the footer lies just out of sight.
    float bottom = 27 * 275 - view;
    // 72 and 73 sit on either side of the change: 71 / 3 = row 23 is still centred, while 72 / 3 =
    // row 24 already gives the bottom position.
    struct Case {
        int biggest;
        float position;
    } cases[] = {
        {1, 0},  // row 0 centred is beyond the top: the top
        {40, centred(13)},
        {72, centred(23)},
        {73, bottom},
        {80, bottom},
    };
    for (const Case& c : cases) {
        SectionSettings::SetBiggestPlayLevel(c.biggest);
        List().OnOpen(false, true);
        EXPECT_FLOAT_EQ(Scroller().scrollPosition(), c.position) << c.biggest;
        EXPECT_TRUE(List().showing);
        EXPECT_EQ(game->currentState, State::Waiting);
    }
    // The biggest level is still 80 from the last case and would lead to the bottom. Setting the
    // level in play to 40 gives another answer, row 13, so the last check shows which of the two
    // OnOpen(false, false) follows. With true as the first argument the list opens at its top,
    // whatever the progress.
    game->currentLevelID = 40;
    List().OnOpen(true, false);
    EXPECT_EQ(Scroller().scrollPosition(), 0);
    List().OnOpen(false, false);  // the level in play
    EXPECT_FLOAT_EQ(Scroller().scrollPosition(), centred(13));
}

TEST_F(ListLevelTest, TappingAReachedLevelPlaysItAndNextReturnsToProgress) {
    StartAt(7);
    // Both flags are raised beforehand so the checks after the tap can see it clear them. Left
    // over, they would make a normal level count as a special or reward one.
    game->specialLevel = game->rewardLevel = true;
    OpenFromHud();
    Tap(3);
    EXPECT_EQ(Clips("choice_level"), 1);
    EXPECT_FALSE(game->specialLevel);
    EXPECT_FALSE(game->rewardLevel);
    EXPECT_EQ(ui->uiState, UIState::GamePlay);
    EXPECT_EQ(Loaded(), "Level_3");
    EXPECT_EQ(game->currentLevelID, 3);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 3);

    // Next goes from the replayed level 3 to 4, not to the level after the biggest, and replaying
    // leaves the biggest level at 7.
    game->NextLevel();  // the win popup's next
    EXPECT_EQ(Loaded(), "Level_4");
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
}

TEST_F(ListLevelTest, ALockedLevelOpensByVideoAsARewardLevelThenPlaysWithoutOne) {
    StartAt(7);
    OpenFromHud();
    // Level 12 lies beyond the biggest level, 7, and is not in the unlocked list. The event and
    // the request both go out with the tap, before the video has shown whether it pays.
    Tap(12);
    EXPECT_EQ(UnlockEvents(), 1);
    EXPECT_EQ(VideosAsked(), 1);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);  // the video plays over the list
    runtime.Advance(6);                            // to its end
    EXPECT_TRUE(game->rewardLevel);
    EXPECT_EQ(game->currentRewardLevelId, 12);
    EXPECT_EQ(Loaded(), "Level_12");
    EXPECT_EQ(ui->levelName->text, "LEVEL 12");
    // A reward level runs beside normal progress: its id is kept in `currentRewardLevelId` while
    // the current level stays 7. That is what later lets Next return to 7.
    EXPECT_EQ(game->currentLevelID, 7);
    EXPECT_EQ(pinwood::LocalStore::GetLevelActive(), (std::vector<int32_t>{1, 12}));  // 1: the default

    // Winning a reward level adds it to the passed list and leaves the biggest level alone;
    // otherwise levels 8 to 11 would count as reached without being played.
    game->DOWin();
    EXPECT_EQ(GameController::listLevelPass, (std::vector<int32_t>{1, 12}));
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);

    // The win popup's list: 12 shows as passed and plays again without a video.
    runtime.Advance(3);
    ui->winPopup->OnClickSelectLevel();
    runtime.Advance(1);  // behind the fade and out again
    ASSERT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(Cell(12).objTick->activeSelf());
    // Both counts stay at 1, so the second tap asks for no video and sends no event. Level 12 is
    // still beyond 7, so it opens as a reward level again.
    Tap(12);
    EXPECT_EQ(VideosAsked(), 1);
    EXPECT_EQ(UnlockEvents(), 1);
    EXPECT_TRUE(game->rewardLevel);
    EXPECT_EQ(Loaded(), "Level_12");

    game->NextLevel();  // next after a reward level: back to the level reached
    EXPECT_FALSE(game->rewardLevel);
    EXPECT_EQ(Loaded(), "Level_7");
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 7);
}

// Only a video watched to the end opens a locked level; otherwise the list stays and the level stays locked.
class ListLevelVideoTest : public ListLevelTest, public testing::WithParamInterface<const char*> {};

TEST_P(ListLevelVideoTest, ALockedLevelOpensOnlyWhenTheVideoPays) {
    // Set before StartAt, because its two seconds already let the networks load a video; the
    // outcome has to be in force by then.
    platform::AdBehaviour::SetOverride(*platform::AdBehaviour::Parse(GetParam()));
    StartAt(7);
    OpenFromHud();
    Tap(20);
    engine::Transform& lock = Cell(20).objLock->transform();
    // A moment this short falls within the shake. After the six seconds below the rotation must be
    // exactly 0 again, so the lock does not stay tilted.
    runtime.Advance(0.05f);
    EXPECT_NE(lock.localRotation(), 0.0f);  // the lock shakes at the tap
    runtime.Advance(6);
    EXPECT_EQ(lock.localRotation(), 0.0f);
    bool paid = std::string(GetParam()) == "fill";
    EXPECT_EQ(ui->uiState, paid ? UIState::GamePlay : UIState::SelectLevel);
    // Opening the list leaves no level loaded, so without payment the name stays empty. With
    // payment the level is unlocked but not yet won, and its look is therefore Playing rather than
    // Passed.
    EXPECT_EQ(Loaded(), paid ? "Level_20" : "");
    EXPECT_EQ(game->rewardLevel, paid);
    EXPECT_EQ(LevelCellView::LookFor(20), paid ? Look::Playing : Look::Locked);
    EXPECT_EQ(UnlockEvents(), 1);  // whatever the video did
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ListLevelVideoTest, testing::Values("fill", "skip", "nofill"));

TEST_F(ListLevelTest, BackAndEscapeLeaveForTheMainMenuBehindTheFade) {
    StartAt(5);
    for (bool escape : {false, true}) {
        // The first pass ends on the main menu, and OpenFromHud needs a game in Playing, so the
        // second pass has to go back to the game screen first.
        if (ui->uiState != UIState::GamePlay) ui->OpenGamePlay();
        OpenFromHud();
        if (escape) {
            ASSERT_TRUE(ui->OnBack());
        } else {
            engine::GameObject* back = engine::GameObject::Find("ButtonListBack");
            ASSERT_NE(back, nullptr);
            TapMiddleOf(*back);
        }
        runtime.Advance(1.2f);  // the button's swell, then covered, switched and uncovered
        EXPECT_EQ(ui->uiState, UIState::MainMenu) << escape;
        EXPECT_FALSE(List().showing);
        EXPECT_FALSE(List().container->activeSelf());
        EXPECT_FALSE(List().gameObject().activeSelf());
    }
}

// The win popup's list button: the level just won shows as passed and the next one as in play.
TEST_F(ListLevelTest, AWinReachesTheListFromTheWinPopup) {
    StartAt(5);
    // Winning level 5 while it is the biggest one moves progress on to 6. The three cells checked
    // below then show one of each: 5 ticked, 6 in play, 7 locked.
    game->DOWin();
    runtime.Advance(3.0f);
    ASSERT_TRUE(ui->winPopup->gameObject().activeSelf());
    ui->winPopup->OnClickSelectLevel();
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(List().showing);
    EXPECT_TRUE(Cell(5).objTick->activeSelf());
    EXPECT_TRUE(Cell(6).objQuestion->activeSelf());
    EXPECT_TRUE(Cell(7).objLock->activeSelf());
}

TEST_F(ListLevelTest, TheMainMenuListButtonFadesToTheList) {
    StartAt(5);
    ui->OpenMainMenu();
    ui->mainMenu->GetComponent<pinwood::MainMenu>()->OnClickSelectLevel();
    EXPECT_EQ(ui->uiState, UIState::MainMenu);  // under the fade
    runtime.Advance(0.5f);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(List().gameObject().activeSelf());
    EXPECT_TRUE(List().showing);
    EXPECT_FALSE(ui->mainMenu->activeSelf());
}

TEST_F(ListLevelTest, DragWheelAndPageKeysScrollIt) {
    StartAt(1);
    OpenFromHud();
    engine::Rect view = engine::RectTransform::Of(Scroller().gameObject()).ScreenBounds();
    engine::Vec2 from = view.center();
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, from});
    // Six moves of 40 units, one per frame, make a drag of 240 that the input sees as steady
    // movement rather than a single leap. The list starts at its top, so the drag goes the way
    // that brings later rows up.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::QueueEvent({engine::PointerEvent::Kind::Move, from - engine::Vec2{0, 40.0f * i}});
        runtime.Frames(1);
    }
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, from - engine::Vec2{0, 240}});
    // The list may keep gliding after the release. It has to be at rest before its position is
    // stored, since the key and wheel checks below compare with it exactly.
    runtime.Advance(3);
    float dragged = Scroller().scrollPosition();
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(Count(engine::AudioEvent::Kind::Play, "page_turn"), 1);
    EXPECT_EQ(game->currentLevelObject, nullptr);  // the drag began on a cell but tapped nothing

    engine::Input::QueueKey(engine::KeyCode::PageDown);
    runtime.Frames(1);
    EXPECT_FLOAT_EQ(Scroller().scrollPosition(), dragged + ViewHeight());
    engine::Input::QueueKey(engine::KeyCode::PageUp);
    runtime.Frames(1);
    EXPECT_FLOAT_EQ(Scroller().scrollPosition(), dragged);
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Scroll, from, -2});
    runtime.Frames(1);
    EXPECT_FLOAT_EQ(Scroller().scrollPosition(), dragged + 2 * Scroller().wheelStep);
}

// Every row coming into view is filled again, so a look always follows the latest progress.
TEST_F(ListLevelTest, RowsComingIntoViewShowTheLatestProgress) {
    StartAt(1);
    OpenFromHud();
    EXPECT_TRUE(Cell(2).objLock->activeSelf());
    // Row 0 has to leave the view before progress changes. Cell(2) then brings it back, and coming
    // into view is what fills it anew: with 4 as the biggest level, 2 is ticked and 4 is in play.
    Scroller().JumpToRow(20, 0.5f, 0.5f);
    SectionSettings::SetBiggestPlayLevel(4);
    EXPECT_TRUE(Cell(2).objTick->activeSelf());
    EXPECT_TRUE(Cell(4).objQuestion->activeSelf());
}

TEST_F(ListLevelTest, TheTraceTellsTheJumpAndWhereTheCellsInSightAre) {
    testsupport::TempDir dir;
    // The trace is opened before the scene starts so that it holds the jump made on opening, and
    // closed before the file is read so that all its lines are written.
    ASSERT_TRUE(pinwood::Trace::Open(dir.File("trace.jsonl")));
    StartAt(40);
    OpenFromHud();
    Scroller().ScrollByPages(1);
    runtime.Frames(2);
    pinwood::Trace::Close();

    std::vector<nlohmann::json> jumps, rows;
    std::ifstream in(dir.File("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line);
        if (json["ev"] == "list_jump") jumps.push_back(json);
        if (json["ev"] == "list_rows") rows.push_back(json);
    }
    // Level 40 is in row 39 / 3 = 13, below row 24, so the jump is centred. `rows` holds the first
    // and last row in sight: 13 must lie between them at the jump, and a whole page later even the
    // first row is past it.
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0]["row"], 13);
    EXPECT_EQ(jumps[0]["align"], "centre");
    ASSERT_EQ(rows.size(), 2u);  // at the jump and after the page
    EXPECT_LE(rows[0]["rows"][0].get<int>(), 13);
    EXPECT_GE(rows[0]["rows"][1].get<int>(), 13);
    ASSERT_TRUE(rows[0]["cells"].contains("LevelCell_40"));
    EXPECT_GT(rows[1]["rows"][0].get<int>(), 13);

    // The traced point is where a tap plays the level.
    auto point = rows[0]["cells"]["LevelCell_40"];
    // The page scroll has moved the cells since the point was traced. Centring row 13 again
    // restores the position the trace describes, so the recorded point falls on level 40 once
    // more.
    Scroller().JumpToRow(13, 0.5f, 0.5f);
    TapAt({point[0].get<float>(), point[1].get<float>()});
    EXPECT_EQ(Loaded(), "Level_40");
}

TEST_F(ListLevelTest, TheFooterShowsTheCachedPromotion) {
    testsupport::TempDir data;
    engine::Application::SetPersistentDataPath(data.path());
    // The file's number matches the promotion's id, 4, which makes it the cached video of the
    // entry saved below. The data path is redirected first, so the copy and the lookup use the
    // same folder.
    std::filesystem::copy_file(engine::Resources::root() / "CrossAds/promo_3.mp4", data.File("cache4.mp4"));
    pinwood::CrossAdsManager::SetCrossAdsTotal(1);
    pinwood::CrossAdsManager::Instance()->SaveCrossAdsInfo(
        {4, "http://127.0.0.1:1/4.mp4", "https://store.example/4", "Four"}, 0);
    StartAt(1);
    OpenFromHud();
    Scroller().JumpToRow(27, 1, 1);
    runtime.Frames(1);
    runtime.Advance(1);
    pinwood::CrossAdsManager& cross = *pinwood::CrossAdsManager::Instance();
    engine::GameObject* footer = Scroller().ViewForRow(27);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(cross.crossAdsPrefab->transform().parent()->parent(), &footer->transform());
    EXPECT_TRUE(cross.viewFrame->activeInHierarchy());
    EXPECT_FLOAT_EQ(cross.viewFrameCanvasGroup->alpha, 1);
    EXPECT_EQ(cross.textGameName->text, "Four");
    // The data path is static, so it is set back before the temporary folder goes away and later
    // tests cannot look there.
    engine::Application::SetPersistentDataPath("");
}

// A tester's folder of boards: the list shows its boards and nothing else, a board taken away since is
// refused without a video, and Next after the folder's last board leads to the list as after the game's last
// level.
TEST_F(ListLevelTest, AFolderOfBoardsListsOnlyItsBoards) {
    testsupport::TempDir folder;
    for (int n : {2, 5, 9, 11})
        std::ofstream(folder.File("Level_" + std::to_string(n) + ".json")) << testsupport::kTinyLevel;
    ASSERT_TRUE(pinwood::LevelSource::UseFolder(folder.path()));
    // The destructor switches back to the game's own levels even when a failed ASSERT leaves the
    // test early. `restore` is declared after `folder` and so is destroyed before it, while the
    // folder still exists.
    struct UseContentAfter {
        ~UseContentAfter() { pinwood::LevelSource::UseContent(); }
    } restore;
    StartAt(5);
    OpenFromHud();
    // Four boards at three per row need two level rows, and the footer makes three entries. Cells
    // are filled in order of the boards found, so row 1 shows board 11 alone and its unused cells
    // are inactive.
    ASSERT_EQ(List()._data.size(), 3u);  // two rows, then the footer
    auto cells = [&](int row) {
        std::vector<std::string> shown;
        engine::GameObject* view = Scroller().ViewForRow(row);
        if (!view) return shown;
        for (const auto& cell : view->GetComponent<pinwood::LevelRowCellView>()->rowCellViews)
            if (cell->container->activeSelf()) shown.push_back(cell->container->name);
        return shown;
    };
    Scroller().JumpToRow(0, 0, 0);
    EXPECT_EQ(cells(0), (std::vector<std::string>{"LevelCell_2", "LevelCell_5", "LevelCell_9"}));
    EXPECT_EQ(cells(1), (std::vector<std::string>{"LevelCell_11"}));
    EXPECT_EQ(Scroller().ViewForRow(2)->name, "[Cross Ads]");
    // No picture of the game's own level 2 on the folder's board 2: the board itself, drawn small.
    const auto& icon = Scroller()
                           .ViewForRow(0)
                           ->GetComponent<pinwood::LevelRowCellView>()
                           ->rowCellViews[0]
                           ->iconImage->sprite;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), pinwood::LevelCellView::kThumbnailSide);

    // The list was filled while board 9 existed, so its cell can still be tapped. 9 is beyond the
    // biggest level, 5, and would normally ask for a video; the missing file has to stop it before
    // the request.
    std::filesystem::remove(folder.File("Level_9.json"));
    TapMiddleOf(
        *Scroller().ViewForRow(0)->GetComponent<pinwood::LevelRowCellView>()->rowCellViews[2]->container);
    runtime.Advance(6);
    EXPECT_EQ(VideosAsked(), 0);
    EXPECT_EQ(UnlockEvents(), 0);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, folder.File("Level_9") + ": no such level to play"));

    // Board 11 reached and won: its Next opens the list instead of a missing level 12.
    SectionSettings::SetBiggestPlayLevel(11);
    // Opening again fills the rows with the new progress, so board 11 counts as reached and its
    // cell, the first of row 1, plays it without a video.
    List().OnOpen(false, true);
    TapMiddleOf(
        *Scroller().ViewForRow(1)->GetComponent<pinwood::LevelRowCellView>()->rowCellViews[0]->container);
    ASSERT_EQ(Loaded(), "Level_11");
    game->DOWin();
    // No board follows 11, so the stored level stays there instead of moving on to 12, which the
    // folder does not have.
    EXPECT_EQ(SectionSettings::CurrentLevel(), 11);
    runtime.Advance(3);
    ASSERT_TRUE(ui->winPopup->gameObject().activeSelf());
    ui->winPopup->OnClickNextLevel();
    runtime.Advance(1);
    EXPECT_EQ(ui->uiState, UIState::SelectLevel);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Level_12"));
    EXPECT_EQ(VideosAsked(), 0);
}
