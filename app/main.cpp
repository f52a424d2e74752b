// The window for now: a board background and a few sprites, until the game's scene takes over.

#include <cstring>
#include <memory>
#include <vector>

#include "app/demo_scene.h"
#include "engine/app/debug_log.h"
#include "engine/app/runtime.h"
#include "engine/app/window_driver.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

using namespace engine;

namespace {

// A checker of two colours, for when the content folder has not been built.
std::shared_ptr<Texture> Checker(uint32_t a, uint32_t b) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint32_t c = ((x / 8 + y / 8) % 2) ? a : b;
            pixels.insert(pixels.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
    }
    return Texture::FromPixels(64, 64, std::move(pixels));
}

std::shared_ptr<Texture> LoadOr(const char* path, uint32_t a, uint32_t b) {
    if (auto texture = Resources::Load<Texture>(path)) return texture;
    Debug::LogWarning(std::string("no ") + path + " in " + Resources::root().string() +
                      ", drawing a checker");
    return Checker(a, b);
}

SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Texture> texture, Vec3 at, Vec2 size,
                          float rotation = 0) {
    auto& object = GameObject::Create(name);
    object.transform().localPosition = at;
    object.transform().localRotation = rotation;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = std::move(texture);
    sprite.size = size;
    return sprite;
}

}  // namespace

int main(int argc, char** argv) {
    bool demo = false;
    for (int i = 1; i < argc; ++i)
        demo = demo || std::strcmp(argv[i], "--demo") == 0;
    Debug::Log("Pinwood starting");
    Runtime runtime;
    WindowDriver window({.title = "Pinwood"});
    if (!window.ok()) return 1;

    if (demo) {
        pinwood::BuildDemoScene();
        window.Run();
        return 0;
    }

    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().localPosition = {0, 0, -10};
    Camera& camera = cameraObject.AddComponent<Camera>();

    AddSprite("Background", LoadOr("Board/background", 0x8a6a4a, 0x7a5a3a), {0, 0, 10},
              {2 * camera.orthographicSize * 9 / 16.0f, 2 * camera.orthographicSize});
    AddSprite("Plank", LoadOr("Board/wood_2", 0xc08050, 0xa06030), {0, 0.5f, 0}, {3, 0.45f}, -20);
    AddSprite("Slot", LoadOr("Board/slot", 0x303030, 0x505050), {-1.2f, 1.0f, -1}, {0.5f, 0.5f});
    AddSprite("Key", LoadOr("Board/key", 0xe0c040, 0xc0a020), {1.2f, -1.5f, -1}, {0.8f, 0.8f});

    window.Run();
    return 0;
}
