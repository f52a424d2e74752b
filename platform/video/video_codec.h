#pragma once
// The table of plain C functions the video module (modules/video) hands the game. The module is opened on
// the first video (SharedModule), so that the binary starts without the codec libraries and the hundred
// libraries they pull in. C types only: the two sides meet across dlopen.

#include <stddef.h>
#include <stdint.h>

extern "C" {

/// One open video file, owned by the module.
struct PwVideoStream;

struct PwVideoCodec {
    /// kPwVideoCodecVersion of the module's build; a table of another version is not used.
    int version;
    /// Opens `path` for frames of `width` x `height` RGBA; null with a reason in `error` when it is not a
    /// video.
    PwVideoStream* (*open)(const char* path, int width, int height, char* error, size_t errorSize);
    /// How long each frame stays on screen.
    double (*frameSeconds)(const PwVideoStream* stream);
    /// How many frames the container says the video stream holds (its frame count, or its duration over the
    /// frame time); 0 when it says neither.
    int64_t (*expectedFrames)(const PwVideoStream* stream);
    /// Writes the next frame (width * height * 4 bytes) into `rgba`: 1 a frame, 0 the end of the stream,
    /// -1 an error with its reason in `error`.
    int (*next)(PwVideoStream* stream, uint8_t* rgba, char* error, size_t errorSize);
    /// Back to the first frame: 1 done, 0 not possible.
    int (*rewind)(PwVideoStream* stream);
    void (*close)(PwVideoStream* stream);
};

/// The module's one exported function.
const PwVideoCodec* pw_video_codec();
}

inline constexpr int kPwVideoCodecVersion = 2;
inline constexpr const char* kPwVideoCodecEntry = "pw_video_codec";
inline constexpr const char* kPwVideoCodecFile = "pinwood_video.so";
