#include "platform/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <mutex>

namespace platform {
namespace {

constexpr int kMaxSide = 4096;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int width = 0, height = 0;
    double frameSeconds = 1.0 / 30.0;
    bool drained = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int width, int height,
                                                 std::string& error) {
    // Failures come back as our own error text; libav's own lines would only repeat them on stderr.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    AVDictionary* settings = nullptr;
    av_dict_set(&settings, "protocol_whitelist", "file", 0);
    int code = avformat_open_input(&state->format, path.c_str(), av_find_input_format("mp4"), &settings);
    av_dict_free(&settings);
    if (code < 0) {
        error = "cannot open as mp4: " + AvError(code);
        return nullptr;
    }
    if ((code = avformat_find_stream_info(state->format, nullptr)) < 0) {
        error = "no stream information: " + AvError(code);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream < 0 || !decoder) {
        error = "no video stream";
        return nullptr;
    }
    AVStream* stream = state->format->streams[state->stream];
    AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide ||
        parameters->height > kMaxSide) {
        error = "picture size " + std::to_string(parameters->width) + "x" +
                std::to_string(parameters->height) + " out of range";
        return nullptr;
    }
    state->codec = avcodec_alloc_context3(decoder);
    if (!state->codec || avcodec_parameters_to_context(state->codec, parameters) < 0 ||
        (code = avcodec_open2(state->codec, decoder, nullptr)) < 0) {
        error = "cannot start the decoder";
        return nullptr;
    }
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
        double rate = av_q2d(stream->avg_frame_rate);
        if (rate >= 1 && rate <= 120) state->frameSeconds = 1.0 / rate;
    }
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    auto decoded = std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
    return decoded;
}

bool VideoDecoder::IsVideo(const std::string& path, std::string& error) {
    auto decoder = Open(path, 16, 16, error);
    VideoFrame frame;
    if (decoder && !decoder->Next(frame)) error = decoder->error().empty() ? "no picture" : decoder->error();
    return decoder && error.empty();
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Next(VideoFrame& out) {
    State& s = *state_;
    for (;;) {
        int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) break;
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) {
            error_ = "decoding failed: " + AvError(received);
            return false;
        }
        if (s.drained) return false;
        int read = av_read_frame(s.format, s.packet);
        if (read == AVERROR_EOF) {
            s.drained = true;
            avcodec_send_packet(s.codec, nullptr);  // flush the frames still inside
            continue;
        }
        if (read < 0) {
            error_ = "reading failed: " + AvError(read);
            return false;
        }
        if (s.packet->stream_index == s.stream) {
            int sent = avcodec_send_packet(s.codec, s.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(s.packet);
                error_ = "decoding failed: " + AvError(sent);
                return false;
            }
        }
        av_packet_unref(s.packet);
    }
    AVFrame* frame = s.frame;
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) {
        error_ = "frame size out of range";
        return false;
    }
    s.scaler =
        sws_getCachedContext(s.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                             s.width, s.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        error_ = "cannot convert the picture";
        return false;
    }
    out.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {s.width * 4, 0, 0, 0};
    sws_scale(s.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    out.seconds = s.frameSeconds;
    av_frame_unref(frame);
    return true;
}

bool VideoDecoder::Rewind() {
    State& s = *state_;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        error_ = "cannot rewind";
        return false;
    }
    avcodec_flush_buffers(s.codec);
    s.drained = false;
    return true;
}

}  // namespace platform
