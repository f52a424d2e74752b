/*
 * Plays a script against the running game, where time moves only through the fixed-length frames
 * that commands ask for. Taps and named keys are queued as input ahead of a frame, while editor
 * commands call the open editor and its edits directly. The first line that cannot be parsed or
 * carried out is written to the trace and the log and ends the run with status 2. Game objects are
 * looked up again for each command, since an earlier line may have changed the screen or the
 * level.
 */
#include "script_runner.h"

#include <algorithm>
#include <cctype>
#include <variant>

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
#include "ui/editor_screen.h"
#include "ui/keyboard_shortcuts.h"
#include "ui/ui_controller.h"

namespace pinwood {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

// The override is keyed by the network's own kName, while the trace keeps the script's word for
// it, or "all" when none was given. main calls this before the scene is built, the `ads` command
// during a run.
void SetAdBehaviour(const platform::AdBehaviour& behaviour, const std::string& network) {
    std::string name = network == "mediation"  ? platform::SimulatedMediationNetwork::kName
                       : network == "fallback" ? platform::SimulatedFallbackNetwork::kName
                                               : "";
    platform::AdBehaviour::SetOverride(behaviour, name);
    Trace::Emit("ad", {{"step", "behaviour"},
                       {"behaviour", behaviour.ToString()},
                       {"network", network.empty() ? "all" : network}});
}

// Shared by the script's `ads show` and the tester's V key. The "paid" line is emitted from the
// callback, so it appears only once the bridge grants the reward, not when the video is asked for.
void RequestTestVideo() {
    if (Bridge* bridge = Bridge::Instance())
        bridge->ShowRewardedAd([] { Trace::Emit("ad", {{"step", "paid"}}); });
}

// Returns 0 when the script ends or quits and 2 at the first bad line; main passes this on as the
// exit status. Blank and comment lines are counted too, so the reported numbers match the file.
int ScriptRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        ++number;
        auto parsed = ScriptParser::Parse(line);
        bool ok = std::holds_alternative<ScriptCommand>(parsed)
                      ? Execute(std::get<ScriptCommand>(parsed), number)
                      : Fail(number, std::get<std::string>(parsed));
        // The reason has been logged by now; this line adds the script's name. What earlier lines
        // did to the game stays done.
        if (!ok) {
            engine::Debug::LogError(name + ":" + std::to_string(number) + ": script stopped");
            return 2;
        }
    }
    return 0;
}

// The result is false in every case, so callers can report and leave in one `return Fail(...)`.
bool ScriptRunner::Fail(int lineNumber, const std::string& what) {
    Trace::Emit("error", {{"line", lineNumber}, {"text", what}});
    engine::Debug::LogError("script line " + std::to_string(lineNumber) + ": " + what);
    return false;
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !quit_; ++i)
        engine::Runtime::Current().Frame(kFrame);
}

// Takes screen coordinates; callers with a world position convert it through the camera first.
// Press and release are both queued before the single frame runs.
void ScriptRunner::Tap(float x, float y) {
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Down, {x, y}});
    engine::Input::QueueEvent({engine::PointerEvent::Kind::Up, {x, y}});
    Frames(1);
}

// The workshop's editor driven through its own edits, as the pointer would make them; a refusal stops the
// script with the editor's reason.
bool ScriptRunner::Editor(const ScriptCommand& c, int lineNumber) {
    UIController* ui = UIController::Instance();
    // An existing editor is not enough: it must also be the screen now showing, or the command is
    // refused.
    EditorScreen* editor = ui && ui->uiState == UIState::Editor ? ui->editor.get() : nullptr;
    BoardEdits* edits = editor ? editor->edits() : nullptr;
    if (!edits) return Fail(lineNumber, "editor: the editor is not open");
    std::string why;
    bool done = true;
    engine::Vec2 at{c.x, c.y};
    if (c.text == "place") {
        const auto& palette = EditorScreen::Palette();
        // Only the palette's names are lowered, not the script's word, so scripts must write kinds
        // in lower case: an entry "Plank" matches `plank` but not `Plank`. The lambda takes an
        // unsigned char because tolower is undefined for negative values.
        auto entry = std::find_if(palette.begin(), palette.end(), [&](const EditorScreen::PaletteEntry& e) {
            std::string name = e.name;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            return name == c.value;
        });
        if (entry == palette.end())
            return Fail(lineNumber, "editor: no piece " + c.value + " on the palette");
        // The iterator's distance from the start is the palette index that PlaceAt expects.
        done = editor->PlaceAt(static_cast<int>(entry - palette.begin()), at);
        why = editor->said();
    } else if (c.text == "select") {
        done = edits->SelectAt(at).has_value();
        // Set before the outcome is known; it is read only when `done` is false.
        why = "nothing at " + std::to_string(c.x) + ", " + std::to_string(c.y);
    } else if (c.text == "move") {
        done = edits->Move(at, why);
    } else if (c.text == "rotate") {
        done = edits->Rotate(c.x, why);
    } else if (c.text == "delete") {
        done = edits->Delete(why);
    } else if (c.text == "name") {
        edits->SetName(c.value);
    } else if (c.text == "author") {
        edits->SetAuthor(c.value);
    } else if (c.text == "verdict") {
        // The checker runs in a child process: frames go on until it has answered (its own limit is 10 s).
        Frames(1);
        // Gives up after 900 frames, 15 seconds of game time, so a checker that does not answer
        // cannot hold the script for ever. The verdict is then traced as it stands.
        for (int frame = 0; editor->checking() && frame < 60 * 15 && !quit_; ++frame)
            Frames(1);
        Trace::Emit("verdict", {{"text", editor->verdict()}});
    }
    // Failures from the branches above meet here, after each has left its reason in `why`. A
    // successful edit is followed by one frame before the next line is read.
    if (!done) return Fail(lineNumber, "editor " + c.text + ": " + why);
    Frames(1);
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c, int lineNumber) {
    using Kind = ScriptCommand::Kind;
    // May be null; only the commands that turn a world position into a screen point test it.
    engine::Camera* camera = engine::Camera::main();
    switch (c.kind) {
        case Kind::None:
            break;
        case Kind::Frames:
            Frames(c.count);
            break;
        case Kind::TapScrew:
        case Kind::TapSlot: {
            bool screw = c.kind == Kind::TapScrew;
            std::string command = screw ? "tap-screw" : "tap-slot";
            GameController* game = GameController::Instance();
            Level* l = game ? game->currentLevel.get() : nullptr;
            if (!l || !camera) return Fail(lineNumber, command + ": no level is loaded");
            size_t count = screw ? l->Screws.size() : l->Nodes.size();
            // The sign is tested first, and the count is cast to int so that the comparison stays
            // signed. With 5 screws, 0 to 4 pass.
            if (c.count < 0 || c.count >= static_cast<int>(count))
                return Fail(lineNumber,
                            command + ": no " + (screw ? "screw " : "slot ") + std::to_string(c.count));
            // Screws and nodes are different types, so both sides are cast to their common base to
            // give the conditional one type.
            engine::Component* target = screw ? static_cast<engine::Component*>(l->Screws[c.count].get())
                                              : static_cast<engine::Component*>(l->Nodes[c.count].get());
            // An index within range may still refer to an entry that no longer holds an object.
            if (!target) return Fail(lineNumber, command + ": " + std::to_string(c.count) + " is gone");
            // The index becomes a pointer tap at the place where the object is now, so the game
            // handles it as it would a player's.
            engine::Vec2 at = camera->WorldToScreenPoint(target->transform().position().xy());
            Tap(at.x, at.y);
            break;
        }
        case Kind::TapWorld: {
            if (!camera) return Fail(lineNumber, "tap-world: no camera");
            engine::Vec2 at = camera->WorldToScreenPoint({c.x, c.y});
            Tap(at.x, at.y);
            break;
        }
        case Kind::TapScreen:
            Tap(c.x, c.y);
            break;
        case Kind::Screen:
            // Runs no frame of its own; the next command that runs one is the first to do so at
            // the new size.
            engine::Camera::SetScreenSize({c.x, c.y});
            break;
        case Kind::Click: {
            // A real tap at the centre of the object's rectangle: whatever lies on top there takes it. Only
            // objects drawn by a canvas have a rectangle on the screen.
            engine::GameObject* object = engine::GameObject::Find(c.text);
            auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
            // The lookup above already guards against a missing object, so this test can follow it
            // and give that case its own message.
            if (!object) return Fail(lineNumber, "click: no active UI object named " + c.text);
            if (!rect || !rect->canvas()) return Fail(lineNumber, "click: " + c.text + " is not a UI object");
            engine::Vec2 at = rect->ScreenBounds().center();
            Tap(at.x, at.y);
            break;
        }
        case Kind::Editor:
            return Editor(c, lineNumber);
        case Kind::Back:
            // The window's Escape key: the topmost popup closes, or the screen goes back one step.
            if (UIController* ui = UIController::Instance()) ui->OnBack();
            Frames(1);
            break;
        // The parser lets through only the named keys and single characters, so the first
        // character exists when no named key matches.
        case Kind::Key:
            // The window's keys: the page keys, the focus ring's keys, or a shortcut letter.
            if (auto key = ScriptParser::KeyNamed(c.text))
                engine::Input::QueueKey(*key);
            else
                KeyboardShortcuts::Press(c.text[0]);
            Frames(1);
            break;
        case Kind::Ads: {
            if (c.text == "show") {
                // What a video-paid benefit does: ask through the bridge; the reward shows as an `ad` line.
                RequestTestVideo();
                // Only asks for the video and runs no frame, so a script needs a `wait` or
                // `frames` after it for game time to pass.
                break;
            }
            auto behaviour = platform::AdBehaviour::Parse(c.text);
            // The parser does not check the behaviour word, so a wrong one is reported here with
            // the parser's own usage text.
            if (!behaviour) return Fail(lineNumber, ScriptParser::kAdsUsage);
            SetAdBehaviour(*behaviour, c.network);
            break;
        }
        case Kind::Quit:
            // Only raises the flag; Run tests it before reading another line and then returns 0.
            quit_ = true;
            break;
    }
    return true;
}

}  // namespace pinwood
