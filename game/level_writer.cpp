/*
 * Turns a LevelData into JSON by overwriting keys of a base object. Each kind of piece goes
 * through List with a small lambda, and the lambdas build on Point, Points and XY, so coordinates
 * are rounded in one place. Top-level keys that Write does not touch survive from the base. A list
 * it does write replaces the old one whole, so extra fields inside an old slot or plank entry are
 * not carried over.
 */
#include "game/level_writer.h"

#include <cmath>

#include "game/plank_palette.h"

namespace pinwood {

namespace {

using engine::Vec2;
using nlohmann::json;

// Thousandths of a board unit are finer than a pixel; the file stays short and stable.
double Round(float v) {
    // Widening to double first keeps float noise out of the file: 0.14f is about 0.140000001 as a
    // double, becomes 140 after scaling and rounding, and is written as 0.14.
    return std::round(static_cast<double>(v) * 1000) / 1000;
}

json Point(Vec2 p) {
    return json::array({Round(p.x), Round(p.y)});
}

json Points(const std::vector<Vec2>& points) {
    // Starting from an explicit array makes an empty list come out as [], where a default json
    // value would be null.
    json list = json::array();
    for (Vec2 p : points)
        list.push_back(Point(p));
    return list;
}

void XY(json& object, Vec2 p) {
    object["x"] = Round(p.x);
    object["y"] = Round(p.y);
}

template <class T, class F>
json List(const std::vector<T>& items, F write) {
    json list = json::array();
    for (const T& item : items)
        list.push_back(write(item));
    return list;
}

}  // namespace

json LevelWriter::Write(const LevelData& level, const std::string& name, const std::string& author,
                        json base) {
    // Erasing by key throws on a json value that is not an object, so any other base is replaced
    // by an empty object first.
    if (!base.is_object()) base = json::object();
    base.erase("clip_win_normal");
    base["name"] = name;
    base["author"] = author;
    base["scale"] = Round(level.scale);
    base["holeRadius"] = Round(level.holeRadius);
    base["slots"] = List(level.slots, [](const SlotData& s) {
        json slot = json::object();
        XY(slot, s.position);
        if (s.locked) slot["locked"] = true;
        return slot;
    });
    base["planks"] = List(level.planks, [](const PlankData& p) {
        json plank = {{"outline", Points(p.outline)},
                      {"holes", Points(p.holes)},
                      {"layer", p.layer},
                      {"color", PlankPalette::Hex(p.color)}};
        if (p.tag != "Wood") plank["tag"] = p.tag;
        return plank;
    });
    base["screws"] = List(level.screws, [](const ScrewData& s) { return json{{"slot", s.slot}}; });
    base["keys"] = List(level.keys, [](const KeyData& k) {
        json key = {{"screw", k.screw}};
        XY(key, k.position);
        return key;
    });
    base["locks"] = List(level.locks, [](const LockData& l) {
        json lock = json::object();
        // A lock without a position still writes an empty object, which keeps the number and order
        // of locks.
        if (l.position) XY(lock, *l.position);
        return lock;
    });
    if (level.item) {
        json item = json::object();
        XY(item, *level.item);
        base["item"] = item;
    } else {
        // An explicit null overwrites an item the base may still hold; leaving the key alone would
        // bring the old one back.
        base["item"] = nullptr;
    }
    base["movers"] = List(level.movers, [](const MoverData& m) {
        return json{{"outline", Points(m.outline)},       {"path", Points(m.path)}, {"speed", Round(m.speed)},
                    {"delayStart", Round(m.delayStart)},  {"noRepeat", m.noRepeat}, {"isFacing", m.isFacing},
                    {"color", PlankPalette::Hex(m.color)}};
    });
    base["spinners"] = List(level.spinners, [](const SpinnerData& s) {
        json spinner = {{"outline", Points(s.outline)}, {"color", PlankPalette::Hex(s.color)}};
        XY(spinner, s.position);
        // Zero is a valid key index, so only a negative value counts as no key.
        if (s.key >= 0) spinner["key"] = s.key;
        return spinner;
    });
    base["ropes"] = List(level.ropes, [](const RopeData& r) {
        return json{{"from", Point(r.from)},
                    {"to", Point(r.to)},
                    {"width", Round(r.width)},
                    {"look", r.look},
                    {"color", PlankPalette::Hex(r.color)}};
    });
    base["curves"] = List(level.curves, [](const CurveData& c) {
        return json{{"points", Points(c.points)},
                    {"width", Round(c.width)},
                    {"smooth", c.smooth},
                    {"look", c.look},
                    {"color", PlankPalette::Hex(c.color)}};
    });
    base["solution"] = List(level.solution, [](const TapData& t) {
        // Each tap becomes an object with a single key, such as {"screw": 2} or {"slot": 5}, and
        // the list order is the order of the taps.
        return json{{t.target == TapData::Target::Screw ? "screw" : "slot", t.index}};
    });
    return base;
}

}  // namespace pinwood
