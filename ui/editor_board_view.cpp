/*
 * Draws a level in the editor as a still board, with translucent boxes over it for the HUD areas
 * and the marked pieces. Show builds the board and records its scale, which BoardAt and ScreenAt
 * then use to convert between screen pixels and board units. The boxes live on the overlay
 * instead, so they are sized by taking board or world corners through the camera to the screen and
 * then into the overlay's local space. They don't follow the camera or the level by themselves:
 * ShadeHud and MarkPiece must be called again after either changes.
 */
#include "ui/editor_board_view.h"

#include <algorithm>

#include "core/ui_factory.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/level.h"
#include "game/level_loader.h"

namespace pinwood {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Added on each side, so a 0.6 by 0.6 box grows to 0.9 by 0.9.
constexpr float kFaultMargin = 0.15f;  // board units
const Color kHudShade = Color::Hex(0x101010, 0.35f);
// This table and the names below are indexed by the Mark value, so their order must match the
// enum's.
const Color kMarkColours[] = {Color::Hex(0x7fe0ff, 0.35f), Color::Hex(0xff2020, 0.4f),
                              Color::Hex(0xff2020, 0.4f)};
const char* const kMarkNames[] = {"EditorSelection", "EditorFault", "EditorOtherFault"};

}  // namespace

EditorBoardView::EditorBoardView(engine::GameObject& overlay) : overlay_(overlay) {
    // The fault's mark first, so the selection's is drawn over it.
    MarkImage(Mark::Fault).gameObject().SetActive(false);
    MarkImage(Mark::OtherFault).gameObject().SetActive(false);
    MarkImage(Mark::Selection).gameObject().SetActive(false);
}

EditorBoardView::~EditorBoardView() {
    Clear();
}

// Does nothing to the scene when no board is held, so both Show and the destructor can call it
// freely.
void EditorBoardView::Clear() {
    if (engine::GameObject* old = board_.get()) {
        // Off at once, so its bodies leave the world now rather than at the end of the frame.
        old->SetActive(false);
        engine::GameObject::Destroy(old);
    }
    board_.Reset();
}

void EditorBoardView::Show(const LevelData& level) {
    Clear();
    // Kept for the conversions, which must use the scale of the board now on show.
    scale_ = level.scale;
    auto& root = engine::GameObject::Create("EditorBoard");
    // Built under one root, so that Clear can remove the whole board by destroying a single
    // object.
    Level& built = LevelLoader::Build(level, root.transform());
    // The board is shown, not played: no watch, no walkthrough, no body moves.
    built.SetEnabled(false);
    for (auto* body : root.GetComponentsInChildren<engine::Rigidbody2D>(true))
        body->SetSimulated(false);
    board_ = root;
}

// Undoes the camera first and the level's scale second: at scale 0.5, world (1, 2) is board (2,
// 4). Without a main camera the result is the board's origin.
Vec2 EditorBoardView::BoardAt(Vec2 screen) const {
    engine::Camera* camera = engine::Camera::main();
    Vec2 world = camera ? camera->ScreenToWorldPoint(screen) : Vec2{};
    return world / scale_;
}

Vec2 EditorBoardView::ScreenAt(Vec2 board) const {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(board * scale_) : Vec2{};
}

// Replaces the earlier shades with one per box. The boxes are in world units, so the level's scale
// is not applied to them. Without a camera or overlay the old shades are still removed and none
// are added.
void EditorBoardView::ShadeHud(const std::vector<Rect>& worldBoxes) {
    for (auto& box : hudBoxes_)
        if (box) engine::GameObject::Destroy(box.get());
    hudBoxes_.clear();
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* overlay = overlay_.get();
    if (!camera || !overlay) return;
    auto& rect = engine::RectTransform::Of(*overlay);
    for (const Rect& box : worldBoxes) {
        // Opposite corners are converted separately; their midpoint places the shade, and the
        // absolute differences keep its size positive even if an axis flips on the way.
        Vec2 a = rect.ScreenToLocal(camera->WorldToScreenPoint(box.min()));
        Vec2 b = rect.ScreenToLocal(camera->WorldToScreenPoint(box.max()));
        auto& shade =
            UiFactory::Rect("EditorHudArea", *overlay,
                            {{0.5f, 0.5f}, (a + b) / 2, {std::abs(b.x - a.x), std::abs(b.y - a.y)}});
        UiFactory::AddImage(shade, "", kHudShade).raycastTarget = false;
        hudBoxes_.emplace_back(shade);
    }
}

// Gives the box around a piece in board units. The piece must exist in the level, because its
// index is used unchecked; MarkPiece tests that beforehand.
Rect EditorBoardView::BoardBox(const LevelData& level, PieceRef piece) const {
    std::vector<Vec2> points;
    auto add = [&](const std::vector<Vec2>& list, Vec2 offset) {
        for (Vec2 p : list)
            points.push_back(p + offset);
    };
    auto i = static_cast<size_t>(piece.index);
    switch (piece.kind) {
        case PieceRef::Kind::Plank:
            add(level.planks[i].outline, {});
            break;
        case PieceRef::Kind::Mover:
            // A mover's outline is relative to its centre and has to be shifted, while its path is
            // already in board coordinates. The box covers both.
            add(level.movers[i].outline, BoardPieces::Centre(level, piece));
            add(level.movers[i].path, {});
            break;
        case PieceRef::Kind::Spinner:
            add(level.spinners[i].outline, level.spinners[i].position);
            break;
        case PieceRef::Kind::Rope:
            add({level.ropes[i].from, level.ropes[i].to}, {});
            break;
        case PieceRef::Kind::Curve:
            add(level.curves[i].points, {});
            break;
        default:
            break;
    }
    Vec2 centre = BoardPieces::Centre(level, piece);
    // Starting from a 0.6 square about the centre keeps thin pieces visible and gives kinds
    // without points a box. With centre (1, 0) and points (0, 0) and (2, 0), the box runs from (0,
    // -0.3) to (2, 0.3).
    Vec2 lo = centre - Vec2{0.3f, 0.3f}, hi = centre + Vec2{0.3f, 0.3f};
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Creates the mark's image on first use and returns the same one afterwards. Creation dereferences
// the overlay, so that must still be alive.
engine::Image& EditorBoardView::MarkImage(Mark mark) {
    auto& image = marks_[static_cast<int>(mark)];
    if (!image) {
        auto& object = UiFactory::Rect(kMarkNames[static_cast<int>(mark)], *overlay_.get(),
                                       {{0.5f, 0.5f}, {}, {10, 10}});
        auto& added = UiFactory::AddImage(object, "", kMarkColours[static_cast<int>(mark)]);
        added.raycastTarget = false;
        image = added;
    }
    return *image.get();
}

// Moves the mark onto the piece, or hides it when there is no piece or the level no longer
// contains it.
void EditorBoardView::MarkPiece(Mark mark, const LevelData& level, std::optional<PieceRef> piece) {
    if (!overlay_) return;
    engine::Image& image = MarkImage(mark);
    bool shown = piece && BoardPieces::Exists(level, *piece);
    image.gameObject().SetActive(shown);
    if (!shown) return;
    Rect box = BoardBox(level, *piece);
    // A fault's box stands out around the selection's, which is often on the same piece.
    if (mark != Mark::Selection)
        box = {box.x - kFaultMargin, box.y - kFaultMargin, box.width + 2 * kFaultMargin,
               box.height + 2 * kFaultMargin};
    auto& rect = engine::RectTransform::Of(*overlay_.get());
    Vec2 a = rect.ScreenToLocal(ScreenAt(box.min())), b = rect.ScreenToLocal(ScreenAt(box.max()));
    auto& own = image.rectTransform();
    // The mark is anchored at the overlay's middle, so the midpoint of the two local corners
    // serves as its position.
    own.SetAnchoredPosition((a + b) / 2);
    own.sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace pinwood
