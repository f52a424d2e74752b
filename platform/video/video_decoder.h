#pragma once
// Decodes the picture of an mp4 file frame by frame, each frame scaled to a fixed RGBA size, through the
// video module (modules/video, opened on the first video; only the mp4 demuxer and local files). Without a
// usable module nothing opens, and the error says why. Used from one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct VideoFrame {
    std::vector<uint8_t> rgba;
    /// How long the frame stays on screen.
    double seconds = 1.0 / 30.0;
};

class VideoDecoder {
  public:
    /// Opens `path` for frames of `width` x `height`; nullptr with `error` set when it is not a video.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, int width, int height,
                                              std::string& error);
    /// Whether `path` is a whole video: it opens, and every frame its container promises decodes (a truncated
    /// download stops short); `error` says why not. Decodes the whole stream, so call it off the main thread.
    static bool IsVideo(const std::string& path, std::string& error);
    ~VideoDecoder();

    /// The next frame; false at the end of the stream or on a decoding error (then `error()` is set).
    bool Next(VideoFrame& frame);
    /// Back to the first frame, for looping.
    bool Rewind();
    const std::string& error() const { return error_; }

  private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    std::string error_;
};

}  // namespace platform
