#pragma once
// A board test whose simulated video networks are ready, for moves that ask for a rewarded video.

#include <memory>

#include "board_fixture.h"
#include "tests/support/videos.h"

namespace testsupport {

class VideoBoardTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        videos = std::make_unique<Videos>();
        Advance(Videos::kReadySeconds);
    }
    void TearDown() override {
        videos.reset();
        BoardTest::TearDown();
    }

    std::unique_ptr<Videos> videos;
};

}  // namespace testsupport
