#pragma once
// Small helpers for building screens in code: placed rectangles, images with sprites from "UI/", labels
// and buttons wired to a handler.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace pinwood {

class UiFactory {
  public:
    /// Where a rectangle sits in its parent: an anchor point (0..1 from the lower left), the offset of its
    /// centre from that point and its size, in canvas units.
    struct Place {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 position;
        engine::Vec2 size{100, 100};
    };

    /// A new UI object under `parent`.
    static engine::GameObject& Rect(std::string name, engine::GameObject& parent, Place place);
    /// A new UI object filling `parent`.
    static engine::GameObject& Fill(std::string name, engine::GameObject& parent);
    /// The sprite at `path`; null (plain colour) with a warning when it is missing.
    static std::shared_ptr<engine::Texture> Sprite(std::string_view path);
    static engine::Image& AddImage(engine::GameObject& object, std::string_view sprite,
                                   engine::Color color = engine::Color::White());
    /// A label filling `parent` in the game's one rounded display font, white with a dark outline.
    static engine::Text& Label(engine::GameObject& parent, std::string text, int fontSize);
    static constexpr const char* kDisplayFont = "Fonts/Comfortaa-Bold";
    /// A button of kind B with an image `sprite`, calling `onClick` after its press effect.
    template <class B>
    static B& Button(std::string name, engine::GameObject& parent, Place place, std::string_view sprite,
                     std::function<void()> onClick) {
        auto& object = Rect(std::move(name), parent, place);
        AddImage(object, sprite);
        auto& button = object.AddComponent<B>();
        button.onClick.AddListener(std::move(onClick));
        return button;
    }
};

}  // namespace pinwood
