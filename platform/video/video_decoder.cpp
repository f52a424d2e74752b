/*
 * Puts a C++ face on the table of C functions that the video module exports. Open fetches the
 * table through the shared g_module, opens a stream for one fixed frame size and keeps both in
 * State; Next and Rewind then work on that stream until State's destructor closes it. IsVideo runs
 * the same path over a whole file.
 */
#include "platform/video/video_decoder.h"

#include "platform/modules/lazy_module.h"
#include "platform/video/video_codec.h"

namespace platform {
namespace {

LazyModule<PwVideoCodec> g_module(kPwVideoCodecFile, kPwVideoCodecEntry, kPwVideoCodecVersion);

}  // namespace

struct VideoDecoder::State {
    const PwVideoCodec* codec = nullptr;
    PwVideoStream* stream = nullptr;
    int width = 0, height = 0;

    ~State() {
        // A failed Open destroys State with stream still null, so close is called only for a
        // stream that did open.
        if (stream) codec->close(stream);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int width, int height,
                                                 std::string& error) {
    auto state = std::make_unique<State>();
    state->codec = g_module.Get(error);
    if (!state->codec) return nullptr;
    char reason[256] = {};
    state->stream = state->codec->open(path.c_str(), width, height, reason, sizeof reason);
    if (!state->stream) {
        error = reason[0] ? reason : "cannot open";
        return nullptr;
    }
    state->width = width;
    state->height = height;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

bool VideoDecoder::IsVideo(const std::string& path, std::string& error) {
    // The pixels are thrown away here, so 16 x 16 keeps each frame down to 1024 bytes.
    auto decoder = Open(path, 16, 16, error);
    if (!decoder) return false;
    int64_t expected = decoder->state_->codec->expectedFrames(decoder->state_->stream);
    int64_t decoded = 0;
    VideoFrame frame;
    while (decoder->Next(frame))
        ++decoded;
    // A container that gives no count yields 0, which a single decoded frame satisfies; 60 frames
    // out of 90 fail.
    if (!decoder->error().empty())
        error = decoder->error();
    else if (decoded == 0)
        error = "no picture";
    else if (decoded < expected)
        error = "only " + std::to_string(decoded) + " of " + std::to_string(expected) + " frames decode";
    return error.empty();
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Next(VideoFrame& out) {
    State& s = *state_;
    // The cast makes the product size_t before it could overflow int; 640 x 360 needs 921600
    // bytes.
    out.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
    char reason[256] = {};
    int got = s.codec->next(s.stream, out.rgba.data(), reason, sizeof reason);
    if (got < 0) error_ = reason[0] ? reason : "decoding failed";
    out.seconds = s.codec->frameSeconds(s.stream);
    return got > 0;
}

bool VideoDecoder::Rewind() {
    State& s = *state_;
    if (s.codec->rewind(s.stream)) return true;
    error_ = "cannot rewind";
    return false;
}

}  // namespace platform
