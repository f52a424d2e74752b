#pragma once
// An image in memory (RGBA8, rows top to bottom) that render devices draw from. Loaded from PNG by
// resource path ("Shops/Skins/3") or made from pixels (text, generated shapes). A device uploads it to the
// GPU on first use and keeps its copy in `deviceHandle`.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
  public:
    static constexpr std::array<std::string_view, 1> kExtensions{".png"};
    /// The largest side a picture file may declare (four times the largest the game ships).
    static constexpr uint32_t kMaxSide = 4096;
    /// Decodes a PNG (SDL2_image) after checking the size its header declares; nullptr with an error line
    /// when the file is not a PNG or is too large.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Replaces every pixel (a video frame); false, and nothing changed, when the size differs.
    bool SetPixels(std::vector<uint8_t> rgba);
    /// Counts SetPixels calls, so a device knows when its copy is stale.
    uint64_t pixelsVersion() const { return pixelsVersion_; }
    /// Pixels per world unit when drawn as a sprite at scale 1.
    float pixelsPerUnit = 100;

    /// The device's own copy; set and freed by the device that made it.
    void* deviceHandle = nullptr;
    void (*releaseDeviceHandle)(void*) = nullptr;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t pixelsVersion_ = 0;
};

}  // namespace engine
