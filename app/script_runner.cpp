#include "script_runner.h"

#include <cmath>
#include <sstream>

#include "core/trace.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/log/debug_log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/node.h"
#include "game/screw.h"
#include "platform/ads/ad_behaviour.h"
#include "platform/ads/simulated_fallback_network.h"
#include "platform/ads/simulated_mediation_network.h"
#include "services/bridge.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

void SetAdBehaviour(const platform::AdBehaviour& behaviour, const std::string& network) {
    std::string name = network == "mediation"  ? platform::SimulatedMediationNetwork::kName
                       : network == "fallback" ? platform::SimulatedFallbackNetwork::kName
                                               : "";
    platform::AdBehaviour::SetOverride(behaviour, name);
    Trace::Emit("ad", {{"step", "behaviour"},
                       {"behaviour", behaviour.ToString()},
                       {"network", network.empty() ? "all" : network}});
}

void RequestTestVideo() {
    if (Bridge* bridge = Bridge::Instance())
        bridge->ShowRewardedAd([] { Trace::Emit("ad", {{"step", "paid"}}); });
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!Execute(line, number)) {
            engine::Debug::LogError(name + ":" + std::to_string(number) + ": script stopped");
            return 2;
        }
    }
    return 0;
}

bool ScriptRunner::Fail(int lineNumber, const std::string& what) {
    Trace::Emit("error", {{"line", lineNumber}, {"text", what}});
    engine::Debug::LogError("script line " + std::to_string(lineNumber) + ": " + what);
    return false;
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !quit_; ++i)
        engine::Runtime::Current().Frame(kFrame);
}

void ScriptRunner::Tap(float x, float y) {
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, {x, y}});
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, {x, y}});
    Frames(1);
}

bool ScriptRunner::Execute(const std::string& line, int lineNumber) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    auto args = [&](auto&... values) {
        ((in >> values), ...);
        std::string rest;
        return !in.fail() && !(in >> rest);
    };
    auto level = [] {
        GameController* c = GameController::Instance();
        return c ? c->currentLevel.get() : nullptr;
    };
    engine::Camera* camera = engine::Camera::main();

    if (command == "wait") {
        float seconds = 0;
        if (!args(seconds) || !(seconds >= 0)) return Fail(lineNumber, "wait needs seconds >= 0");
        Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4)));
    } else if (command == "frames") {
        int count = 0;
        if (!args(count) || count < 0) return Fail(lineNumber, "frames needs a count >= 0");
        Frames(count);
    } else if (command == "tap-screw" || command == "tap-slot") {
        int index = 0;
        if (!args(index)) return Fail(lineNumber, command + " needs an index");
        Level* l = level();
        if (!l || !camera) return Fail(lineNumber, command + ": no level is loaded");
        bool screw = command == "tap-screw";
        size_t count = screw ? l->Screws.size() : l->Nodes.size();
        if (index < 0 || index >= static_cast<int>(count))
            return Fail(lineNumber, command + ": no " + (screw ? "screw " : "slot ") + std::to_string(index));
        engine::Component* target = screw ? static_cast<engine::Component*>(l->Screws[index].get())
                                          : static_cast<engine::Component*>(l->Nodes[index].get());
        if (!target) return Fail(lineNumber, command + ": " + std::to_string(index) + " is gone");
        engine::Vec2 at = camera->WorldToScreenPoint(target->transform().position().xy());
        Tap(at.x, at.y);
    } else if (command == "tap-world") {
        float x = 0, y = 0;
        if (!args(x, y)) return Fail(lineNumber, "tap-world needs X Y");
        if (!camera) return Fail(lineNumber, "tap-world: no camera");
        engine::Vec2 at = camera->WorldToScreenPoint({x, y});
        Tap(at.x, at.y);
    } else if (command == "tap-screen") {
        float x = 0, y = 0;
        if (!args(x, y)) return Fail(lineNumber, "tap-screen needs X Y");
        Tap(x, y);
    } else if (command == "screen") {
        float w = 0, h = 0;
        if (!args(w, h) || w < 1 || h < 1) return Fail(lineNumber, "screen needs W H in pixels");
        engine::Camera::SetScreenSize({w, h});
    } else if (command == "click") {
        std::string name;
        if (!args(name)) return Fail(lineNumber, "click needs a name");
        // A real tap at the centre of the object's rectangle: whatever lies on top there takes it.
        engine::GameObject* object = engine::GameObject::Find(name);
        if (!object) return Fail(lineNumber, "click: no active UI object named " + name);
        engine::Vec2 at = engine::RectTransform::Of(*object).ScreenBounds().center();
        Tap(at.x, at.y);
    } else if (command == "back") {
        if (!args()) return Fail(lineNumber, "back takes nothing");
        // The window's Escape key: the topmost popup closes, or the screen goes back one step.
        if (UIController* ui = UIController::Instance()) ui->OnBack();
        Frames(1);
    } else if (command == "ads") {
        std::string behaviour, network;
        in >> behaviour >> network;
        if (behaviour == "show" && network.empty()) {
            // What a video-paid benefit does: ask through the bridge; the reward shows as an `ad` line.
            RequestTestVideo();
            return true;
        }
        auto parsed = platform::AdBehaviour::Parse(behaviour);
        std::string rest;
        if (!parsed || (in >> rest))
            return Fail(lineNumber, "ads needs show, or fill, skip, nofill, fail:N or late");
        if (!network.empty() && network != "mediation" && network != "fallback")
            return Fail(lineNumber, "ads: the network is mediation or fallback");
        SetAdBehaviour(*parsed, network);
    } else if (command == "quit") {
        if (!args()) return Fail(lineNumber, "quit takes nothing");
        quit_ = true;
    } else {
        return Fail(lineNumber, "unknown command " + command);
    }
    return true;
}

}  // namespace pinwood
