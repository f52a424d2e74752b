#include "engine/render/sdl_render_device.h"

#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/debug_log.h"
#include "engine/render/sdl_quad_guard.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// The device that is alive now; a texture uploaded by an earlier device is uploaded again, since its
// SDL_Texture died with that device's renderer.
uint32_t g_liveGeneration = 0;
uint32_t g_nextGeneration = 1;

struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t generation = 0;
    uint64_t pixelsVersion = 0;
};

void ReleaseUploaded(void* handle) {
    std::unique_ptr<Uploaded> uploaded(static_cast<Uploaded*>(handle));
    if (uploaded->generation == g_liveGeneration) SDL_DestroyTexture(uploaded->texture);
}

// The pixels a batch's triangles cover, each counted only by the share of its bounding box inside `clip`
// when there is one.
double TrianglePixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                      const SDL_Rect* clip) {
    double pixels = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position,
                         &c = vertices[indices[i + 2]].position;
        double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        if (clip && area > 0) {
            float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
            float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
            double w = std::min<float>(right, clip->x + clip->w) - std::max<float>(left, clip->x);
            double h = std::min<float>(bottom, clip->y + clip->h) - std::max<float>(top, clip->y);
            double box = static_cast<double>(right - left) * (bottom - top);
            area = w > 0 && h > 0 && box > 0 ? area * std::min(1.0, w * h / box) : 0;
        }
        pixels += area;
    }
    return pixels;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "opengl") return RendererChoice::OpenGL;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, bool vsync, RendererChoice choice) {
    // Hints and the window's size are read here, before the making thread may touch the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (choice != RendererChoice::Auto) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL's software renderer otherwise shows its pixels through a GL renderer of its own, on a machine
    // without a GPU a second software rasteriser; X's shared memory hands them over directly.
    if (choice == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    windowPixels_ = {static_cast<float>(w), static_cast<float>(h)};
    uint32_t present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    making_ = std::async(std::launch::async, &SdlRenderDevice::Make, window, present, choice);
}

SdlRenderDevice::Made SdlRenderDevice::Make(SDL_Window* window, uint32_t present, RendererChoice choice) {
    Made made;
    SDL_Renderer*& renderer = made.renderer;
    if (choice != RendererChoice::Auto) {
        const char* wanted = choice == RendererChoice::OpenGL ? "opengl" : "software";
        for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == wanted)
                renderer = SDL_CreateRenderer(window, i, present);
        }
        if (!renderer)
            made.warnings.push_back(std::string("the ") + wanted +
                                    " renderer did not open, SDL chooses: " + SDL_GetError());
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | present);
    if (!renderer) {
        made.warnings.push_back(std::string("no accelerated renderer (") + SDL_GetError() +
                                "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) made.error = std::string("no renderer at all: ") + SDL_GetError();
    // A GL context is current on one thread at a time: let it go, so the drawing thread can take it up
    // (SDL's GL renderer makes its context current whenever it finds another one current).
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
    return made;
}

void SdlRenderDevice::WaitUntilMade() {
    if (!making_.valid()) return;
    Made made = making_.get();
    for (const std::string& warning : made.warnings)
        Debug::LogWarning(warning);
    renderer_ = made.renderer;
    if (!renderer_) {
        Debug::LogError(made.error);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    generation_ = g_nextGeneration++;
    g_liveGeneration = generation_;
}

SdlRenderDevice::~SdlRenderDevice() {
    WaitUntilMade();
    if (!renderer_) return;
    if (g_liveGeneration == generation_) g_liveGeneration = 0;
    SDL_DestroyRenderer(renderer_);  // frees every texture it made
}

Vec2 SdlRenderDevice::screenSize() const {
    if (making_.valid()) return windowPixels_;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::BeginFrame(Color clear) {
    frameClear_ = clear;
    frameBatches_ = 0;
    draws_ = 0;
}

void SdlRenderDevice::Clear(Color clear) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void* SdlRenderDevice::Upload(const Texture& texture) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
    if (!made) {
        Debug::LogError(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, texture.pixels().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return std::make_unique<Uploaded>(Uploaded{made, generation_, texture.pixelsVersion()})
        .release();  // owned by the Texture
}

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || (!renderer_ && !making_.valid())) return;
    // Plain colour is drawn through a white pixel: one shader for every draw, so the GL driver compiles one
    // fragment program for the first frame rather than one more for untextured triangles. Its texture
    // coordinates are set inside that pixel, since SDL refuses a textured call with one outside 0..1.
    bool plain = !texture || texture->width() <= 0 || texture->height() <= 0;
    if (plain) texture = white_.get();
    ++draws_;
    // Decoded now, while the first frame's renderer may still be being made; later ones at their upload.
    if (making_.valid()) texture->pixels();
    PixelBox box = PixelBox::Around(vertices);
    Batch* batch = JoinableBatch(texture, box);
    if (!batch) {
        if (frameBatches_ == frame_.size()) frame_.emplace_back();
        batch = &frame_[frameBatches_++];
        batch->texture = texture;
        batch->serial = texture->serial();
        batch->pixelsVersion = texture->pixelsVersion();
        batch->vertices.clear();
        batch->indices.clear();
        batch->box = box;
    } else {
        batch->box.Add(box);
    }
    int first = static_cast<int>(batch->vertices.size());
    for (const Vertex& v : vertices) {
        Vec2 uv = plain ? Vec2{0, 0} : v.uv;
        batch->vertices.push_back(
            {{v.position.x, v.position.y},
             {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
             {uv.x, uv.y}});
    }
    for (int index : indices.first(indices.size() / 3 * 3))
        batch->indices.push_back(first + index);
}

SdlRenderDevice::PixelBox SdlRenderDevice::PixelBox::Around(std::span<const Vertex> vertices) {
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const Vertex& v : vertices) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    // Far outside the window a draw is clipped anyway; clamped so the box stays in integers.
    auto pixel = [](float at) { return static_cast<int>(std::clamp(at, -1e6f, 1e6f)); };
    return {pixel(std::floor(left)) - 1, pixel(std::floor(top)) - 1, pixel(std::ceil(right)) + 1,
            pixel(std::ceil(bottom)) + 1};
}

bool SdlRenderDevice::PixelBox::Overlaps(const PixelBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

void SdlRenderDevice::PixelBox::Add(const PixelBox& other) {
    left = std::min(left, other.left), top = std::min(top, other.top);
    right = std::max(right, other.right), bottom = std::max(bottom, other.bottom);
}

SdlRenderDevice::Batch* SdlRenderDevice::JoinableBatch(const Texture* texture, const PixelBox& box) {
    for (size_t i = frameBatches_; i-- > 0;) {
        Batch& batch = frame_[i];
        // Joined only after an even count of triangles: SDL's software renderer looks at triangles in
        // pairs for rectangles it can copy, and a pair must not span two draws, so the picture stays the
        // same.
        if (batch.texture == texture) return batch.indices.size() % 6 == 0 ? &batch : nullptr;
        if (batch.box.Overlaps(box)) return nullptr;
    }
    return nullptr;
}

bool SdlRenderDevice::Batch::SamePicture(const Batch& other) const {
    auto sameVertex = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
               a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
    };
    return serial == other.serial && pixelsVersion == other.pixelsVersion && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(),
                      sameVertex);
}

bool SdlRenderDevice::SameAsShown() const {
    if (!shownValid_ || frameBatches_ != shown_.size()) return false;
    const Color &a = frameClear_, &b = shownClear_;
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    for (size_t i = 0; i < frameBatches_; ++i)
        if (!frame_[i].SamePicture(shown_[i])) return false;
    return true;
}

void SdlRenderDevice::Submit(const Batch& batch) {
    // The handle is the device's cache of the image, so filling it in on a const texture is fine.
    auto& target = const_cast<Texture&>(*batch.texture);
    auto* uploaded = static_cast<Uploaded*>(target.deviceHandle);
    if (uploaded && uploaded->generation != generation_) {
        target.releaseDeviceHandle(target.deviceHandle);
        target.deviceHandle = uploaded = nullptr;
    }
    if (!uploaded) {
        target.deviceHandle = uploaded = static_cast<Uploaded*>(Upload(target));
        target.releaseDeviceHandle = &ReleaseUploaded;
        if (uploaded) target.ReleasePixels();
    }
    if (uploaded && uploaded->pixelsVersion != target.pixelsVersion()) {
        // A video frame replaced the pixels: refill the same GPU texture.
        SDL_UpdateTexture(uploaded->texture, nullptr, target.pixels().data(), target.width() * 4);
        uploaded->pixelsVersion = target.pixelsVersion();
    }
    SDL_Texture* sdlTexture = uploaded ? uploaded->texture : nullptr;
    const std::vector<SDL_Vertex>* vertices = &batch.vertices;
    const std::vector<int>* indices = &batch.indices;
    if (software_) {
        guardVertices_ = batch.vertices;
        guardIndices_ = batch.indices;
        if (KeepMisreadRectanglesTriangles(guardVertices_, guardIndices_, target.width(), target.height())) {
            vertices = &guardVertices_;
            indices = &guardIndices_;
        }
    }
    int drawn =
        SDL_RenderGeometry(renderer_, sdlTexture, vertices->data(), static_cast<int>(vertices->size()),
                           indices->data(), static_cast<int>(indices->size()));
    // SDL drops the whole call on one bad vertex; say so once rather than every frame.
    if (drawn != 0 && !refusalLogged_) {
        Debug::LogError(std::string("triangles not drawn: ") + SDL_GetError());
        refusalLogged_ = true;
    }
}

std::optional<SDL_Rect> SdlRenderDevice::ChangedArea() const {
    if (!shownValid_ || frameBatches_ != shown_.size()) return std::nullopt;
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    auto cover = [&](const std::vector<SDL_Vertex>& vertices) {
        for (const SDL_Vertex& v : vertices) {
            left = std::min(left, v.position.x), right = std::max(right, v.position.x);
            top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
        }
    };
    for (size_t i = 0; i < frameBatches_; ++i) {
        if (frame_[i].serial != shown_[i].serial) return std::nullopt;  // another order of pictures
        if (frame_[i].SamePicture(shown_[i])) continue;
        cover(frame_[i].vertices);
        cover(shown_[i].vertices);
    }
    // A pixel of margin for filtering at the edges.
    int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    int x1 = std::min(canvasWidth_, static_cast<int>(std::ceil(right)) + 1);
    int y1 = std::min(canvasHeight_, static_cast<int>(std::ceil(bottom)) + 1);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Texture* SdlRenderDevice::Canvas() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (canvas_ && w == canvasWidth_ && h == canvasHeight_) return canvas_;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    canvasWidth_ = w, canvasHeight_ = h;
    shownValid_ = false;  // a new canvas holds nothing yet
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel, where nearest and linear filtering read the same texels; nearest costs a
        // software rasteriser less.
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    }
    return canvas_;
}

void SdlRenderDevice::EndFrame() {
    WaitUntilMade();
    if (!renderer_) return;
    lastDraws_ = draws_;
    SDL_Texture* canvas = Canvas();
    lastFrameChanged_ = !SameAsShown();
    lastPresentSeconds_ = 0;
    lastPixelsGathered_ = lastPixelsDrawn_ = 0;
    for (size_t i = 0; i < frameBatches_; ++i)
        lastPixelsGathered_ += TrianglePixels(frame_[i].vertices, frame_[i].indices, nullptr);
    if (!lastFrameChanged_) return;
    std::optional<SDL_Rect> area = canvas ? ChangedArea() : std::nullopt;
    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    if (canvas) SDL_SetRenderTarget(renderer_, canvas);
    if (area && area->w > 0 && area->h > 0) {
        // Only the changed rectangle is drawn again: its background first, then every draw, clipped.
        SDL_RenderSetClipRect(renderer_, &*area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Channel(frameClear_.r), Channel(frameClear_.g),
                               Channel(frameClear_.b), 255);
        SDL_RenderFillRect(renderer_, &*area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        Clear(frameClear_);
    }
    bool offScreen = area && (area->w == 0 || area->h == 0);  // only draws outside the window changed
    for (size_t i = 0; i < frameBatches_ && !offScreen; ++i) {
        Submit(frame_[i]);
        lastPixelsDrawn_ += TrianglePixels(frame_[i].vertices, frame_[i].indices, area ? &*area : nullptr);
    }
    if (canvas) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    lastPresentSeconds_ = double(after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) / 1e9;
    // What is on screen now; the old picture's batches keep their memory for the next frame.
    std::swap(frame_, shown_);
    shown_.resize(frameBatches_);
    shownClear_ = frameClear_;
    shownValid_ = true;
}

}  // namespace engine
