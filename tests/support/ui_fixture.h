#pragma once
// A runtime with a portrait screen, one scaled canvas, an event system and helpers to lay out UI objects
// and drive the pointer through the real input queue.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

/// Keeps what a canvas drew, one entry per draw call.
class RecordingDevice : public engine::RenderDevice {
  public:
    struct Draw {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    engine::Vec2 screenSize() const override { return engine::Camera::screenSize(); }
    void BeginFrame(engine::Color) override { draws.clear(); }
    void DrawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices) override {
        draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void EndFrame() override {}
    std::vector<Draw> draws;
};

/// Area of a draw's triangles in square pixels.
inline float Area(const RecordingDevice::Draw& draw) {
    float area = 0;
    for (size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
        engine::Vec2 a = draw.vertices[draw.indices[i]].position,
                     b = draw.vertices[draw.indices[i + 1]].position,
                     c = draw.vertices[draw.indices[i + 2]].position;
        area += std::abs(engine::Vec2::Cross(b - a, c - a)) / 2;
    }
    return area;
}

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        engine::Camera::SetScreenSize({1080, 1920});
        auto& root = engine::GameObject::Create("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        engine::RectTransform::Of(root);
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    ~UiTest() override { engine::Camera::SetScreenSize({1080, 1920}); }

    /// A UI object under `parent` (the canvas by default) with the given anchors and size.
    engine::GameObject& Box(const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            engine::Vec2 sizeDelta, engine::Vec2 position = {},
                            engine::GameObject* parent = nullptr) {
        auto& object =
            engine::GameObject::Create(name, &(parent ? *parent : canvas->gameObject()).transform());
        auto& rt = engine::RectTransform::Of(object);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.sizeDelta = sizeDelta;
        rt.SetAnchoredPosition(position);
        return object;
    }
    /// A centred image of `size` at `position` (canvas units from the parent's centre).
    engine::Image& ImageAt(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                           engine::GameObject* parent = nullptr) {
        return Box(name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position, parent).AddComponent<engine::Image>();
    }

    void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 screen, float scroll = 0) {
        engine::Input::QueueEvent({kind, screen, scroll});
        runtime.Frame(engine::Runtime::kFrame);
    }
    void Down(engine::Vec2 s) { Pointer(engine::PointerEvent::Kind::Down, s); }
    void MoveTo(engine::Vec2 s) { Pointer(engine::PointerEvent::Kind::Move, s); }
    void Up(engine::Vec2 s) { Pointer(engine::PointerEvent::Kind::Up, s); }
    void Tap(engine::Vec2 s) {
        Down(s);
        Up(s);
    }
    /// Moves a pressed pointer from `from` to `to` in `steps` frames.
    void DragPath(engine::Vec2 from, engine::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i)
            MoveTo(engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    RecordingDevice& Draw() {
        device.BeginFrame({});
        for (engine::Canvas* c : engine::Canvas::AllInDrawOrder())
            c->DrawOverlay(device);
        return device;
    }

    engine::Runtime runtime;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    RecordingDevice device;
};

}  // namespace uitest
