#pragma once
// What a ScrollList asks of the one who owns its rows: how many, how tall each is, and a view for a row.

namespace engine {

class GameObject;
class ScrollList;

class ScrollListDelegate {
  public:
    virtual ~ScrollListDelegate() = default;
    virtual int RowCount(ScrollList& list) = 0;
    /// Height of `row` in canvas units.
    virtual float RowSize(ScrollList& list, int row) = 0;
    /// A view showing `row`: take one with ScrollList::GetRowView (a recycled one or a fresh one) and bind
    /// it.
    virtual GameObject& RowView(ScrollList& list, int row) = 0;
};

}  // namespace engine
