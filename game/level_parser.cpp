/*
 * Reads a level's JSON text into a LevelData and refuses it with one error line naming the file
 * and the field at fault. Parse walks the top-level lists through a single Reader, which bounds
 * the values and keeps the first failure, while a chain of Field objects remembers where each
 * value sits. When reading succeeds, Validate checks what no single field can show: outlines,
 * holes against their planks, and indices into other lists. The order matters, because Validate
 * expects lists that were read without error. The caller gets either a complete level or nothing.
 */
#include "game/level_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/debug_log.h"
#include "engine/math/polygon.h"

namespace pinwood {
namespace {

using engine::Vec2;
using nlohmann::json;

// What a file may say. Boards are authored within a few units of the centre and a handful of pieces; the
// bounds sit far enough out that no real level comes near them, and close enough that neither the physics
// nor the plank pictures are asked for the impossible.
struct Range {
    // Both ends are allowed values: Bounded refuses only what lies below lo or above hi.
    double lo, hi;
};
constexpr Range kCoordinate{-20, 20};  // board units
constexpr Range kScale{0.1, 10};
constexpr Range kHoleRadius{0.01, 1};
constexpr Range kSeconds{0, 60};
constexpr Range kCharacterScale{0.01, 10};
constexpr Range kSpeed{0.01, 20};  // board units per second
constexpr Range kLineWidth{0.01, 1};
// 1 << 18 is 262144 bytes, which the error message prints as 256 KB.
constexpr size_t kMaxFileBytes = 1 << 18;
// Several lists share a limit: screws use kMaxSlots, locks use kMaxKeys, spinners, ropes and
// curves use kMaxMovers, a curve's points use kMaxPath, and characters and decor both use
// kMaxFigures. Raising one of these raises it for its sharers too.
constexpr size_t kMaxSlots = 200, kMaxPlanks = 100, kMaxHoles = 16, kMaxKeys = 32, kMaxTaps = 2000,
                 kMaxSteps = 64, kMaxNames = 64, kMaxFigures = 64, kMaxOutline = 8, kMaxMovers = 16,
                 kMaxPath = 32;

// Trims the six decimals that std::to_string writes: 0.010000 becomes 0.01. For 20.000000 the
// zeros go only as far as the point, leaving "20.", and then the point is dropped, so the zero of
// 20 itself survives.
std::string Between(Range range) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "must be from " + text(range.lo) + " to " + text(range.hi);
}

// Where a value sits in the file ("planks[3].holes[1][0]"): a chain of keys and indices kept on the stack and
// spelled out only when an error names it, so reading a sound level builds no names. A field lives no
// longer than the full expression or the scope that made it, and so do the fields below it.
class Field {
  public:
    // The largest size_t marks a field without an index, so that index 0 can still be printed as
    // "[0]".
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    Field() = default;  // the file itself
    /// `key` of the value `above`, or its entry `index` when given ("planks[3]").
    Field(const Field& above, const char* key, size_t index = kNoIndex)
        : above_(&above), key_(key), index_(index) {}
    // Has no key, so Name puts the index straight after the parent's name. This is how the inner
    // number of a point such as "holes[1][0]" is named.
    Field(const Field& above, size_t index) : above_(&above), index_(index) {}

    // The result points at this object. Storing f / "a" / "b" in a variable would leave it
    // pointing at the middle temporary, which dies at the semicolon; give the middle field a
    // variable of its own first, as Parse does with poses.
    Field operator/(const char* key) const { return {*this, key}; }
    Field operator[](size_t index) const { return {*this, index}; }

    // Builds the name from the root downwards by asking the parent first. For Field(top, "planks",
    // 3) / "holes" the root gives "", then "planks[3]" is added without a dot because nothing
    // precedes it, then ".holes".
    std::string Name() const {
        if (!above_) return {};
        std::string name = above_->Name();
        if (key_) {
            if (!name.empty()) name += '.';
            name += key_;
        }
        if (index_ != kNoIndex) {
            name += '[';
            name += std::to_string(index_);
            name += ']';
        }
        return name;
    }

  private:
    const Field* above_ = nullptr;
    const char* key_ = nullptr;
    size_t index_ = kNoIndex;
};

// Collects the first error; every reader returns a default once one is recorded.
class Reader {
  public:
    std::string error;
    bool ok() const { return error.empty(); }
    // Later failures are dropped, so the message names the earliest problem in reading order.
    // Recording an error doesn't stop the reader: callers go on receiving values or fallbacks
    // until they test ok().
    void Fail(const Field& field, const std::string& what) {
        if (ok()) error = field.Name() + ": " + what;
    }

    // A missing key yields the fallback without a range check, and is an error only when required
    // is set. A key that is present but null is not missing; Bounded refuses it as not a number.
    float Number(const json& object, const char* key, const Field& field, Range range, float fallback,
                 bool required = false) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(field / key, "missing");
            return fallback;
        }
        return Bounded(*it, field / key, range, fallback);
    }
    // Checked as the file's own double, before it is narrowed to a float.
    float Bounded(const json& value, const Field& field, Range range, float fallback) {
        if (!value.is_number()) {
            Fail(field, "not a number");
            return fallback;
        }
        double number = value.get<double>();
        // Must come before the range test: both comparisons are false for a NaN, which would
        // otherwise pass as in range.
        if (!std::isfinite(number)) {
            Fail(field, "not a finite number");
            return fallback;
        }
        if (number < range.lo || number > range.hi) {
            Fail(field, Between(range));
            return fallback;
        }
        return static_cast<float>(number);
    }
    // Range-checked before it is narrowed, so 4294967296 is refused rather than read as 0.
    int Index(const json& object, const char* key, const Field& field) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(field / key, "missing");
            return -1;
        }
        if (!it->is_number_integer()) {
            Fail(field / key, "not an integer");
            return -1;
        }
        constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // The library keeps non-negative integers as unsigned, so these are compared as unsigned.
        // Read as int64_t, 18446744073709551615 would turn into -1 and slip through the range
        // test.
        if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(hi)
                                     : it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
            Fail(field / key, "beyond a 32-bit integer");
            return -1;
        }
        return static_cast<int>(it->get<int64_t>());
    }
    // A missing key reads as false. Flags whose default may differ are guarded with contains by
    // the caller, as "smooth" and "active" are.
    bool Bool(const json& object, const char* key, const Field& field) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) Fail(field / key, "not true or false");
        return it->is_boolean() && it->get<bool>();
    }
    // Missing and empty text look the same to the caller, so a field with its own default needs a
    // contains test before this call.
    std::string Text(const json& object, const char* key, const Field& field) {
        auto it = object.find(key);
        if (it == object.end()) return {};
        if (!it->is_string()) {
            Fail(field / key, "not a text");
            return {};
        }
        return it->get<std::string>();
    }
    Vec2 Point(const json& value, const Field& field) {
        // The shape is checked before the elements are used, so Bounded is only ever handed two
        // existing numbers. A coordinate out of range is then named by its own index, such as
        // "path[2][1]" for the y of the third point.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(field, "not a point [x, y]");
            return {};
        }
        return {Bounded(value[0], field[0], kCoordinate, 0), Bounded(value[1], field[1], kCoordinate, 0)};
    }
    std::vector<Vec2> Points(const json& object, const char* key, const Field& field, size_t most) {
        std::vector<Vec2> points;
        const json& list = List(object, key, field, most);
        points.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            points.push_back(Point(list[k], Field(field, key, k)));
        return points;
    }
    // Both coordinates are required. The braces evaluate left to right, so when both are missing
    // the error names x.
    Vec2 XY(const json& object, const Field& field) {
        return {Number(object, "x", field, kCoordinate, 0, true),
                Number(object, "y", field, kCoordinate, 0, true)};
    }
    // Returns a reference into the parsed document, or to a static empty array when the key is
    // missing or the list is refused. The static lets callers hold the reference and loop over it
    // without a special case; the document must outlive its use. A list over the limit is read as
    // empty, not cut short.
    const json& List(const json& object, const char* key, const Field& field, size_t most) {
        static const json empty = json::array();
        auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) {
            Fail(field / key, "not a list");
            return empty;
        }
        if (it->size() > most) {
            Fail(field / key, "more than " + std::to_string(most) + " entries");
            return empty;
        }
        return *it;
    }
    std::vector<std::string> Names(const json& object, const char* key, const Field& field) {
        std::vector<std::string> names;
        const json& list = List(object, key, field, kMaxNames);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) {
                Fail(Field(field, key, i), "not a name");
                // Skipping the entry makes the result shorter than the list, which does no harm
                // because the recorded error already makes Parse reject the level.
                continue;
            }
            names.push_back(list[i].get<std::string>());
        }
        return names;
    }
    bool Object(const json& value, const Field& field) {
        if (!value.is_object()) Fail(field, "not an object");
        return value.is_object();
    }

    // No colour, or an empty text, gives the fallback. The digits are checked first, so std::stoul
    // cannot throw here: "#ff8000" passes with 7 characters and "ff8000" is read in base 16 as
    // 16744448.
    engine::Color Colour(const json& object, const Field& field, engine::Color fallback) {
        std::string text = Text(object, "color", field);
        if (text.empty()) return fallback;
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(field / "color", "not a colour \"#rrggbb\"");
            return fallback;
        }
        return engine::Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
    }

    // Missing times become 0 and missing lists stay empty, so an empty object is a valid pose. The
    // first step that is not an object ends the loop.
    PoseData Pose(const json& object, const Field& f) {
        PoseData pose;
        if (!Object(object, f)) return pose;
        pose.timeDelay = Number(object, "timeDelay", f, kSeconds, 0);
        pose.timeWait = Number(object, "timeWait", f, kSeconds, 0);
        pose.show_timeDelay = Number(object, "show_timeDelay", f, kSeconds, 0);
        pose.hide_timeDelay = Number(object, "hide_timeDelay", f, kSeconds, 0);
        pose.listShow = Names(object, "listShow", f);
        pose.ListHide = Names(object, "ListHide", f);
        const json& steps = List(object, "steps", f, kMaxSteps);
        for (size_t i = 0; i < steps.size(); ++i) {
            Field sf(f, "steps", i);
            if (!Object(steps[i], sf)) break;
            StepData step;
            step.timeDelay = Number(steps[i], "timeDelay", sf, kSeconds, 0);
            step.nextStep_timeDelay = Number(steps[i], "nextStep_timeDelay", sf, kSeconds, 0);
            step.show_timeDelay = Number(steps[i], "show_timeDelay", sf, kSeconds, 0);
            step.hide_timeDelay = Number(steps[i], "hide_timeDelay", sf, kSeconds, 0);
            step.isNextSep = Bool(steps[i], "isNextSep", sf);
            step.listShow = Names(steps[i], "listShow", sf);
            step.ListHide = Names(steps[i], "ListHide", sf);
            pose.steps.push_back(std::move(step));
        }
        return pose;
    }
};

std::string At(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// The pictures a rope or a curve may repeat along its length ("Board/rope", "Board/wire").
bool IsLineLook(const std::string& look) {
    return look == "rope" || look == "wire";
}

// Distance from `p` to the nearest edge, negative when outside the convex polygon.
std::string OutlineError(const std::vector<Vec2>& outline) {
    // The 8 in the message repeats kMaxOutline, so the two must change together.
    if (outline.size() < 3 || outline.size() > kMaxOutline) return "needs 3 to 8 points";
    // The area test rejects points lying on one line or nearly so, which enclose nothing a plank
    // could be made of.
    if (std::abs(engine::SignedArea(outline)) < 1e-6f || !engine::IsConvex(outline))
        return "not a convex polygon";
    return {};
}

// Takes the smallest signed distance from p to the edge lines; the sign of the area makes the
// inside positive for either winding. In the square (0,0), (2,0), (2,2), (0,2), the point (0.5, 1)
// lies 1, 1.5, 1 and 0.5 from the four edges, so its depth is 0.5. The result only means something
// for a convex outline.
float InsideDepth(const std::vector<Vec2>& polygon, Vec2 p) {
    float sign = engine::SignedArea(polygon) > 0 ? 1.0f : -1.0f;
    float depth = 1e9f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        Vec2 edge = b - a;
        float length = edge.Length();
        // A repeated point makes an edge of zero length, which has no direction and would divide
        // by zero below.
        if (length <= 0) continue;
        depth = std::min(depth, sign * Vec2::Cross(edge, p - a) / length);
    }
    return depth;
}

}  // namespace

// `file` is used only to open the error lines, and `number` comes from the caller, not from the
// text.
std::optional<LevelData> LevelParser::Parse(std::string_view text, std::string_view file, int number) {
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > kMaxFileBytes) {
        engine::Debug::LogError(std::string(file) + ": larger than " + std::to_string(kMaxFileBytes / 1024) +
                                " KB");
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Debug::LogError(std::string(file) + ": not valid JSON");
        return std::nullopt;
    }
    Reader r;
    LevelData level;
    level.number = number;
    // A named variable, because the fields made below keep pointers to it until the end of the
    // function.
    const Field top;
    if (!r.Object(root, top / "(top level)")) {
        engine::Debug::LogError(std::string(file) + ": " + r.error);
        return std::nullopt;
    }
    level.scale = r.Number(root, "scale", top, kScale, 1);
    // The fallback is the value LevelData already holds, so its default lives in one place. Other
    // optional fields below do the same.
    level.holeRadius = r.Number(root, "holeRadius", top, kHoleRadius, level.holeRadius);

    const json& slots = r.List(root, "slots", top, kMaxSlots);
    // The loops over the top-level lists stop once an error is recorded, since later entries could
    // not change the message.
    for (size_t i = 0; i < slots.size() && r.ok(); ++i) {
        Field f(top, "slots", i);
        if (!r.Object(slots[i], f)) break;
        level.slots.push_back({r.XY(slots[i], f), r.Bool(slots[i], "locked", f)});
    }
    const json& planks = r.List(root, "planks", top, kMaxPlanks);
    for (size_t i = 0; i < planks.size() && r.ok(); ++i) {
        Field f(top, "planks", i);
        if (!r.Object(planks[i], f)) break;
        PlankData plank;
        plank.outline = r.Points(planks[i], "outline", f, kMaxOutline);
        plank.holes = r.Points(planks[i], "holes", f, kMaxHoles);
        // Index would report a missing layer as an error, so the contains test is what makes it
        // optional.
        plank.layer = planks[i].contains("layer") ? r.Index(planks[i], "layer", f) : 0;
        plank.color = r.Colour(planks[i], f, plank.color);
        // Without the test a missing tag would overwrite PlankData's default with an empty text,
        // which Validate refuses.
        if (planks[i].contains("tag")) plank.tag = r.Text(planks[i], "tag", f);
        level.planks.push_back(std::move(plank));
    }
    const json& screws = r.List(root, "screws", top, kMaxSlots);
    for (size_t i = 0; i < screws.size() && r.ok(); ++i) {
        Field f(top, "screws", i);
        if (!r.Object(screws[i], f)) break;
        level.screws.push_back({r.Index(screws[i], "slot", f)});
    }
    const json& keys = r.List(root, "keys", top, kMaxKeys);
    for (size_t i = 0; i < keys.size() && r.ok(); ++i) {
        Field f(top, "keys", i);
        if (!r.Object(keys[i], f)) break;
        level.keys.push_back({r.XY(keys[i], f), r.Index(keys[i], "screw", f)});
    }
    const json& locks = r.List(root, "locks", top, kMaxKeys);
    for (size_t i = 0; i < locks.size() && r.ok(); ++i) {
        Field f(top, "locks", i);
        if (!r.Object(locks[i], f)) break;
        LockData lock;
        // Giving either coordinate makes both required, because XY demands the pair. With neither,
        // the lock keeps LockData's default position.
        if (locks[i].contains("x") || locks[i].contains("y")) lock.position = r.XY(locks[i], f);
        level.locks.push_back(lock);
    }
    // An item of null counts as no item, just like a missing key.
    if (auto it = root.find("item"); it != root.end() && !it->is_null()) {
        Field f = top / "item";
        if (r.Object(*it, f)) level.item = r.XY(*it, f);
    }
    const json& movers = r.List(root, "movers", top, kMaxMovers);
    for (size_t i = 0; i < movers.size() && r.ok(); ++i) {
        Field f(top, "movers", i);
        if (!r.Object(movers[i], f)) break;
        MoverData m;
        m.outline = r.Points(movers[i], "outline", f, kMaxOutline);
        m.path = r.Points(movers[i], "path", f, kMaxPath);
        m.speed = r.Number(movers[i], "speed", f, kSpeed, m.speed);
        m.delayStart = r.Number(movers[i], "delayStart", f, kSeconds, m.delayStart);
        m.noRepeat = r.Bool(movers[i], "noRepeat", f);
        m.isFacing = r.Bool(movers[i], "isFacing", f);
        m.color = r.Colour(movers[i], f, m.color);
        level.movers.push_back(std::move(m));
    }
    const json& spinners = r.List(root, "spinners", top, kMaxMovers);
    for (size_t i = 0; i < spinners.size() && r.ok(); ++i) {
        Field f(top, "spinners", i);
        if (!r.Object(spinners[i], f)) break;
        SpinnerData sp;
        sp.outline = r.Points(spinners[i], "outline", f, kMaxOutline);
        sp.position = r.XY(spinners[i], f);
        if (spinners[i].contains("key")) sp.key = r.Index(spinners[i], "key", f);
        sp.color = r.Colour(spinners[i], f, sp.color);
        level.spinners.push_back(std::move(sp));
    }
    const json& ropes = r.List(root, "ropes", top, kMaxMovers);
    for (size_t i = 0; i < ropes.size() && r.ok(); ++i) {
        Field f(top, "ropes", i);
        if (!r.Object(ropes[i], f)) break;
        RopeData rope;
        // The contains test must come first: operator[] on a const JSON object may not be used
        // with a key that isn't there.
        rope.from = ropes[i].contains("from") ? r.Point(ropes[i]["from"], f / "from") : Vec2{};
        rope.to = ropes[i].contains("to") ? r.Point(ropes[i]["to"], f / "to") : Vec2{};
        if (!ropes[i].contains("from") || !ropes[i].contains("to"))
            r.Fail(f / "from", "a rope needs from and to");
        rope.width = r.Number(ropes[i], "width", f, kLineWidth, rope.width);
        if (ropes[i].contains("look")) rope.look = r.Text(ropes[i], "look", f);
        // Read after look, because the default colour depends on it. The look's name is not
        // checked until Validate, so LineColour may be given one that is refused later.
        rope.color = r.Colour(ropes[i], f, LineColour(rope.look));
        level.ropes.push_back(rope);
    }
    const json& curves = r.List(root, "curves", top, kMaxMovers);
    for (size_t i = 0; i < curves.size() && r.ok(); ++i) {
        Field f(top, "curves", i);
        if (!r.Object(curves[i], f)) break;
        CurveData curve;
        curve.points = r.Points(curves[i], "points", f, kMaxPath);
        curve.width = r.Number(curves[i], "width", f, kLineWidth, curve.width);
        if (curves[i].contains("smooth")) curve.smooth = r.Bool(curves[i], "smooth", f);
        if (curves[i].contains("look")) curve.look = r.Text(curves[i], "look", f);
        curve.color = r.Colour(curves[i], f, LineColour(curve.look));
        level.curves.push_back(std::move(curve));
    }
    const json& solution = r.List(root, "solution", top, kMaxTaps);
    for (size_t i = 0; i < solution.size() && r.ok(); ++i) {
        Field f(top, "solution", i);
        if (!r.Object(solution[i], f)) break;
        bool screw = solution[i].contains("screw");
        // Equal answers mean the tap names both or neither, and either way there is no single
        // target.
        if (screw == solution[i].contains("slot")) {
            r.Fail(f, "a tap names exactly one of \"screw\" or \"slot\"");
            break;
        }
        level.solution.push_back({screw ? TapData::Target::Screw : TapData::Target::Slot,
                                  r.Index(solution[i], screw ? "screw" : "slot", f)});
    }
    if (auto it = root.find("poses"); it != root.end() && r.Object(*it, top / "poses")) {
        // Held in a variable so that the three fields below have a living parent to point to.
        Field poses = top / "poses";
        if (it->contains("be")) level.poseBe = r.Pose((*it)["be"], poses / "be");
        if (it->contains("win")) level.poseWin = r.Pose((*it)["win"], poses / "win");
        if (it->contains("lose")) level.poseLose = r.Pose((*it)["lose"], poses / "lose");
    }
    const json& characters = r.List(root, "characters", top, kMaxFigures);
    for (size_t i = 0; i < characters.size() && r.ok(); ++i) {
        Field f(top, "characters", i);
        if (!r.Object(characters[i], f)) break;
        // Braced values are evaluated left to right, so a bad name is reported ahead of a bad
        // skeleton or position.
        CharacterData character{r.Text(characters[i], "name", f), r.Text(characters[i], "skeleton", f),
                                r.XY(characters[i], f),
                                r.Number(characters[i], "scale", f, kCharacterScale, 1)};
        if (characters[i].contains("animation")) character.animation = r.Text(characters[i], "animation", f);
        level.characters.push_back(std::move(character));
    }
    const json& decor = r.List(root, "decor", top, kMaxFigures);
    for (size_t i = 0; i < decor.size() && r.ok(); ++i) {
        Field f(top, "decor", i);
        if (!r.Object(decor[i], f)) break;
        // Decor starts active unless the file says otherwise; Bool alone would read a missing key
        // as false.
        DecorData d{r.Text(decor[i], "name", f), r.Text(decor[i], "sprite", f), r.XY(decor[i], f), true};
        if (decor[i].contains("active")) d.active = r.Bool(decor[i], "active", f);
        level.decor.push_back(std::move(d));
    }
    if (auto it = root.find("winPos"); it != root.end()) level.winPos = r.Point(*it, top / "winPos");
    level.clip_win_normal = r.Text(root, "clip_win_normal", top);

    // Runs only after a clean read. Otherwise the fallbacks left by a failed read could raise a
    // second, misleading error, and the assignment would replace the first.
    if (r.ok()) r.error = Validate(level);
    if (!r.ok()) {
        engine::Debug::LogError(std::string(file) + ": " + r.error);
        return std::nullopt;
    }
    return level;
}

// Returns the first problem as text, or an empty string when the level passes. It doesn't repeat
// the coordinate, speed or width ranges, which are checked only while reading. The order of checks
// matters: the sizes and indices tested early are relied on further down.
std::string LevelParser::Validate(const LevelData& level) {
    // Written as a negation so that a NaN fails too, since no comparison with it is true.
    if (!(level.scale > 0)) return "scale: must be above 0";
    if (!(level.holeRadius > 0)) return "holeRadius: must be above 0";
    if (level.slots.empty()) return "slots: a level needs at least one slot";
    if (level.planks.empty()) return "planks: a level needs at least one plank";
    if (level.screws.empty()) return "screws: a level needs at least one screw";
    for (size_t i = 0; i < level.planks.size(); ++i) {
        const PlankData& plank = level.planks[i];
        auto f = [i] { return At("planks", i); };  // named only when it is wrong
        if (std::string e = OutlineError(plank.outline); !e.empty()) return f() + ".outline: " + e;
        if (plank.layer < 0 || plank.layer > 7) return f() + ".layer: must be 0 to 7";
        if (plank.tag != "Wood" && plank.tag != "Player" && plank.tag != "Wall")
            return f() + ".tag: must be Wood, Player or Wall";
        for (size_t k = 0; k < plank.holes.size(); ++k) {
            // The outline has already passed OutlineError, so the depth can be trusted here. The
            // whole hole must fit: with a radius of 0.3, a depth of 0.2 is too close to the edge
            // and a depth of -0.1 lies outside.
            float depth = InsideDepth(plank.outline, plank.holes[k]);
            if (depth <= 0) return f() + "." + At("holes", k) + ": hole lies outside its plank";
            if (depth < level.holeRadius) return f() + "." + At("holes", k) + ": hole too close to the edge";
        }
    }
    // Holds the screw found in each slot, with -1 for a free one. If screws 0 and 3 both name slot
    // 5, the second is refused with "slot 5 already holds screw 0".
    std::vector<int> slotTaken(level.slots.size(), -1);
    for (size_t i = 0; i < level.screws.size(); ++i) {
        int slot = level.screws[i].slot;
        auto f = [i] { return At("screws", i) + ".slot"; };
        // Must precede the lookups below, which use slot as an index into slotTaken and
        // level.slots.
        if (slot < 0 || slot >= static_cast<int>(level.slots.size()))
            return f() + ": slot " + std::to_string(slot) + " does not exist";
        if (slotTaken[slot] >= 0)
            return f() + ": slot " + std::to_string(slot) + " already holds screw " +
                   std::to_string(slotTaken[slot]);
        if (level.slots[slot].locked) return f() + ": a screw cannot start in a locked slot";
        slotTaken[slot] = static_cast<int>(i);
    }
    for (size_t i = 0; i < level.keys.size(); ++i) {
        // Keys and locks are paired by position, key i with lock i. With three keys and two locks,
        // keys[2] is refused here; with two keys and three locks, the test after the loop names
        // locks[2].
        if (i >= level.locks.size()) return At("keys", i) + ": no lock for this key";
        int screw = level.keys[i].screw;
        if (screw < 0 || screw >= static_cast<int>(level.screws.size()))
            return At("keys", i) + ".screw: screw " + std::to_string(screw) + " does not exist";
    }
    if (level.locks.size() > level.keys.size())
        return At("locks", level.keys.size()) + ": no key for this lock";
    for (size_t i = 0; i < level.movers.size(); ++i) {
        if (std::string e = OutlineError(level.movers[i].outline); !e.empty())
            return At("movers", i) + ".outline: " + e;
        if (level.movers[i].path.size() < 2) return At("movers", i) + ".path: needs at least two way-points";
    }
    for (size_t i = 0; i < level.spinners.size(); ++i) {
        if (std::string e = OutlineError(level.spinners[i].outline); !e.empty())
            return At("spinners", i) + ".outline: " + e;
        int key = level.spinners[i].key;
        // -1 is accepted and stands for no key. With two keys, -1, 0 and 1 pass while -2 and 2 are
        // refused.
        if (key < -1 || key >= static_cast<int>(level.keys.size()))
            return At("spinners", i) + ".key: key " + std::to_string(key) + " does not exist";
    }
    for (size_t i = 0; i < level.ropes.size(); ++i)
        if (!IsLineLook(level.ropes[i].look)) return At("ropes", i) + ".look: must be rope or wire";
    for (size_t i = 0; i < level.curves.size(); ++i) {
        if (level.curves[i].points.size() < 2) return At("curves", i) + ".points: needs at least two points";
        if (!IsLineLook(level.curves[i].look)) return At("curves", i) + ".look: must be rope or wire";
    }
    if (level.solution.empty()) return "solution: a level needs its solution";
    for (size_t i = 0; i < level.solution.size(); ++i) {
        const TapData& tap = level.solution[i];
        // The target decides which list the index counts in, so index 5 may be valid as a slot and
        // not as a screw. Only the target's existence is checked here, not whether the taps
        // complete the level.
        size_t count = tap.target == TapData::Target::Screw ? level.screws.size() : level.slots.size();
        if (tap.index < 0 || tap.index >= static_cast<int>(count))
            return At("solution", i) + ": " + (tap.target == TapData::Target::Screw ? "screw " : "slot ") +
                   std::to_string(tap.index) + " does not exist";
    }
    return {};
}

}  // namespace pinwood
