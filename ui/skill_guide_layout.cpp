#include "ui/skill_guide_layout.h"

#include "core/ui_factory.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/level.h"
#include "game/mouse_down.h"
#include "game/skill_guide.h"
#include "ui/ribbon.h"

namespace pinwood {
namespace {

// In front of the board (the figure) and behind everything on it (the cancel area), from the camera.
constexpr float kFigureDepth = 6, kCancelDepth = 19;
// Wider than any framing of the board: a tap anywhere but on a screw gives the skill up.
constexpr float kCancelSize = 60;

}  // namespace

SkillGuide& SkillGuideLayout::Build(engine::GameObject& screen, engine::Camera& camera) {
    auto& root = engine::GameObject::Create("SkillGuide");
    auto& guide = root.AddComponent<SkillGuide>();

    auto& figure = engine::GameObject::Create("SkillFigure", &root.transform());
    guide.skeleton = figure.AddComponent<engine::SkeletonAnimation>("Skeletons/skill_guide");

    // Down right, where the HUD's buttons were: the figure waits clear of the board.
    auto& wait = engine::GameObject::Create("SkillStart", &camera.transform());
    float size = camera.orthographicSize;
    wait.transform().SetLocalPosition({size * 0.36f, -size * 0.72f, kFigureDepth});
    guide.startPos = wait;

    auto& cancel = engine::GameObject::Create("SkillCancelArea", &root.transform());
    cancel.transform().SetPosition(camera.transform().position() + engine::Vec3(0, 0, kCancelDepth));
    cancel.AddComponent<engine::BoxCollider2D>().SetSize({kCancelSize, kCancelSize});
    engine::Ref<SkillGuide> self(guide);
    cancel.AddComponent<MouseDown>().SetCloseGuide([self] {
        if (SkillGuide* g = self.get()) g->Close();
    });

    // Lets taps through to the screws beneath.
    // Two lines on the ribbon's face: the face is split into the title and, below it, the way out.
    constexpr engine::Vec2 kBanner{520, 140};  // within the narrowest canvas, 540 wide
    auto& face = Ribbon::Build("SkillBanner", screen, {{0.5f, 1}, {0, -80}, kBanner});
    engine::Rect faceBox = Ribbon::Face(kBanner);
    float titleHeight = faceBox.height * 0.58f, cancelHeight = faceBox.height - titleHeight;
    auto& title = UiFactory::Rect("SkillBannerTitle", face,
                                  {{0.5f, 1}, {0, -titleHeight / 2}, {faceBox.width, titleHeight}});
    UiFactory::Label(title, "TAP A SCREW TO BREAK IT", 27);
    auto& cancelText = UiFactory::Rect("SkillBannerCancel", face,
                                       {{0.5f, 0}, {0, cancelHeight / 2}, {faceBox.width, cancelHeight}});
    UiFactory::Label(cancelText, "tap anywhere else to cancel", 20);
    engine::GameObject& banner = face.transform().parent()->gameObject();
    banner.SetActive(false);
    guide.banner = banner;

    root.SetActive(false);
    return guide;
}

}  // namespace pinwood
