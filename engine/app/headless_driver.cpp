/*
 * Puts a null device and a recording audio back end in place for the driver's lifetime and steps
 * the current Runtime by its fixed frame length. A Runtime must live before frames are stepped.
 */
#include "engine/app/headless_driver.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/app/hand_offs.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {

HeadlessDriver::HeadlessDriver(Vec2 screenSize) : device_(screenSize) {
    Application::SetHeadless(true);
    HandOffs::SetFramesWait(true);
    Camera::SetScreenSize(screenSize);
    device_.SetWatched(false);
    RenderSystem::Instance().SetDevice(&device_);
    auto audio = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move empties `audio`; the AudioSystem owns the back end
    // afterwards.
    audio_ = audio.get();
    AudioSystem::Instance().SetBackend(std::move(audio));
}

HeadlessDriver::~HeadlessDriver() {
    HandOffs::SetFramesWait(false);
    // A device or back end that someone else has set since stays in place.
    if (RenderSystem::Instance().device() == &device_) RenderSystem::Instance().SetDevice(nullptr);
    if (&AudioSystem::Instance().backend() == audio_) AudioSystem::Instance().SetBackend(nullptr);
}

void HeadlessDriver::Step(int count) {
    Runtime::Current().Frames(count, Runtime::kFrame);
}

void HeadlessDriver::Advance(float seconds) {
    Runtime::Current().Advance(seconds, Runtime::kFrame);
}

}  // namespace engine
