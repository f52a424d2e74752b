/*
 * Captures a running level as plain data and carries that data to and from JSON text. Of works out
 * the moves by comparing neighbouring undo records, ending with a fresh snapshot, then reads
 * slots, planks and movers from the live objects. Planks and movers are known by their place in
 * the level's lists, so gone ones still get an entry. ToJson and FromJson must agree on every key
 * and on the order of numbers in each array, so a field changed in one has to change in the other.
 */
#include "game/board_file.h"

#include <nlohmann/json.hpp>

#include "engine/physics/rigidbody2d.h"
#include "game/board_snapshot.h"
#include "game/level.h"
#include "game/move_object.h"
#include "game/node.h"
#include "game/screw.h"
#include "game/wood.h"

namespace pinwood {
namespace {

using nlohmann::json;

// Without a rigidbody only the position and rotation are read; velocity and spin stay at rest and
// `simulated` keeps its default of true.
BoardFile::Body BodyOf(const engine::GameObject& object, const engine::Rigidbody2D* body) {
    BoardFile::Body b;
    b.position = object.transform().position();
    b.rotation = object.transform().rotation();
    if (body) {
        b.velocity = body->velocity();
        b.spin = body->angularVelocity();
        b.simulated = body->simulated();
    }
    return b;
}

// The moves between two boards of the undo record: each screw now in another slot, then each taken off.
void StepsBetween(const LogStep& before, const LogStep& after, std::vector<BoardFile::Step>& steps) {
    // Screws are matched by index, so only those present in both records are compared. Example:
    // slots {2, 5} before, then screw 0 in slot 4 and screw 1 off the board, give the steps {0, 4}
    // and {1, -1}. An active screw whose nodeIndex is negative sits in no slot and adds no step.
    size_t n = std::min(before.Screws.size(), after.Screws.size());
    for (size_t s = 0; s < n; ++s) {
        const ScrewLog& a = after.Screws[s];
        if (a.isActive && a.nodeIndex >= 0 && a.nodeIndex != before.Screws[s].nodeIndex)
            steps.push_back({static_cast<int>(s), a.nodeIndex});
    }
    // Only the change from active to inactive counts, so a screw taken off earlier is not written
    // again for each later pair of records.
    for (size_t s = 0; s < n; ++s)
        if (before.Screws[s].isActive && !after.Screws[s].isActive)
            steps.push_back({static_cast<int>(s), -1});
}

// The JSON library turns a braced list into an object when each element is a pair starting with a
// string, and into an array otherwise. That is why the vectors come out as bare number arrays, in
// the x, y, z order BodyFrom reads by index.
json BodyJson(const BoardFile::Body& b) {
    return {{"position", {b.position.x, b.position.y, b.position.z}},
            {"rotation", b.rotation},
            {"velocity", {b.velocity.x, b.velocity.y}},
            {"spin", b.spin},
            {"simulated", b.simulated}};
}

// Throws a json::exception when a field is missing or has the wrong type, so it must be called
// inside FromJson's try block.
BoardFile::Body BodyFrom(const json& j) {
    BoardFile::Body b;
    const json& p = j.at("position");
    b.position = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
    b.rotation = j.at("rotation").get<float>();
    const json& v = j.at("velocity");
    b.velocity = {v.at(0).get<float>(), v.at(1).get<float>()};
    b.spin = j.at("spin").get<float>();
    b.simulated = j.at("simulated").get<bool>();
    return b;
}

}  // namespace

BoardFile BoardFile::Of(const Level& level, std::string levelName, std::string levelText) {
    BoardFile file;
    file.levelName = std::move(levelName);
    file.levelNumber = level.number;
    file.levelText = std::move(levelText);
    const std::vector<LogStep>& log = level.logSteps();
    // This one snapshot closes the last step and also fills `screwSlots`, so the moves and the end
    // position they are held against come from the same moment. Three records give three
    // comparisons: 0 to 1, 1 to 2, and 2 to now. An empty log gives no steps.
    LogStep now = BoardSnapshot::Take(level);
    // A record is taken before every change: record i to record i + 1, the last to the board now.
    for (size_t i = 0; i < log.size(); ++i)
        StepsBetween(log[i], i + 1 < log.size() ? log[i + 1] : now, file.steps);
    for (const ScrewLog& s : now.Screws)
        file.screwSlots.push_back(s.isActive ? s.nodeIndex : -1);
    // Every open slot: the undo record cannot tell an extra slot opened before the first move from one that
    // was never locked, and opening a slot that is open already changes nothing.
    for (size_t n = 0; n < level.Nodes.size(); ++n)
        if (const Node* node = level.Nodes[n].get(); node && !node->isLockAds)
            file.openSlots.push_back(static_cast<int>(n));
    // A plank that is gone is written as an unsimulated body at rest, so that entry i still means
    // plank i of the level.
    for (const auto& ref : level.Woods) {
        const Wood* w = ref.get();
        file.planks.push_back(w ? BodyOf(w->gameObject(), w->body.get()) : Body{{}, 0, {}, 0, false});
    }
    for (const auto& ref : level.Movers) {
        Mover m;
        if (const engine::GameObject* object = ref.get()) {
            m.body = BodyOf(*object, object->GetComponent<engine::Rigidbody2D>());
            // A mover without a MoveObject keeps the defaults: index 0, forward, not moving.
            if (const auto* walk = object->GetComponent<MoveObject>()) {
                m.index = walk->index;
                m.forward = walk->forward;
                m.moving = walk->isMove;
                m.target = walk->taget;
            }
        }
        file.movers.push_back(m);
    }
    return file;
}

std::string BoardFile::ToJson() const {
    // Started as arrays explicitly, because a default json value is null and an empty list would
    // then be written as null instead of [].
    json stepsJson = json::array(), planksJson = json::array(), moversJson = json::array();
    for (const Step& s : steps)
        stepsJson.push_back({{"screw", s.screw}, {"slot", s.slot}});
    for (const Body& b : planks)
        planksJson.push_back(BodyJson(b));
    for (const Mover& m : movers)
        moversJson.push_back({{"body", BodyJson(m.body)},
                              {"index", m.index},
                              {"forward", m.forward},
                              {"moving", m.moving},
                              {"target", {m.target.x, m.target.y}}});
    return json{{"level", levelName},     {"number", levelNumber}, {"text", levelText},
                {"openSlots", openSlots}, {"steps", stepsJson},    {"screwSlots", screwSlots},
                {"planks", planksJson},   {"movers", moversJson}}
        .dump();
}

std::optional<BoardFile> BoardFile::FromJson(const std::string& text, std::string& error) {
    // With the last argument false, bad syntax gives a discarded value instead of an exception.
    // Valid JSON that is not an object, such as a list, is turned away by the same test.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Reading a file another process wrote: a missing or mistyped field is one error, not a crash.
    try {
        // Filled locally and returned only once every field has been read, so a failure halfway
        // gives the caller nothing rather than a partly filled board.
        BoardFile file;
        file.levelName = j.at("level").get<std::string>();
        file.levelNumber = j.at("number").get<int>();
        file.levelText = j.at("text").get<std::string>();
        file.openSlots = j.at("openSlots").get<std::vector<int>>();
        for (const json& s : j.at("steps"))
            file.steps.push_back({s.at("screw").get<int>(), s.at("slot").get<int>()});
        file.screwSlots = j.at("screwSlots").get<std::vector<int>>();
        for (const json& b : j.at("planks"))
            file.planks.push_back(BodyFrom(b));
        for (const json& m : j.at("movers")) {
            const json& t = m.at("target");
            file.movers.push_back({BodyFrom(m.at("body")),
                                   m.at("index").get<int>(),
                                   m.at("forward").get<bool>(),
                                   m.at("moving").get<bool>(),
                                   {t.at(0).get<float>(), t.at(1).get<float>()}});
        }
        return file;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace pinwood
