// The video module: decodes the picture of an mp4 file frame by frame (libavformat, libavcodec) and scales
// each frame to a fixed RGBA size (libswscale). Only the mp4 demuxer and local files are allowed: a
// downloaded file is never read as a playlist that could reach other files or the network. Each stream is
// used from one thread at a time.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "platform/video/video_codec.h"

// Everything one open video needs, owned by this struct. The pointers start null and the libav
// free functions accept null, so Open can return early at any step and the destructor releases
// just what was made so far.
struct PwVideoStream {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // The size pictures are scaled to, not the size stored in the file.
    int width = 0, height = 0;
    // Stays at 1/30 unless the file gives an average rate between 1 and 120.
    double frameSeconds = 1.0 / 30.0;
    // Set once the end of the file is reached and the decoder was told to flush; Rewind clears it.
    bool drained = false;

    ~PwVideoStream() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

// Bounds target and source sides alike. At the limit a picture takes 4096 * 4096 * 4 = 67108864
// bytes, which still fits an int.
constexpr int kMaxSide = 4096;

// Appends libav's reason only for a negative code. A long text is cut to fit and still terminated,
// and a size of 0 leaves the buffer untouched.
void Fail(char* error, size_t size, const std::string& text, int code = 0) {
    std::string full = text;
    if (code < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, reason, sizeof reason);
        full += std::string(": ") + reason;
    }
    if (size > 0) std::snprintf(error, size, "%s", full.c_str());
}

bool SideInRange(int side) {
    return side > 0 && side <= kMaxSide;
}

PwVideoStream* Open(const char* path, int width, int height, char* error, size_t errorSize) {
    // Failures come back as our own error text; libav's own lines would only repeat them on stderr.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    if (!SideInRange(width) || !SideInRange(height)) {
        Fail(error, errorSize, "target size out of range");
        return nullptr;
    }
    auto s = std::make_unique<PwVideoStream>();
    s->width = width;
    s->height = height;
    AVDictionary* settings = nullptr;
    av_dict_set(&settings, "protocol_whitelist", "file", 0);
    // Naming the demuxer skips format probing. On failure libav frees the context and nulls the
    // pointer, so the destructor finds nothing to close.
    int code = avformat_open_input(&s->format, path, av_find_input_format("mp4"), &settings);
    // The call leaves the options it did not use in the dictionary, so it is freed before the
    // result is looked at, on success and failure alike.
    av_dict_free(&settings);
    if (code < 0) {
        Fail(error, errorSize, "cannot open as mp4", code);
        return nullptr;
    }
    if ((code = avformat_find_stream_info(s->format, nullptr)) < 0) {
        Fail(error, errorSize, "no stream information", code);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        Fail(error, errorSize, "no video stream");
        return nullptr;
    }
    AVStream* stream = s->format->streams[s->stream];
    AVCodecParameters* parameters = stream->codecpar;
    // Checked before a decoder is created for the file. Next checks again, because a decoded frame
    // can differ from what the container declares.
    if (!SideInRange(parameters->width) || !SideInRange(parameters->height)) {
        Fail(error, errorSize,
             "picture size " + std::to_string(parameters->width) + "x" + std::to_string(parameters->height) +
                 " out of range");
        return nullptr;
    }
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, parameters) < 0 ||
        avcodec_open2(s->codec, decoder, nullptr) < 0) {
        Fail(error, errorSize, "cannot start the decoder");
        return nullptr;
    }
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
        double rate = av_q2d(stream->avg_frame_rate);
        // For example 30000/1001 is about 29.97 and gives 0.0334 s a frame, while a rate of 1000
        // is ignored and the default stays.
        if (rate >= 1 && rate <= 120) s->frameSeconds = 1.0 / rate;
    }
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) {
        Fail(error, errorSize, "out of memory");
        return nullptr;
    }
    // Ownership passes to the caller, who gives the stream back through Close.
    return s.release();
}

double FrameSeconds(const PwVideoStream* s) {
    return s->frameSeconds;
}

// Prefers the container's own count, then the stream's duration, then the whole file's. A duration
// of 900000 in a time base of 1/90000 is 10 s, or 300 frames at 1/30 s, with 0.5 added to round to
// nearest. Returns 0 when nothing is known, and otherwise may still be an estimate.
int64_t ExpectedFrames(const PwVideoStream* s) {
    const AVStream* stream = s->format->streams[s->stream];
    if (stream->nb_frames > 0) return stream->nb_frames;
    double seconds = 0;
    if (stream->duration > 0)
        seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (s->format->duration > 0)
        seconds = static_cast<double>(s->format->duration) / AV_TIME_BASE;
    return seconds > 0 ? static_cast<int64_t>(seconds / s->frameSeconds + 0.5) : 0;
}

// Returns 1 with a picture written, 0 at the end and -1 with an error text. The caller's buffer
// must hold width * height * 4 bytes of the target size.
int Next(PwVideoStream* s, uint8_t* rgba, char* error, size_t errorSize) {
    // Asks the decoder for a frame first and feeds it a packet only when it has none. One packet
    // may yield no frame or several, so packets and frames do not pair up.
    for (;;) {
        int received = avcodec_receive_frame(s->codec, s->frame);
        if (received == 0) break;
        if (received == AVERROR_EOF) return 0;
        // EAGAIN only means that the decoder wants more input; any other code left here is a real
        // failure.
        if (received != AVERROR(EAGAIN)) {
            Fail(error, errorSize, "decoding failed", received);
            return -1;
        }
        if (s->drained) return 0;
        int read = av_read_frame(s->format, s->packet);
        if (read == AVERROR_EOF) {
            s->drained = true;
            avcodec_send_packet(s->codec, nullptr);  // flush the frames still inside
            continue;
        }
        if (read < 0) {
            Fail(error, errorSize, "reading failed", read);
            return -1;
        }
        // Packets of other streams, such as sound, are read and dropped.
        if (s->packet->stream_index == s->stream) {
            int sent = avcodec_send_packet(s->codec, s->packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(s->packet);
                Fail(error, errorSize, "decoding failed", sent);
                return -1;
            }
        }
        // Each packet read holds a reference to its data, which must be released before the next
        // read reuses the struct.
        av_packet_unref(s->packet);
    }
    AVFrame* frame = s->frame;
    if (!SideInRange(frame->width) || !SideInRange(frame->height)) {
        av_frame_unref(frame);
        Fail(error, errorSize, "frame size out of range");
        return -1;
    }
    // Reuses the scaler while size and pixel format stay the same, and otherwise frees it and
    // makes a new one. The result must therefore replace the old pointer, even when it is null.
    s->scaler = sws_getCachedContext(s->scaler, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), s->width, s->height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s->scaler) {
        av_frame_unref(frame);
        Fail(error, errorSize, "cannot convert the picture");
        return -1;
    }
    uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    // RGBA is a single plane with tightly packed rows: a width of 640 gives 2560 bytes a row.
    int strides[4] = {s->width * 4, 0, 0, 0};
    sws_scale(s->scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    av_frame_unref(frame);
    return 1;
}

// Seeks to the key frame at or before time 0, then drops what the decoder still holds. The flush
// also ends its end-of-stream state, without which it would refuse new packets after a finished
// pass. If the seek fails, the decoder and the drained flag stay as they were.
int Rewind(PwVideoStream* s) {
    if (av_seek_frame(s->format, s->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return 0;
    avcodec_flush_buffers(s->codec);
    s->drained = false;
    return 1;
}

void Close(PwVideoStream* s) {
    delete s;
}

constexpr PwVideoCodec kCodec{kPwVideoCodecVersion, Open, FrameSeconds, ExpectedFrames, Next, Rewind, Close};

}  // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by name. The table is a
// constant of the module, so the pointer holds while the module stays loaded and is not for the
// caller to free.
extern "C" __attribute__((visibility("default"))) const PwVideoCodec* pw_video_codec() {
    return &kCodec;
}
