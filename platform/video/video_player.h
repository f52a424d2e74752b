#pragma once
// Plays the picture of a video file into a texture, muted: a worker thread decodes a few frames ahead and
// the main thread shows each for its time on the unscaled clock. A file that does not play is a warning
// line and the player stops; the texture keeps its last picture.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/app/hand_offs.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "platform/video/video_decoder.h"

namespace platform {

class VideoPlayer : public engine::Component {
  public:
    /// Frames decoded ahead of the one on screen.
    static constexpr size_t kAhead = 3;

    bool isLooping = true;
    /// The file to play; a new one takes effect at the next Play.
    std::string url;
    /// Frames are written here, scaled to its size.
    std::shared_ptr<engine::Texture> targetTexture;

    ~VideoPlayer() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Frames put into the texture since the last Play.
    int framesShown() const { return framesShown_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void Decode(std::string path, int width, int height);
    void Join();

    bool playing_ = false;
    int framesShown_ = 0;
    double clock_ = 0;
    double nextFrameAt_ = 0;

    std::mutex mutex_;
    std::condition_variable room_;
    std::deque<VideoFrame> frames_;
    std::string error_;
    bool ended_ = false;
    std::atomic<bool> stop_{false};
    /// Out while the decoder owes the frames ahead (headless frames wait for them).
    engine::HandOff owed_;
    std::thread worker_;
};

}  // namespace platform
