/*
 * Fills the current runtime with a small fixed scene made straight from engine objects, without
 * the game controller or its rules. BuildDemoScene sets up the camera and the audio sources first,
 * because the play button's listener keeps a reference to one of those sources. The board of
 * world-space objects follows, then the canvas with its button and list. UI pieces go through one
 * helper that creates an object and sets its rectangle, and the list gets its rows from a delegate
 * component.
 */
#include "app/demo_scene.h"

#include <memory>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/scroll_list_delegate.h"
#include "engine/ui/text.h"

namespace pinwood {
namespace {

using namespace engine;

// Both anchors get the same point, so nothing stretches with the parent and `size` is the whole
// size. `position` is the offset from that point. The parent may be null, as it is for a list row.
GameObject& UiObject(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& object = GameObject::Create(name, parent);
    auto& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.sizeDelta = size;
    return object;
}

// Thirty level rows, each a cell picture with its number.
class DemoRows : public Component, public ScrollListDelegate {
  public:
    int RowCount(ScrollList&) override { return 30; }
    // Thirty rows of 120 need 3600 before spacing, while the list is 540 high, so at most four and
    // a half rows are in view. The row picture is made 110 high, 10 less than its row.
    float RowSize(ScrollList&, int) override { return 120; }
    GameObject& RowView(ScrollList& list, int row) override {
        // The factory sets only what is the same for every row. Whatever depends on `row` has to
        // be written after this call, so that it is right for a reused view as well as a new one.
        GameObject& view = list.GetRowView("row", [&]() -> GameObject& {
            auto& made = UiObject("Row", nullptr, {0.5f, 0.5f}, {0, 0}, {420, 110});
            made.AddComponent<Image>().sprite = Resources::Load<Texture>("UI/cell_passed");
            auto& label = UiObject("Label", &made.transform(), {0.5f, 0.5f}, {0, 0}, {400, 100});
            label.AddComponent<Text>().fontSize = 44;
            return made;
        });
        // Rows count from 0 and levels from 1: row 0 reads "Level 1" and row 29 "Level 30".
        view.GetComponentInChildren<Text>()->text = "Level " + std::to_string(row + 1);
        return view;
    }
};

// Depth sets the layers here: the background lies at z 10, the plank at 0, the screw and the
// character at -1, nearest to the camera at -10.
void BuildBoard() {
    auto& background = GameObject::Create("Background");
    background.transform().SetLocalPosition({0, 0, 10});
    auto& back = background.AddComponent<SpriteRenderer>();
    back.sprite = Resources::Load<Texture>("Board/background");
    back.size = Vec2{5.625f * 1.2f, 10 * 1.2f};

    // The plank hangs from its left hole and swings down from level.
    Vec2 screw{-1.2f, 2.5f};
    auto& plank = GameObject::Create("Plank");
    // The plank's centre goes 1.3 to the right of the screw, at (0.1, 2.5), and the hinge anchor
    // of -1.3 leads back to the screw at (-1.2, 2.5). The two offsets must change together, or the
    // plank turns about a point beside the screw.
    plank.transform().SetLocalPosition({screw.x + 1.3f, screw.y, 0});
    auto& body = plank.AddComponent<Rigidbody2D>();
    body.SetAngularDamping(0.3f);
    plank.AddComponent<BoxCollider2D>().SetSize({3, 0.45f});
    auto& sprite = plank.AddComponent<SpriteRenderer>();
    sprite.sprite = Resources::Load<Texture>("Board/wood_2");
    // The same size as the collider, so that what is drawn matches what collides.
    sprite.size = Vec2{3, 0.45f};
    plank.AddComponent<HingeJoint2D>().SetAnchor({-1.3f, 0});

    auto& screwObject = GameObject::Create("Screw");
    // The screw is a picture only: it has no body and the hinge does not refer to it. It sits on
    // the pivot because both are placed from `screw`.
    screwObject.transform().SetLocalPosition({screw.x, screw.y, -1});
    auto& screwAnim = screwObject.AddComponent<SkeletonAnimation>("Skeletons/screw_0");
    screwAnim.state().SetAnimation(0, "idle-off", true);

    auto& character = GameObject::Create("Character");
    character.transform().SetLocalPosition({0.9f, -0.6f, -1});
    auto& characterAnim = character.AddComponent<SkeletonAnimation>("Skeletons/character");
    characterAnim.state().SetAnimation(0, "idle", true);
}

void BuildUi(AudioSource& sounds) {
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().matchWidthOrHeight = 1;
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    Transform* root = &canvasObject.transform();

    auto& button = UiObject("PlayButton", root, {0, 0}, {220, 160}, {200, 200});
    button.AddComponent<Image>().sprite = Resources::Load<Texture>("UI/button_play");
    auto click = Resources::Load<AudioClip>("Sounds/sfx_button");
    // The clip is captured by value, but the source by reference, so the audio object must live as
    // long as this button can be clicked.
    button.AddComponent<Button>().onClick.AddListener([&sounds, click] { sounds.PlayOneShot(click); });

    auto& panel = UiObject("ListPanel", root, {0, 0}, {760, 420}, {480, 600});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = Resources::Load<Texture>("UI/panel");
    auto& viewport = UiObject("List", &panel.transform(), {0.5f, 0.5f}, {0, -10}, {440, 540});
    auto& list = viewport.AddComponent<ScrollList>();
    list.spacing = 8;
    // The delegate is a component of the list's own object, so the pointer does not outlive its
    // owner. It and the spacing are set before the reload, which needs them to lay out the rows.
    list.SetDelegate(&viewport.AddComponent<DemoRows>());
    list.ReloadData();
}

}  // namespace

void BuildDemoScene() {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();

    auto& audio = GameObject::Create("Audio");
    auto& music = audio.AddComponent<AudioSource>();
    music.clip = Resources::Load<AudioClip>("Music/menu_1");
    music.loop = true;
    music.Play();
    // A second source on the same object keeps short sounds apart from the looping music. The
    // button's click plays through it too.
    auto& sounds = audio.AddComponent<AudioSource>();
    sounds.PlayOneShot(Resources::Load<AudioClip>("Sounds/sfx_screw_off"));

    BuildBoard();
    BuildUi(sounds);
}

}  // namespace pinwood
