/*
 * Hands decoded frames from a worker thread to the main thread. Play starts Decode, which fills
 * frames_ up to kAhead and then sleeps on room_; Update takes the frames that are due, uploads the
 * newest and wakes the worker. While the worker runs, mutex_ guards frames_, ended_ and error_;
 * Play resets them only after Join has ended the worker.
 */
#include "platform/video/video_player.h"

#include <utility>

#include "engine/app/frame_pacing.h"
#include "engine/app/hand_offs.h"
#include "engine/log/debug_log.h"
#include "engine/log/redacted_address.h"
#include "engine/time/time.h"

namespace platform {

// Destroying a std::thread that is still joinable terminates the program, so the worker is joined
// first.
VideoPlayer::~VideoPlayer() {
    Join();
}

void VideoPlayer::Play() {
    Stop();
    if (!targetTexture || targetTexture->width() <= 0 || url.empty()) {
        engine::Debug::LogWarning("VideoPlayer: nothing to play (no file or no target texture)");
        return;
    }
    playing_ = true;
    framesShown_ = 0;
    clock_ = nextFrameAt_ = 0;
    error_.clear();
    ended_ = false;
    stop_ = false;
    owed_ = engine::HandOffs::Begin("the video decoder of " + url);
    worker_ = std::thread(&VideoPlayer::Decode, this, url, targetTexture->width(), targetTexture->height());
}

void VideoPlayer::Stop() {
    playing_ = false;
    Join();
    frames_.clear();
}

void VideoPlayer::Join() {
    {
        // stop_ is atomic but still set under the lock: otherwise the worker could test its wait
        // condition, miss the notify and sleep on while Join waits for it.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
    if (worker_.joinable()) worker_.join();
    owed_ = {};
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Decode(std::string path, int width, int height) {
    std::string error;
    auto decoder = VideoDecoder::Open(path, width, height, error);
    int decoded = 0;
    while (decoder && !stop_) {
        VideoFrame frame;
        if (!decoder->Next(frame)) {
            error = decoder->error();
            // A loop needs at least one picture per pass, or a broken file would spin here.
            if (!error.empty() || !isLooping || decoded == 0 || !decoder->Rewind()) break;
            decoded = 0;
            continue;
        }
        ++decoded;
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stop_ || frames_.size() < kAhead; });
        frames_.push_back(std::move(frame));
        if (frames_.size() == kAhead) owed_.Done();
    }
    std::lock_guard lock(mutex_);
    if (error.empty() && decoder && decoded == 0 && !stop_) error = "no picture in the file";
    error_ = error;
    ended_ = true;
    owed_.Done();
}

void VideoPlayer::Update() {
    if (!playing_) return;
    engine::FramePacing::KeepFullRate();
    clock_ += engine::Time::unscaledDeltaTime();
    std::unique_lock lock(mutex_);
    bool shown = false;
    VideoFrame frame;
    // Late frames are skipped, so a slow frame of the game never makes the video lag behind.
    while (!frames_.empty() && clock_ >= nextFrameAt_) {
        frame = std::move(frames_.front());
        frames_.pop_front();
        // Normally one frame time on; after a stall the schedule jumps to one frame behind the
        // clock. With 0.25 s frames, nextFrameAt_ at 0.5 and clock_ at 2.0, it goes 1.75, 2.0,
        // 2.25: three frames are taken instead of the whole backlog.
        nextFrameAt_ = std::max(nextFrameAt_ + frame.seconds, clock_ - frame.seconds);
        shown = true;
    }
    // Room made: the decoder owes the frames ahead again.
    if (shown && !ended_ && !owed_.out()) owed_ = engine::HandOffs::Begin("the video decoder of " + url);
    bool finished = ended_ && frames_.empty();
    std::string error = finished ? error_ : std::string();
    // Join below takes mutex_ itself, and the upload need not hold up the worker.
    lock.unlock();
    room_.notify_one();
    if (shown && targetTexture->SetPixels(std::move(frame.rgba))) ++framesShown_;
    if (!finished) return;
    playing_ = false;
    Join();
    if (!error.empty())
        engine::Debug::LogWarning("VideoPlayer: " + engine::RedactAddresses(url) +
                                  " does not play: " + error);
}

}  // namespace platform
