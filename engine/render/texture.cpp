/*
 * Gives textures their pixels as late as possible: loading a file only reads its PNG header, and
 * the first pixels() call runs Decode, which fills an RGBA8 buffer through SDL_image. The decoded_
 * flag drives this. ReleasePixels clears it so that a file's picture can be decoded again, while
 * SetPixels sets it and raises pixelsVersion_, after which the picture no longer matches its file
 * and is kept.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <atomic>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/log/debug_log.h"
#include "engine/render/image_library.h"

namespace engine {

namespace {

// Width and height from a PNG's header, read before anything is decoded; false when it is not a PNG.
bool PngSize(const std::filesystem::path& file, uint32_t& width, uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 spelling IHDR, then
    // width at 16 and height at 20. A shorter file fails the read.
    unsigned char header[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return false;
    // Big-endian, so the bytes 00 00 01 00 give 256. Each byte is widened before shifting, since
    // 0x80 or more shifted by 24 would not fit a signed int.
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
    // Bounds the buffer Decode makes later: 4096 x 4096 pixels take 67,108,864 bytes.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        Debug::LogError("image refused: " + file.string() + " declares " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels, more than " + std::to_string(kMaxSide) +
                        " a side");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width_ = static_cast<int>(width);
    texture->height_ = static_cast<int>(height);
    texture->source_ = file;
    texture->decoded_ = false;
    return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) Decode();
    return pixels_;
}

void Texture::Decode() const {
    // Set before the work, so a file that fails is tried and logged once, not on each pixels()
    // call, until ReleasePixels clears it.
    decoded_ = true;
    const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
    const ImageLibrary* images = Images();
    SDL_Surface* loaded = images ? images->Load(source_.c_str()) : nullptr;
    // A PNG with an alpha channel loads as R,G,B,A bytes already and is copied as it is; others convert.
    SDL_Surface* rgba = !loaded || loaded->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba || rgba->w != width_ || rgba->h != height_) {
        Debug::LogError("image did not decode: " + source_.string() + " (" +
                        (rgba ? "size differs from its header" : IMG_GetError()) + "), drawn transparent");
        pixels_.assign(bytes, 0);
    } else {
        pixels_.resize(bytes);
        // Row by row, because a surface's pitch may exceed width * 4 while the buffer has no
        // padding.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(pixels_.data() + static_cast<size_t>(y) * rgba->w * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        }
    }
    // Without a conversion both pointers name one surface, which must be freed once.
    if (rgba && rgba != loaded) SDL_FreeSurface(rgba);
    if (loaded) SDL_FreeSurface(loaded);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return texture;
}

void Texture::ReleasePixels() {
    if (source_.empty() || pixelsVersion_ != 0) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    decoded_ = false;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    pixels_ = std::move(rgba);
    decoded_ = true;
    ++pixelsVersion_;
    return true;
}

uint64_t Texture::NextSerial() {
    // Starts at 1, so no texture shares the 0 a Batch's serial begins with; atomic, so textures
    // made on different threads get different numbers.
    static std::atomic<uint64_t> next{1};
    return next++;
}

Texture::~Texture() {
    if (deviceHandle && releaseDeviceHandle) releaseDeviceHandle(deviceHandle);
}

}  // namespace engine
