#pragma once
// An image in memory (RGBA8, rows top to bottom) that render devices draw from. Loaded from PNG by
// resource path ("Shops/Skins/3") or made from pixels (text, generated shapes). A PNG's size is read from
// its header at load and its pixels are decoded when first asked for, so an image nobody draws (a headless
// run) costs no decoding. A device uploads it to the GPU on first use and keeps its copy in `deviceHandle`;
// a picture from a file then lets its own pixels go.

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
    /// Reads a PNG's header and checks the size it declares; nullptr with an error line when the file is
    /// not a PNG or is too large. Pixels that then do not decode log an error on first use and read as
    /// transparent pixels of the declared size.
    static std::shared_ptr<Texture> LoadFromFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    /// Decoded on the first call for a texture loaded from a file.
    const std::vector<uint8_t>& pixels() const;
    /// Whether the pixels are in memory: always for pixels made in code, after the first pixels() for a file.
    bool decoded() const { return decoded_; }
    /// Frees the pixels of a picture loaded from a file once a device holds its own copy; a later pixels()
    /// decodes them again. Pixels made in code or replaced by SetPixels stay: nothing could bring them back.
    void ReleasePixels();
    /// Replaces every pixel (a video frame); false, and nothing changed, when the size differs.
    bool SetPixels(std::vector<uint8_t> rgba);
    /// Counts SetPixels calls, so a device knows when its copy is stale.
    uint64_t pixelsVersion() const { return pixelsVersion_; }
    /// Unique to this texture in the process: a new texture may come to lie where a freed one was.
    uint64_t serial() const { return serial_; }
    /// Pixels per world unit when drawn as a sprite at scale 1.
    float pixelsPerUnit = 100;

    /// The device's own copy; set and freed by the device that made it.
    void* deviceHandle = nullptr;
    void (*releaseDeviceHandle)(void*) = nullptr;

  private:
    void Decode() const;

    int width_ = 0, height_ = 0;
    std::filesystem::path source_;  // the PNG it was loaded from, decoded on first use
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = true;
    uint64_t pixelsVersion_ = 0;
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace engine
