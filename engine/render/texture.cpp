#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/log/debug_log.h"

namespace engine {

namespace {

// The size from a PNG's signature and IHDR chunk, the first 24 bytes of every PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (std::memcmp(header, kSignature, sizeof kSignature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto big = [&](int at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    uint32_t width = big(16), height = big(20);
    // The format's own limit is 2^31 - 1; what a game draws is far smaller.
    constexpr uint32_t kLargest = 16384;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFromFile(const std::filesystem::path& file) {
    auto size = PngSize(file);
    if (!size) {
        Debug::LogError("image unreadable: " + file.string() + " (not a PNG of a drawable size)");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width_ = size->first;
    texture->height_ = size->second;
    texture->source_ = file;
    texture->decoded_ = false;
    return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) Decode();
    return pixels_;
}

void Texture::Decode() const {
    decoded_ = true;
    const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
    SDL_Surface* loaded = IMG_Load(source_.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;  // R,G,B,A
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba || rgba->w != width_ || rgba->h != height_) {
        Debug::LogError("image did not decode: " + source_.string() + " (" +
                        (rgba ? "size differs from its header" : IMG_GetError()) + "), drawn transparent");
        if (rgba) SDL_FreeSurface(rgba);
        pixels_.assign(bytes, 0);
        return;
    }
    pixels_.resize(bytes);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return texture;
}

Texture::~Texture() {
    if (deviceHandle && releaseDeviceHandle) releaseDeviceHandle(deviceHandle);
}

}  // namespace engine
