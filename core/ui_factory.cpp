/*
 * Builds screen pieces in code: Rect and Fill create a child object and lay it out, while AddImage
 * and Label add a component. AddImage gets its texture through Sprite, which may return null.
 * Label sits on Fill, so its box follows the parent's size.
 */
#include "core/ui_factory.h"

#include "core/resources_cache.h"
#include "engine/log/debug_log.h"
#include "engine/ui/rect_transform.h"

namespace pinwood {

engine::GameObject& UiFactory::Rect(std::string name, engine::GameObject& parent, Place place) {
    auto& object = engine::GameObject::Create(std::move(name), &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    // Both anchors are one point, so sizeDelta is the whole size: 100 by 100 stays that in a
    // parent of any size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.sizeDelta = place.size;
    rect.SetAnchoredPosition(place.position);
    return object;
}

engine::GameObject& UiFactory::Fill(std::string name, engine::GameObject& parent) {
    auto& object = engine::GameObject::Create(std::move(name), &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 1});
    // With anchors at opposite corners, sizeDelta is added to the parent's size; zero makes the
    // two match.
    rect.sizeDelta = {0, 0};
    return object;
}

std::shared_ptr<engine::Texture> UiFactory::Sprite(std::string_view path) {
    if (path.empty()) return nullptr;
    auto texture = ResourcesCache::Load<engine::Texture>(path);
    if (!texture)
        engine::Debug::LogWarning("UI sprite \"" + std::string(path) + "\" is missing; drawing plain colour");
    return texture;
}

engine::Image& UiFactory::AddImage(engine::GameObject& object, std::string_view sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = Sprite(sprite);
    image.color = color;
    return image;
}

engine::Text& UiFactory::Label(engine::GameObject& parent, std::string text, int fontSize) {
    auto& object = Fill(parent.name + "Label", parent);
    auto& label = object.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontPath = kDisplayFont;
    label.outlineColor = engine::Color::Hex(0x3a2414);
    label.outlineWidth = 3;
    // The label covers its parent, so as a raycast target it would take the pointer from a button
    // beneath.
    label.raycastTarget = false;
    return label;
}

}  // namespace pinwood
