// The window's device on SDL's dummy video driver with the software renderer: real SDL drawing, no display.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/sdl_render_device.h"
#include "engine/render/texture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

constexpr int kSide = 64;

class WindowDeviceTest : public ::testing::Test {
  protected:
    WindowDeviceTest() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("test", 0, 0, kSide, kSide, 0);
    }
    ~WindowDeviceTest() override {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// An opaque square of one colour over [from, to) pixels of the window, textured.
    void Square(const Texture& texture, float from, float to) {
        Color white = Color::White();
        std::array<Vertex, 4> corners{{{{from, from}, white, {0, 0}},
                                       {{to, from}, white, {1, 0}},
                                       {{to, to}, white, {1, 1}},
                                       {{from, to}, white, {0, 1}}}};
        std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        device->DrawTriangles(&texture, corners, indices);
    }
    /// The same frame every time: a grey clear, a red square, a blue one over its lower right part.
    void DrawFrame() {
        device->BeginFrame(Color::Hex(0x808080));
        Square(*red, 8, 40);
        Square(*blue, 24, 56);
        device->EndFrame();
    }
    std::vector<uint8_t> Shown() const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return {};
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        return {bytes, bytes + static_cast<size_t>(surface->pitch) * surface->h};
    }
    SDL_Color At(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        SDL_Color color{};
        SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
        return color;
    }

    static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(), {r, g, b, 255});
        return Texture::FromPixels(4, 4, std::move(rgba));
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::shared_ptr<Texture> red = Solid(255, 0, 0), blue = Solid(0, 0, 255);
};

TEST_F(WindowDeviceTest, AFrameDrawnWhileTheRendererIsBeingMadeIsShownWhole) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    // Until the renderer is made the device answers with the window's size and takes the frame in.
    EXPECT_TRUE(device->ok());
    EXPECT_EQ(device->screenSize(), Vec2(kSide, kSide));
    DrawFrame();
    ASSERT_TRUE(device->ok());
    std::vector<uint8_t> first = Shown();

    struct Probe {
        int x, y;
        Uint8 r, g, b;
    };
    for (const Probe& probe : std::vector<Probe>{{2, 2, 128, 128, 128},     // the clear colour
                                                 {12, 12, 255, 0, 0},       // red alone
                                                 {32, 32, 0, 0, 255},       // blue drawn over red
                                                 {50, 50, 0, 0, 255},       // blue alone
                                                 {50, 12, 128, 128, 128}})  // neither
    {
        SDL_Color seen = At(probe.x, probe.y);
        EXPECT_EQ((std::array<int, 3>{seen.r, seen.g, seen.b}),
                  (std::array<int, 3>{probe.r, probe.g, probe.b}))
            << "at " << probe.x << "," << probe.y;
    }

    // A frame drawn once the renderer is there shows exactly the same.
    DrawFrame();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(device->screenSize(), Vec2(kSide, kSide));
}

// Plain colour goes through the same path as pictures; whatever texture coordinates it carries, the
// colour must come out as it is, alone and blended over what is there.
TEST_F(WindowDeviceTest, PlainColourShowsExactlyItsColour) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    std::shared_ptr<Texture> empty = Texture::FromPixels(0, 0, {});
    struct Case {
        const char* name;
        const Texture* texture;
        Color color;
        float uvFrom, uvTo;
        std::array<int, 3> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"opaque, no texture", nullptr, Color::Hex(0x33CC66), 0, 0, {0x33, 0xCC, 0x66}},
             {"coordinates outside the picture", nullptr, Color::Hex(0x33CC66), -3, 7, {0x33, 0xCC, 0x66}},
             {"a texture with no pixels", empty.get(), Color::Hex(0x33CC66), 0, 1, {0x33, 0xCC, 0x66}},
             {"half transparent over the grey", nullptr, Color{1, 0, 0, 0.5f}, 0, 1, {192, 64, 64}},
         }) {
        for (int frame = 0; frame < 2; ++frame) {  // the very first one is kept until the renderer is made
            device->BeginFrame(Color::Hex(0x808080));
            // A diamond, since SDL's software renderer draws a plain rectangle as a fill, past the texture.
            std::array<Vertex, 4> corners{{{{24, 4}, c.color, {c.uvFrom, c.uvFrom}},
                                           {{44, 24}, c.color, {c.uvTo, c.uvFrom}},
                                           {{24, 44}, c.color, {c.uvTo, c.uvTo}},
                                           {{4, 24}, c.color, {c.uvFrom, c.uvTo}}}};
            std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
            device->DrawTriangles(c.texture, corners, indices);
            device->EndFrame();
            for (auto [x, y] : {std::pair{24, 24}, std::pair{24, 10}, std::pair{36, 24}}) {
                SDL_Color seen = At(x, y);
                std::array<int, 3> got{seen.r, seen.g, seen.b};
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(got[i], c.expected[i], 1)
                        << c.name << " at " << x << "," << y << " frame " << frame;
            }
            EXPECT_EQ(At(50, 50).r, 128) << c.name << ": outside the diamond";
        }
    }
}

// A frame is sent to the renderer only when it differs from the picture on screen: the same draws again
// cost nothing; a moved draw, new pixels in a texture or another texture at the same place show.
TEST_F(WindowDeviceTest, OnlyAFrameThatChangesThePictureIsShown) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    DrawFrame();
    EXPECT_TRUE(device->lastFrameChanged());
    DrawFrame();
    EXPECT_FALSE(device->lastFrameChanged()) << "the same frame again";

    std::vector<uint8_t> green(16 * 4, 255);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i] = green[i + 2] = 0;
    ASSERT_TRUE(blue->SetPixels(green));
    DrawFrame();
    EXPECT_TRUE(device->lastFrameChanged()) << "a texture's pixels replaced";
    EXPECT_EQ(At(50, 50).g, 255);

    blue = Solid(0, 0, 255);  // a new texture, perhaps where the old one lay
    DrawFrame();
    EXPECT_TRUE(device->lastFrameChanged()) << "another texture";
    EXPECT_EQ(At(50, 50).b, 255);

    device->Invalidate();
    DrawFrame();
    EXPECT_TRUE(device->lastFrameChanged()) << "the window asked for the picture again";
}

// Where only some draws change, only their rectangle is drawn again; the picture must be exactly the one a
// whole redraw gives, pixel for pixel, through moves that uncover the clear colour and other draws. The
// frames hold several draws of one texture, which reach the renderer as one call.
TEST_F(WindowDeviceTest, APartRedrawShowsWhatAWholeRedrawShows) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    auto frame = [&](float moved) {
        device->BeginFrame(Color::Hex(0x808080));
        Square(*red, 8, 40);
        Square(*red, 44, 60);
        Square(*blue, moved, moved + 20);  // the one that moves
        Square(*red, 30, 34);              // drawn over it
        device->EndFrame();
    };
    std::vector<std::vector<uint8_t>> parts;
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    for (float at : {24.0f, 26.5f, 10.0f, 40.0f}) {
        frame(at);
        parts.push_back(Shown());
    }
    device.reset();
    for (size_t i = 0; i < parts.size(); ++i) {
        device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
        float at = std::array{24.0f, 26.5f, 10.0f, 40.0f}[i];
        frame(at);
        frame(at);  // the first is drawn before the renderer is there; both are whole
        EXPECT_EQ(parts[i], Shown()) << "frame " << i;
        device.reset();
    }
}

// Once the device holds a picture from a file, the picture lets its own pixels go; a new device decodes it
// again and shows the same. Pixels made in code stay, since nothing could bring them back.
TEST_F(WindowDeviceTest, APictureFromAFileLetsItsPixelsGoOnceUploaded) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    testsupport::TempDir dir;
    auto file = std::filesystem::path(dir.path()) / "green.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
    std::shared_ptr<Texture> green = Texture::LoadFromFile(file);
    ASSERT_NE(green, nullptr);
    for (int made = 0; made < 2; ++made) {
        device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
        for (int frame = 0; frame < 2; ++frame) {  // the first is kept until the renderer is made
            device->BeginFrame(Color::Hex(0x808080));
            Square(*green, 8, 40);
            Square(*red, 44, 60);
            device->EndFrame();
        }
        EXPECT_EQ(At(20, 20).g, 255) << "device " << made;
        EXPECT_EQ(At(20, 20).r, 0) << "device " << made;
        EXPECT_FALSE(green->decoded()) << "device " << made;
        EXPECT_TRUE(red->decoded()) << "device " << made;
        device.reset();
    }
}

// Draws of one texture go to the renderer as one call when nothing drawn between them overlaps the later
// one; the picture must be the one drawing them one by one in their order gives. The reference is the same
// frame with the draws already in an order the device can join as they come.
TEST_F(WindowDeviceTest, DrawsOfOneTextureJoinOnlyOverWhatTheyDoNotCover) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    struct Draw {
        const Texture* texture;
        float from, to;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws, inJoinedOrder;
        int calls;
    };
    const Texture *r = red.get(), *b = blue.get();
    for (const Case& c : std::vector<Case>{
             {"apart: the second red joins the first",
              {{r, 4, 14}, {b, 20, 30}, {r, 40, 50}},
              {{r, 4, 14}, {r, 40, 50}, {b, 20, 30}},
              2},
             {"the blue between covers the second red", {{r, 4, 24}, {b, 20, 40}, {r, 30, 50}}, {}, 3},
             {"a pixel apart still counts as touching (filtering)",
              {{r, 4, 14}, {b, 20, 30}, {r, 30.5f, 40}},
              {},
              3},
             {"joins reach past several draws they do not meet",
              {{r, 2, 8}, {b, 10, 14}, {b, 16, 20}, {r, 50, 60}, {b, 30, 40}},
              {{r, 2, 8}, {r, 50, 60}, {b, 10, 14}, {b, 16, 20}, {b, 30, 40}},
              2},
         }) {
        auto shown = [&](const std::vector<Draw>& draws) {
            device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
            for (int frame = 0; frame < 2; ++frame) {  // the first is kept until the renderer is made
                device->BeginFrame(Color::Hex(0x808080));
                for (const Draw& draw : draws)
                    Square(*draw.texture, draw.from, draw.to);
                device->EndFrame();
            }
            return Shown();
        };
        std::vector<uint8_t> joined = shown(c.draws);
        EXPECT_EQ(device->lastDrawCalls(), c.calls) << c.name;
        if (!c.inJoinedOrder.empty()) {
            EXPECT_EQ(joined, shown(c.inJoinedOrder)) << c.name;
        }
        device.reset();
    }
}

// SDL's software renderer copies a rectangle of two triangles as a picture rectangle read from two corners:
// whatever way the texture runs over it (a rope's runs along it, either way up; a picture turned a quarter;
// plain colour), it must show as the triangles do, at every point.
TEST_F(WindowDeviceTest, RectanglesShowTheirTextureWhicheverWayItRuns) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    Color white = Color::White();
    using UV = Vec2;
    struct Case {
        const char* name;
        const Texture* texture;
        std::array<UV, 4> uv;  // at the corners top left, top right, bottom right, bottom left
        std::array<int, 6> indices;
    };
    // A level rope's quads: a pair across the strip at each end, joined as LineRenderer joins them.
    const std::array<int, 6> strip{0, 1, 3, 0, 3, 2};
    const std::array<int, 6> square{0, 1, 2, 0, 2, 3};
    for (const Case& c : std::vector<Case>{
             {"a picture the usual way", red.get(), {UV{0, 0}, {1, 0}, {1, 1}, {0, 1}}, square},
             {"along a level strip, across it upwards",
              red.get(),
              {UV{0, 1}, {0.6f, 1}, {0.6f, 0}, {0, 0}},
              strip},
             {"along a level strip, across it downwards",
              red.get(),
              {UV{0, 0}, {0.6f, 0}, {0.6f, 1}, {0, 1}},
              strip},
             {"turned a quarter", red.get(), {UV{0, 1}, {0, 0}, {1, 0}, {1, 1}}, square},
             {"mirrored", red.get(), {UV{1, 0}, {0, 0}, {0, 1}, {1, 1}}, square},
             {"plain colour", nullptr, {UV{0, 0}, {0, 0}, {0, 0}, {0, 0}}, square},
         }) {
        for (int frame = 0; frame < 2; ++frame) {  // the very first one is kept until the renderer is made
            device->BeginFrame(Color::Hex(0x808080));
            Color tint = c.texture ? white : Color::Hex(0xFF0000);
            std::array<Vertex, 4> corners{{{{8, 24}, tint, c.uv[0]},
                                           {{56, 24}, tint, c.uv[1]},
                                           {{56, 40}, tint, c.uv[2]},
                                           {{8, 40}, tint, c.uv[3]}}};
            // The strip's vertices come in pairs across it: top left, bottom left, then top right, bottom
            // right.
            if (c.indices == strip) corners = {corners[0], corners[3], corners[1], corners[2]};
            if (c.indices == strip)
                for (int i = 0; i < 4; ++i)
                    corners[i].uv = c.uv[std::array<int, 4>{0, 3, 1, 2}[i]];
            device->DrawTriangles(c.texture, corners, c.indices);
            device->EndFrame();
            for (int x = 10; x < 56; x += 5) {
                SDL_Color seen = At(x, 32);
                EXPECT_TRUE(seen.r > 240 && seen.g < 20 && seen.b < 20)
                    << c.name << " at " << x << ",32 frame " << frame << ": " << int(seen.r) << ","
                    << int(seen.g) << "," << int(seen.b);
            }
            EXPECT_EQ(At(32, 50).r, 128) << c.name << ": below the rectangle";
        }
    }
}

// A level rope is a strip of many quads, each about a pixel long: every point of it shows its texture.
TEST_F(WindowDeviceTest, AStripOfQuadsAboutAPixelLongShowsWhole) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    device = std::make_unique<SdlRenderDevice>(window, false, RendererChoice::Software);
    for (float step : {0.96f, 0.5f, 1.3f, 2.4f}) {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        for (float x = 8.2f; x < 56; x += step) {
            float u = (x - 8.2f) / 48;
            if (!vertices.empty()) {
                int base = static_cast<int>(vertices.size()) - 2;
                indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
            }
            vertices.push_back({{x, 25.3f}, Color::White(), {u, 0}});
            vertices.push_back({{x, 38.7f}, Color::White(), {u, 1}});
        }
        for (int frame = 0; frame < 2; ++frame) {
            device->BeginFrame(Color::Hex(0x808080));
            device->DrawTriangles(red.get(), vertices, indices);
            device->EndFrame();
            int shown = 0;
            for (int x = 10; x < 52; ++x)  // at least a pixel and a half inside its ends
                shown += At(x, 32).r > 240 && At(x, 32).g < 20;
            EXPECT_EQ(shown, 42) << "quads " << step << " px long, frame " << frame;
        }
    }
}

}  // namespace
