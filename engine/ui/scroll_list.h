#pragma once
// A vertical list that only keeps views for the rows in sight (plus one row beyond each edge): rows that
// scroll out are deactivated and handed back to the delegate for rows that scroll in. Its own rectangle is
// the viewport, which also clips the rows. It scrolls by dragging, with inertia after release and an
// elastic pull at the ends, by the mouse wheel and by whole pages. All motion runs in unscaled time. While
// a finger drags the list, the wheel and paging wait: the content stays under the finger.
//
// The scroll position is how far the content's top lies above the viewport's top: 0 at the top, and
// maxScroll() (content height minus viewport height, or 0) at the bottom.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_list_delegate.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollList : public RectMask,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    /// Gap between rows, canvas units.
    float spacing = 0;
    bool inertia = true;
    /// Share of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// About how long the pull back from beyond an end takes, seconds.
    float elasticity = 0.1f;
    /// Canvas units moved per wheel step.
    float wheelStep = 60;
    /// Told when a drag of the list begins.
    UiEvent<> onBeginDrag;

    /// The delegate must be a scene object (a component): the list stops asking once it is destroyed.
    template <class T>
    requires std::is_base_of_v<Object, T> && std::is_base_of_v<ScrollListDelegate, T>
    void SetDelegate(T* delegate) {
        delegate_ = delegate;
        delegateId_ = delegate ? static_cast<Object*>(delegate)->id() : ObjectId{};
    }

    /// Asks the delegate again for everything and puts the list at `scrollFactor` (0 top, 1 bottom).
    void ReloadData(float scrollFactor = 0);
    /// Brings the point `rowOffset` (0 top edge, 1 bottom edge) of `row` to the point `viewportOffset` of
    /// the viewport, within the list's ends. Stops any motion.
    void JumpToRow(int row, float viewportOffset, float rowOffset);
    /// A recycled view made under `kind`, reactivated, or else the one `make` builds. For the delegate.
    GameObject& GetRowView(std::string_view kind, const std::function<GameObject&()>& make);

    float scrollPosition() const { return position_; }
    /// Moves to a position within the ends and stops any motion.
    void SetScrollPosition(float position);
    /// Moves by `pages` viewport heights (negative: towards the top), within the ends; not while dragging.
    void ScrollByPages(float pages);
    bool dragging() const { return dragging_; }
    float maxScroll() const;
    float velocity() const { return velocity_; }
    int rowCount() const { return static_cast<int>(sizes_.size()); }
    /// The view showing `row`, or null when the row is out of sight.
    GameObject* ViewForRow(int row) const;
    /// The rows that have views now, in order.
    std::vector<int> RowsInView() const;
    /// The object the row views live under; it moves with the scroll position.
    GameObject& content() const { return *content_; }

    void Awake() override;
    void LateUpdate() override;
    /// A drag cut short by deactivation ends here; the list stands still.
    void OnDisable() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  private:
    struct RowViewEntry {
        Ref<GameObject> view;
        std::string kind;
        int row = kPooled;
    };
    static constexpr int kPooled = -1, kTaken = -2;

    ScrollListDelegate* liveDelegate() const;
    float viewportHeight() const;
    float RowTop(int row) const { return tops_[row]; }
    float ContentHeight() const;
    /// Views for the rows in sight, pooled views for the rest; the content placed at the position.
    void Refresh();
    void Recycle(RowViewEntry& entry);
    /// Scroll distance along the list for a screen movement.
    float ScrollDelta(Vec2 screenDelta) const;
    /// When the focus ring moves onto a row, scrolls so the rows either side are at least half in view.
    void FollowFocus();

    ScrollListDelegate* delegate_ = nullptr;
    ObjectId delegateId_;
    Ref<GameObject> content_;
    std::vector<float> sizes_, tops_;
    std::vector<RowViewEntry> views_;
    float position_ = 0, velocity_ = 0, previousPosition_ = 0;
    float viewedHeight_ = 0;  // viewport height at the last frame: a new screen size brings rows into view
    bool dragging_ = false;
    const void* followed_ = nullptr;  // the focus ring's target when FollowFocus last looked
    float dragStartPosition_ = 0;
    Vec2 dragStartPointer_;
};

}  // namespace engine
