/*
 * Shows a long vertical list with views for only the rows near the viewport, reusing them as it
 * scrolls. A reload asks the delegate for every row's size and stores running tops; from then on
 * one scroll position, measured down from the content's top, decides everything. Drags, the wheel,
 * jumps and the focus ring change that position, and the frame update adds inertia and the spring
 * back from an overshoot. Any change of position must be followed by a refresh, which moves the
 * content, pools rows that left and requests those that came in.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/focus.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// How far content dragged `overshoot` beyond an end actually moves: less and less the further it goes,
// never more than one viewport.
float Rubber(float overshoot, float viewSize) {
    // With a 400 pixel view, an overshoot of 100 gives (1 - 1 / 1.1375) * 400, about 48. The sign
    // is put back at the end.
    if (viewSize <= 0) return 0;
    float pulled = (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -pulled : pulled;
}

// A critically damped spring towards `target` that arrives in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    float omega = 2 / std::max(0.0001f, smoothTime);
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

void ScrollList::Awake() {
    RectTransform::Of(gameObject());
    GameObject& content = GameObject::Create("Content", &transform());
    RectTransform& rt = RectTransform::Of(content);
    // Full width, hung from the viewport's top edge by its own top, so a positive anchored y
    // slides the content up by exactly the scroll position.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    content_ = content;
    Refresh();  // data loaded while the list was inactive shows now
}

ScrollListDelegate* ScrollList::liveDelegate() const {
    // The id is resolved first, so the raw pointer is not used once its object is gone.
    return Object::Resolve(delegateId_) ? delegate_ : nullptr;
}

float ScrollList::viewportHeight() const {
    return RectTransform::Of(gameObject()).size().y;
}

float ScrollList::ContentHeight() const {
    // Spacing counts between rows only: sizes 50 and 30 with spacing 10 give tops 0 and 60 and a
    // height of 90.
    return tops_.empty() ? 0 : tops_.back() + sizes_.back();
}

float ScrollList::maxScroll() const {
    return std::max(0.0f, ContentHeight() - viewportHeight());
}

void ScrollList::ReloadData(float scrollFactor) {
    // Every shown row goes back to the pool before the sizes change, so the refresh below asks the
    // delegate for all visible rows afresh.
    for (RowViewEntry& entry : views_) {
        if (entry.row >= 0) Recycle(entry);
    }
    sizes_.clear();
    tops_.clear();
    if (ScrollListDelegate* d = liveDelegate()) {
        int count = std::max(0, d->RowCount(*this));
        float top = 0;
        for (int row = 0; row < count; ++row) {
            float size = std::max(0.0f, d->RowSize(*this, row));
            tops_.push_back(top);
            sizes_.push_back(size);
            top += size + spacing;
        }
    }
    velocity_ = 0;
    position_ = previousPosition_ = std::clamp(scrollFactor, 0.0f, 1.0f) * maxScroll();
    Refresh();
}

void ScrollList::JumpToRow(int row, float viewportOffset, float rowOffset) {
    if (sizes_.empty()) return;
    row = std::clamp(row, 0, rowCount() - 1);
    // Offsets are fractions: 0.5 and 0.5 centre the row. A row at 1000, 100 tall, in a view of 400
    // gives 1000 + 50 - 200 = 850, then clamped to the scroll range.
    SetScrollPosition(RowTop(row) + rowOffset * sizes_[row] - viewportOffset * viewportHeight());
}

void ScrollList::SetScrollPosition(float position) {
    velocity_ = 0;
    position_ = previousPosition_ = std::clamp(position, 0.0f, maxScroll());
    Refresh();
}

GameObject& ScrollList::GetRowView(std::string_view kind, const std::function<GameObject&()>& make) {
    std::erase_if(views_, [](const RowViewEntry& e) { return !e.view; });
    for (RowViewEntry& entry : views_) {
        if (entry.row == kPooled && entry.kind == kind) {
            // Marked as taken, neither pooled nor holding a row, so a second request cannot get
            // the same view before Refresh assigns its row.
            entry.row = kTaken;
            entry.view->SetActive(true);
            return *entry.view;
        }
    }
    GameObject& view = make();
    views_.push_back({view, std::string(kind), kTaken});
    return view;
}

GameObject* ScrollList::ViewForRow(int row) const {
    for (const RowViewEntry& entry : views_) {
        if (entry.row == row && entry.view) return entry.view.get();
    }
    return nullptr;
}

std::vector<int> ScrollList::RowsInView() const {
    std::vector<int> rows;
    for (const RowViewEntry& entry : views_) {
        if (entry.row >= 0 && entry.view) rows.push_back(entry.row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ScrollList::Recycle(RowViewEntry& entry) {
    entry.row = kPooled;
    if (entry.view) entry.view->SetActive(false);
}

void ScrollList::Refresh() {
    if (!content_) return;
    RectTransform& content = RectTransform::Of(*content_);
    content.sizeDelta = {0, ContentHeight()};
    content.SetAnchoredPosition({0, position_});

    int count = rowCount();
    int first = 0, last = -1;
    if (count > 0) {
        float top = position_, bottom = position_ + viewportHeight();
        // The first row is the last whose top is at or above the view's top; the last row is the
        // last whose top lies above its bottom. One spare row is added at each end. With rows of
        // 100, position 250 and height 300, that is 2 to 5, widened to 1 to 6.
        first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), top) - tops_.begin()) - 1;
        last = static_cast<int>(std::lower_bound(tops_.begin(), tops_.end(), bottom) - tops_.begin()) - 1;
        first = std::max(0, first - 1);
        last = std::min(count - 1, std::max(last, first) + 1);
    }
    // Recycling comes before the requests below, so views that just left can serve the new rows.
    // An empty list has last = -1, which recycles everything.
    for (RowViewEntry& entry : views_) {
        if (entry.row >= 0 && (entry.row < first || entry.row > last)) Recycle(entry);
    }
    ScrollListDelegate* d = liveDelegate();
    if (!d) return;
    for (int row = first; row <= last; ++row) {
        if (ViewForRow(row)) continue;
        GameObject& view = d->RowView(*this, row);
        // A view from GetRowView is already listed and only gets its row number; one the delegate
        // made by itself is added here.
        auto it = std::find_if(views_.begin(), views_.end(),
                               [&](const RowViewEntry& e) { return e.view == &view; });
        if (it == views_.end()) {
            views_.push_back({view, "", row});
        } else {
            it->row = row;
        }
        view.transform().SetParent(&content_->transform(), false);
        view.SetActive(true);
        RectTransform& rt = RectTransform::Of(view);
        rt.SetAnchors({0, 1}, {1, 1});
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, sizes_[row]};
        rt.SetAnchoredPosition({0, -RowTop(row)});
    }
}

float ScrollList::ScrollDelta(Vec2 screenDelta) const {
    // Only the direction is transformed, not the origin. Screen y runs down and local y up, so a
    // finger moving up gives a positive delta and scrolls further down the list.
    return RectTransform::Of(gameObject()).LocalToScreen().Inverse().ApplyVector(screenDelta).y;
}

// A row out of sight is no focus target, so a ring on the last row in view could never step on down the list:
// the ring on a row keeps its neighbours' centres in view. Only when the ring moves, so the wheel and a drag
// are never fought.
void ScrollList::FollowFocus() {
    const void* id = Focus::ringedId();
    if (id == followed_) return;
    // Remembered before the drag check, so a ring that moves during a drag does not make the list
    // jump when the drag ends.
    followed_ = id;
    if (!id || dragging_) return;
    std::function<bool(const Transform&)> holds = [&](const Transform& t) {
        if (&t.gameObject() == id) return true;
        return std::any_of(t.children().begin(), t.children().end(),
                           [&](const Transform* c) { return holds(*c); });
    };
    int last = rowCount() - 1;
    for (const RowViewEntry& entry : views_) {
        if (entry.row < 0 || !entry.view || !holds(entry.view->transform())) continue;
        int row = entry.row;
        // These bounds reach one pixel past the neighbours' centres. With rows of 100, a view of
        // 300 at position 0 and the ring on row 2, bottom is 351, so the list moves to 51.
        float top = row > 0 ? RowTop(row - 1) + sizes_[row - 1] / 2 - 1 : RowTop(row);
        float bottom = row < last ? RowTop(row + 1) + sizes_[row + 1] / 2 + 1 : RowTop(row) + sizes_[row];
        float to = std::max(position_, bottom - viewportHeight());
        to = std::min(to, top);  // a row taller than the view: its top first
        if (to != position_) SetScrollPosition(to);
        return;
    }
}

void ScrollList::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    FollowFocus();
    float before = position_;
    float height = viewportHeight();
    bool resized = height != viewedHeight_;
    viewedHeight_ = height;
    if (dragging_) {
        if (inertia) {
            // Smooths the drag speed over several frames, so one uneven frame does not decide the
            // fling; at dt 0.02 the estimate moves 20% towards the new measurement.
            float measured = (position_ - previousPosition_) / dt;
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
        }
    } else {
        // Out of range, the spring takes over with the current velocity; in range, inertia may
        // carry the position past an end, and the next frame springs it back.
        float target = std::clamp(position_, 0.0f, maxScroll());
        if (position_ != target) {
            position_ = SmoothDamp(position_, target, velocity_, elasticity, dt);
            if (std::abs(position_ - target) < 0.5f) {
                position_ = target;
                velocity_ = 0;
            }
        } else if (inertia && velocity_ != 0) {
            // The rate is the share of speed left after one second, whatever the frame rate.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < 1) velocity_ = 0;
            position_ += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
    }
    previousPosition_ = position_;
    if (position_ != before || resized) Refresh();
}

void ScrollList::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
}

void ScrollList::OnBeginDrag(const PointerEventData& data) {
    dragging_ = true;
    velocity_ = 0;
    dragStartPosition_ = position_;
    // From where the press went down, so the content stays under the finger through the drag threshold.
    dragStartPointer_ = data.pressPosition;
    onBeginDrag.Invoke();
}

void ScrollList::OnDrag(const PointerEventData& data) {
    // Worked out from the drag's start each time, so rounding and rubber-banding do not build up;
    // only the part beyond an end is damped.
    float raw = dragStartPosition_ + ScrollDelta(data.position - dragStartPointer_);
    float inside = std::clamp(raw, 0.0f, maxScroll());
    position_ = inside + Rubber(raw - inside, viewportHeight());
    Refresh();
}

void ScrollList::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollList::ScrollByPages(float pages) {
    if (!dragging_) SetScrollPosition(position_ + pages * viewportHeight());
}

void ScrollList::OnScroll(const PointerEventData& data) {
    // Wheel steps away from the user are positive and move towards the top. Ignored during a drag,
    // whose next event would overwrite the position.
    if (!dragging_) SetScrollPosition(position_ - data.scrollDelta * wheelStep);
}

}  // namespace engine
