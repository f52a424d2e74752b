#include "platform/video/video_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/resources/resources.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::VideoDecoder;
using platform::VideoFrame;

std::string Clip() {
    return (engine::Resources::root() / "CrossAds/promo_1.mp4").string();
}

TEST(VideoDecoder, DecodesEveryFrameAtTheTextureSizeAndRewinds) {
    std::string error;
    auto decoder = VideoDecoder::Open(Clip(), 64, 36, error);
    ASSERT_TRUE(decoder) << error;
    int frames = 0;
    VideoFrame frame;
    while (decoder->Next(frame)) {
        ++frames;
        EXPECT_EQ(frame.rgba.size(), 64u * 36u * 4u);
        EXPECT_NEAR(frame.seconds, 1.0 / 15.0, 1e-6);
    }
    EXPECT_EQ(frames, 30) << "two seconds at 15 frames a second";
    EXPECT_TRUE(decoder->error().empty());
    ASSERT_TRUE(decoder->Rewind());
    EXPECT_TRUE(decoder->Next(frame));
    EXPECT_EQ(frame.rgba[3], 255) << "opaque";
}

TEST(VideoDecoder, WhatIsNotAnMp4VideoIsRefusedWithAReason) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("text.mp4")) << "plain words";
    std::ofstream(dir.File("playlist.mp4")) << "#EXTM3U\n#EXTINF:1,\nfile:///etc/hostname\n";
    std::ofstream(dir.File("empty.mp4"));
    for (const std::string& path : {dir.File("text.mp4"), dir.File("playlist.mp4"), dir.File("empty.mp4"),
                                    dir.File("absent.mp4"), std::string("http://127.0.0.1:1/v.mp4")}) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::IsVideo(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    std::string error;
    EXPECT_TRUE(VideoDecoder::IsVideo(Clip(), error)) << error;
}

// A download cut short but cached under a matching length is not a good clip: every frame the container
// promises must decode, not only the first.
TEST(VideoDecoder, ATruncatedClipIsNotAVideo) {
    std::ifstream in(Clip(), std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 1000u);
    testsupport::TempDir dir;
    for (double share : {0.4, 0.7, 0.95}) {
        SCOPED_TRACE(share);
        std::string path = dir.File("cut.mp4");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * share));
        std::string error;
        EXPECT_FALSE(VideoDecoder::IsVideo(path, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
