#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

/// Which row a view shows right now.
class RowTag : public Component {
  public:
    int row = -1;
};

/// Rows of 100 units; every view it builds is counted, recycled ones are only rebound.
class Rows : public Component, public ScrollListDelegate {
  public:
    int count = 50;
    int made = 0;
    std::vector<int> bound;
    int RowCount(ScrollList&) override { return count; }
    float RowSize(ScrollList&, int) override { return 100; }
    GameObject& RowView(ScrollList& list, int row) override {
        GameObject& view = list.GetRowView("row", [&]() -> GameObject& {
            ++made;
            auto& made = GameObject::Create("row");
            made.AddComponent<Image>();
            made.AddComponent<RowTag>();
            return made;
        });
        view.name = "Row " + std::to_string(row);
        view.GetComponent<RowTag>()->row = row;
        bound.push_back(row);
        return view;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

// A 1000 x 1000 viewport at the centre of the screen (x 40..1040, y 460..1460) over 50 rows of 100.
class UiScrollList : public uitest::UiTest {
  protected:
    UiScrollList() {
        auto& viewport = Box("list", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1000});
        viewport.AddComponent<Image>();
        list = &viewport.AddComponent<ScrollList>();
        rows = &GameObject::Create("rows").AddComponent<Rows>();
        list->SetDelegate(rows);
        list->ReloadData(0);
    }
    /// A fling: `distance` pixels upwards on the screen over `frames` frames, then release. Returns the
    /// scroll position at the release.
    float Fling(float distance, int frames) {
        Down(kStart);
        DragPath(kStart, kStart + Vec2{0, -distance}, frames);
        float position = list->scrollPosition();
        Up(kStart + Vec2{0, -distance});
        return position;
    }
    static constexpr Vec2 kStart{540, 1400};
    ScrollList* list = nullptr;
    Rows* rows = nullptr;
};

TEST_F(UiScrollList, OnlyRowsInSightHaveViews) {
    EXPECT_EQ(list->RowsInView(), Range(0, 10));  // ten in sight and one beyond the bottom edge
    EXPECT_EQ(rows->made, 11);
    EXPECT_EQ(list->maxScroll(), 4000);
    GameObject* third = list->ViewForRow(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->name, "Row 2");
    Rect r = RectTransform::Of(*third).ScreenBounds();
    EXPECT_NEAR(r.x, 40, 0.01f);
    EXPECT_NEAR(r.y, 660, 0.01f);
    EXPECT_NEAR(r.width, 1000, 0.01f);
    EXPECT_NEAR(r.height, 100, 0.01f);

    // Scrolling through the whole list reuses the same views.
    for (float p = 0; p <= 4000; p += 37)
        list->SetScrollPosition(p);
    EXPECT_LE(rows->made, 13);
    EXPECT_EQ(list->RowsInView(), Range(38, 49));
    for (int row : list->RowsInView())
        EXPECT_EQ(list->ViewForRow(row)->GetComponent<RowTag>()->row, row);
    EXPECT_EQ(list->content().GetComponentsInChildren<RowTag>().size(), list->RowsInView().size());
}

TEST_F(UiScrollList, ReloadDataAsksAgainAndPlacesByFactor) {
    struct Case {
        int count;
        float factor, position;
        int first, last;
    } cases[] = {
        {50, 0, 0, 0, 10},     {50, 1, 4000, 39, 49}, {50, 0.5f, 2000, 19, 30},
        {50, 3, 4000, 39, 49}, {5, 1, 0, 0, 4},       {0, 0.5f, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " rows at " << c.factor);
        rows->count = c.count;
        rows->bound.clear();
        list->ReloadData(c.factor);
        EXPECT_EQ(list->scrollPosition(), c.position);
        EXPECT_EQ(list->RowsInView(), Range(c.first, c.last));
        EXPECT_EQ(rows->bound, Range(c.first, c.last));
    }
    EXPECT_LE(rows->made, 12);
}

TEST_F(UiScrollList, JumpToRowLinesUpTheOffsets) {
    struct Case {
        int row;
        float viewportOffset, rowOffset, position;
    } cases[] = {
        {10, 0.5f, 0.5f, 550},  // row 10 centred
        {20, 0, 0, 2000},       // row 20 at the top
        {20, 1, 1, 1100},       // row 20 at the bottom
        {0, 0.5f, 0.5f, 0},     // centring the first row stops at the top
        {49, 1, 1, 4000},       // the last row at the bottom
        {49, 0, 0, 4000},       // cannot go past the end
        {99, 0, 0, 4000},       // a row beyond the list means the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        list->JumpToRow(c.row, c.viewportOffset, c.rowOffset);
        EXPECT_NEAR(list->scrollPosition(), c.position, 0.01f);
        EXPECT_NE(list->ViewForRow(std::min(c.row, 49)), nullptr);
    }
}

TEST_F(UiScrollList, FlungListCoastsThenStops) {
    float released = Fling(300, 5);     // fast: 60 px a frame
    EXPECT_NEAR(released, 300, 0.01f);  // the content followed the finger from the press on
    EXPECT_GT(list->velocity(), 1000);
    runtime.Advance(0.5f);
    float coasting = list->scrollPosition();
    EXPECT_GT(coasting, released + 300);
    runtime.Advance(5);
    EXPECT_EQ(list->velocity(), 0);
    float rested = list->scrollPosition();
    runtime.Advance(1);
    EXPECT_EQ(list->scrollPosition(), rested);
    EXPECT_GT(rested, coasting);
    EXPECT_LE(rested, list->maxScroll());
    EXPECT_EQ(list->RowsInView().front(), static_cast<int>(rested / 100) - 1);

    // Without inertia the list stays where the finger left it.
    list->inertia = false;
    list->SetScrollPosition(1000);
    Fling(300, 5);
    runtime.Advance(1);
    EXPECT_NEAR(list->scrollPosition(), 1300, 0.01f);
}

TEST_F(UiScrollList, HeldStillBeforeReleaseBarelyCoasts) {
    Down(kStart);
    DragPath(kStart, kStart + Vec2{0, -300}, 5);
    runtime.Advance(0.5f);  // the finger rests
    Up(kStart + Vec2{0, -300});
    float released = list->scrollPosition();
    runtime.Advance(2);
    EXPECT_NEAR(list->scrollPosition(), released, 5);  // a flung list coasts hundreds
}

TEST_F(UiScrollList, PulledPastAnEndSpringsBack) {
    Down({540, 500});
    DragPath({540, 500}, {540, 900}, 8);  // pulling the top of the list down
    float pulled = list->scrollPosition();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -390);  // the pull gives less than the finger moved
    Up({540, 900});
    runtime.Advance(1);
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(list->velocity(), 0);

    // A fling towards the bottom end overshoots a little and comes back to it.
    list->SetScrollPosition(3800);
    Fling(400, 4);
    runtime.Advance(3);
    EXPECT_EQ(list->scrollPosition(), 4000);
}

TEST_F(UiScrollList, WheelStepsWithinTheEnds) {
    struct Case {
        float steps, position;
    } cases[] = {{-2, 120}, {-1, 180}, {3, 0}, {1, 0}, {-100, 4000}};
    for (const Case& c : cases) {
        Pointer(PointerEvent::Kind::Scroll, {540, 960}, c.steps);
        EXPECT_EQ(list->scrollPosition(), c.position) << c.steps;
    }
    Pointer(PointerEvent::Kind::Scroll, {540, 200}, -1);  // outside the list
    EXPECT_EQ(list->scrollPosition(), 4000);
}

TEST_F(UiScrollList, PagesStepByTheViewportWithinTheEnds) {
    struct Case {
        float pages, position;
    } cases[] = {{1, 1000}, {2.5f, 3500}, {1, 4000}, {-1, 3000}, {-5, 0}};
    for (const Case& c : cases) {
        list->ScrollByPages(c.pages);
        EXPECT_EQ(list->scrollPosition(), c.position) << c.pages;
    }
}

// The content stays under the finger: neither the wheel nor paging moves a list that is being dragged.
TEST_F(UiScrollList, WheelAndPagingWaitWhileAFingerDrags) {
    list->SetScrollPosition(500);
    Down(kStart);
    DragPath(kStart, kStart + Vec2{0, -100}, 4);
    ASSERT_TRUE(list->dragging());
    float underFinger = list->scrollPosition();
    Pointer(PointerEvent::Kind::Scroll, kStart + Vec2{0, -100}, -3);
    list->ScrollByPages(1);
    EXPECT_EQ(list->scrollPosition(), underFinger);
    MoveTo(kStart + Vec2{0, -120});
    EXPECT_NEAR(list->scrollPosition(), underFinger + 20, 0.01f);
    Up(kStart + Vec2{0, -120});
}

TEST_F(UiScrollList, RowsDrawAndCatchTapsOnlyInsideTheViewport) {
    list->SetScrollPosition(50);  // row 0 half hidden above the viewport
    for (auto& draw : Draw().draws) {
        for (const Vertex& v : draw.vertices) {
            EXPECT_GE(v.position.y, 460 - 0.01f);
            EXPECT_LE(v.position.y, 1460 + 0.01f);
        }
    }
    auto& button = list->ViewForRow(0)->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({540, 440});  // over row 0's hidden half
    EXPECT_EQ(clicks, 0);
    Tap({540, 470});
    EXPECT_EQ(clicks, 1);

    // A drag that starts on a row's button scrolls the list instead of clicking.
    Down({540, 470});
    DragPath({540, 470}, {540, 600}, 5);
    Up({540, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(list->scrollPosition(), 50);
}

TEST_F(UiScrollList, ATallerViewportOrALateActivationFillsItsRows) {
    RectTransform::Of(list->gameObject()).sizeDelta = {1000, 1500};
    runtime.Frame(Runtime::kFrame);
    EXPECT_EQ(list->RowsInView(), Range(0, 15));

    auto& sleeping = Box("sleeping", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 300});
    sleeping.SetActive(false);
    auto& late = sleeping.AddComponent<ScrollList>();
    late.SetDelegate(rows);
    late.ReloadData(0);
    sleeping.SetActive(true);
    EXPECT_EQ(late.RowsInView(), Range(0, 3));
}

TEST_F(UiScrollList, BeginDragIsAnnouncedAndADestroyedDelegateIsLeftAlone) {
    int began = 0;
    list->onBeginDrag.AddListener([&] { ++began; });
    Fling(100, 4);
    EXPECT_EQ(began, 1);

    GameObject::Destroy(&rows->gameObject());
    runtime.Frame(Runtime::kFrame);
    list->ReloadData(0);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(list->RowsInView().empty());
}

}  // namespace
