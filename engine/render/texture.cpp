#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/log/debug_log.h"

namespace engine {

namespace {

// Width and height from a PNG's header, read before anything is decoded; false when it is not a PNG.
bool PngSize(const std::filesystem::path& file, uint32_t& width, uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    auto big = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               uint32_t{header[at + 3]};
    };
    width = big(16);
    height = big(20);
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file) {
    uint32_t width = 0, height = 0;
    if (!PngSize(file, width, height)) {
        Debug::LogError("image unreadable: " + file.string() + " (not a PNG)");
        return nullptr;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        Debug::LogError("image refused: " + file.string() + " declares " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels, more than " + std::to_string(kMaxSide) +
                        " a side");
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Debug::LogError("image unreadable: " + file.string() + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError("image conversion failed: " + file.string());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    auto texture = FromPixels(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return texture;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = std::move(rgba);
    ++pixelsVersion_;
    return true;
}

Texture::~Texture() {
    if (deviceHandle && releaseDeviceHandle) releaseDeviceHandle(deviceHandle);
}

}  // namespace engine
