/*
 * Turns the JSON text of a level into a LevelData, or logs one line naming the file and the first
 * fault and returns nothing. Parse walks a fixed table of sections; each row's reader takes its
 * values through one shared Reader, which checks type and range, and stores them in the level. The
 * Reader keeps the first error as text, and the next section is read only while that text is
 * empty. Rules that tie pieces together, such as a screw's slot index, wait for Validate, which
 * runs once everything has been read. Validate holds no state, so it can also be run on a
 * LevelData by itself.
 */
#include "game/level_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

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
    // Both ends are allowed: Bounded refuses only what lies below lo or above hi, so an alpha of
    // exactly 0 or 1 passes.
    double lo, hi;
};
constexpr Range kCoordinate{-20, 20};  // board units
constexpr Range kScale{0.1, 10};
constexpr Range kHoleRadius{0.01, 1};
constexpr Range kSeconds{0, 60};
constexpr Range kCharacterScale{0.01, 10};
constexpr Range kSpeed{0.01, 20};  // board units per second
constexpr Range kLineWidth{0.01, 1};
constexpr Range kAlpha{0, 1};
constexpr Range kFillSide{0.01, 40};  // board units
// 1 << 18 is 262144 bytes, which Parse reports as 256 KB; a file of exactly that size is still
// read.
constexpr size_t kMaxFileBytes = 1 << 18;
// kMaxSlots also caps the screws, since CheckScrews lets a slot hold one screw at most.
// OutlineError spells out the 8 of kMaxOutline in its message, so change the two together.
constexpr size_t kMaxSlots = 200, kMaxPlanks = 100, kMaxHoles = 16, kMaxKeys = 32, kMaxTaps = 2000,
                 kMaxSteps = 64, kMaxNames = 64, kMaxFigures = 64, kMaxOutline = 8, kMaxMovers = 16,
                 kMaxPath = 32;

// std::to_string writes six decimals, which are trimmed here: 0.1 goes from "0.100000" to "0.1",
// and 20 from "20.000000" to "20." and then to "20". The decimal point stops the trimming, so the
// zero that belongs to 20 stays.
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
    // The largest size_t, which no real list index reaches, so index 0 remains a valid entry.
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    Field() = default;  // the file itself
    /// `key` of the value `above`, or its entry `index` when given ("planks[3]").
    Field(const Field& above, const char* key, size_t index = kNoIndex)
        : above_(&above), key_(key), index_(index) {}
    Field(const Field& above, size_t index) : above_(&above), index_(index) {}

    // The result points back at the left operand. Passing f / "a" straight into a call is fine,
    // but a variable set from f / "a" / "b" would keep a pointer to the temporary f / "a" after it
    // is gone.
    Field operator/(const char* key) const { return {*this, key}; }
    Field operator[](size_t index) const { return {*this, index}; }

    // Recurses up to the file itself, then appends on the way back. Field(top, "planks", 3) gives
    // "planks[3]", its child "holes" with index 1 adds ".holes[1]", and a bare index 0 below that
    // adds "[0]". The file's own name is empty, so the first key gets no leading dot.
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
    // Only the pointer is kept, so the key's characters must outlive the Field; the keys used here
    // are string literals.
    const char* key_ = nullptr;
    size_t index_ = kNoIndex;
};

// Collects the first error; every reader returns a default once one is recorded.
class Reader {
  public:
    // Empty means no error so far, so a message must never be empty. Parse also puts Validate's
    // result in here, which lets one test cover both stages.
    std::string error;
    bool ok() const { return error.empty(); }
    void Fail(const Field& field, const std::string& what) {
        if (ok()) error = field.Name() + ": " + what;
    }

    // An absent key is an error only when `required` is set; otherwise the fallback stands. A key
    // that is present must hold a good value, optional or not.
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
        // NaN compares false with both bounds and would pass the range test below, so it has to be
        // caught before it.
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
        // The library keeps non-negative integers as unsigned, and they must be compared that way:
        // 18446744073709551615 read as int64_t would turn into -1 and pass.
        if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(hi)
                                     : it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
            Fail(field / key, "beyond a 32-bit integer");
            return -1;
        }
        return static_cast<int>(it->get<int64_t>());
    }
    // An absent key reads as false without an error. Fields whose default may differ, such as a
    // curve's `smooth`, are therefore read only after contains() says the key is there.
    bool Bool(const json& object, const char* key, const Field& field) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) Fail(field / key, "not true or false");
        return it->is_boolean() && it->get<bool>();
    }
    // An absent key and an empty text give the same result, so callers that must keep a default
    // test contains() before they assign.
    std::string Text(const json& object, const char* key, const Field& field) {
        auto it = object.find(key);
        return it == object.end() ? std::string() : String(*it, field / key);
    }
    std::string String(const json& value, const Field& field) {
        if (!value.is_string()) {
            Fail(field, "not a text");
            return {};
        }
        return value.get<std::string>();
    }
    // Exactly two numbers are needed; [1, 2, 3] is refused. The shape is tested before value[0]
    // and value[1] are read for their range, so an error there can name the coordinate, as in
    // "path[2][0]".
    Vec2 Point(const json& value, const Field& field) {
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
    // Both coordinates are required. The braces fix the order of evaluation, so x is always
    // checked and reported before y.
    Vec2 XY(const json& object, const Field& field) {
        return {Number(object, "x", field, kCoordinate, 0, true),
                Number(object, "y", field, kCoordinate, 0, true)};
    }
    // Returns a reference, either into the parsed document or to the static empty list, so the
    // document must outlive its use. An absent key is just an empty list; a list that is too long
    // is refused whole and not cut short.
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
    // Entries that are not texts are left out after the error is recorded, so the result can be
    // shorter than the list in the file.
    std::vector<std::string> Names(const json& object, const char* key, const Field& field) {
        std::vector<std::string> names;
        const json& list = List(object, key, field, kMaxNames);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) {
                Fail(Field(field, key, i), "not a name");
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

    // An absent or empty text gives the fallback. The digits are checked before std::stoul runs
    // because it accepts signs and a 0x prefix, and throws when it finds no digits. "#ff8000"
    // passes as six hex digits and becomes 0xff8000, or 16744448.
    engine::Color Colour(const json& object, const Field& field, engine::Color fallback,
                         const char* key = "color") {
        std::string text = Text(object, key, field);
        if (text.empty()) return fallback;
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(field / key, "not a colour \"#rrggbb\"");
            return fallback;
        }
        return engine::Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
    }

    // Each field is optional: an empty object gives zero delays and empty lists. Reading stops at
    // the first step that is not an object.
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
            pose.steps.push_back(Step(steps[i], sf));
        }
        return pose;
    }
    StepData Step(const json& object, const Field& f) {
        StepData step;
        step.timeDelay = Number(object, "timeDelay", f, kSeconds, 0);
        step.nextStep_timeDelay = Number(object, "nextStep_timeDelay", f, kSeconds, 0);
        step.show_timeDelay = Number(object, "show_timeDelay", f, kSeconds, 0);
        step.hide_timeDelay = Number(object, "hide_timeDelay", f, kSeconds, 0);
        step.isNextSep = Bool(object, "isNextSep", f);
        step.listShow = Names(object, "listShow", f);
        step.ListHide = Names(object, "ListHide", f);
        return step;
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
    if (outline.size() < 3 || outline.size() > kMaxOutline) return "needs 3 to 8 points";
    // The absolute value lets either winding through. Points on one line, such as (0,0), (1,0),
    // (2,0), enclose no area and are refused.
    if (std::abs(engine::SignedArea(outline)) < 1e-6f || !engine::IsConvex(outline))
        return "not a convex polygon";
    return {};
}

// Each piece the file may hold, read into the level: an entry of a list, or a value of its own. A reader
// stops at its first error; the level is dropped then, so what it has pushed does not matter.
using PieceReader = void (*)(Reader& r, const json& value, const Field& f, LevelData& level);

void ReadScale(Reader& r, const json& value, const Field& f, LevelData& level) {
    level.scale = r.Bounded(value, f, kScale, level.scale);
}
void ReadHoleRadius(Reader& r, const json& value, const Field& f, LevelData& level) {
    level.holeRadius = r.Bounded(value, f, kHoleRadius, level.holeRadius);
}
void ReadSlot(Reader& r, const json& slot, const Field& f, LevelData& level) {
    level.slots.push_back({r.XY(slot, f), r.Bool(slot, "locked", f)});
}
// Holes may be left out, which gives a plank without any. A missing outline also reads as an empty
// list and is refused later by OutlineError. The layer needs the contains() test because Index
// treats an absent key as an error, while here it means layer 0.
void ReadPlank(Reader& r, const json& plank, const Field& f, LevelData& level) {
    PlankData data;
    data.outline = r.Points(plank, "outline", f, kMaxOutline);
    data.holes = r.Points(plank, "holes", f, kMaxHoles);
    data.layer = plank.contains("layer") ? r.Index(plank, "layer", f) : 0;
    data.color = r.Colour(plank, f, data.color);
    // The test keeps PlankData's own tag when the file gives none; without it Text would overwrite
    // that with an empty one.
    if (plank.contains("tag")) data.tag = r.Text(plank, "tag", f);
    level.planks.push_back(std::move(data));
}
void ReadScrew(Reader& r, const json& screw, const Field& f, LevelData& level) {
    level.screws.push_back({r.Index(screw, "slot", f)});
}
void ReadKey(Reader& r, const json& key, const Field& f, LevelData& level) {
    level.keys.push_back({r.XY(key, f), r.Index(key, "screw", f)});
}
// A lock with neither coordinate keeps LockData's default position. Giving only one of them is an
// error, because XY requires both.
void ReadLock(Reader& r, const json& lock, const Field& f, LevelData& level) {
    LockData data;
    if (lock.contains("x") || lock.contains("y")) data.position = r.XY(lock, f);
    level.locks.push_back(data);
}
// null is accepted and means the same as leaving the key out: level.item is not touched.
void ReadItem(Reader& r, const json& item, const Field& f, LevelData& level) {
    if (!item.is_null() && r.Object(item, f)) level.item = r.XY(item, f);
}
void ReadMover(Reader& r, const json& mover, const Field& f, LevelData& level) {
    MoverData data;
    data.outline = r.Points(mover, "outline", f, kMaxOutline);
    data.path = r.Points(mover, "path", f, kMaxPath);
    data.speed = r.Number(mover, "speed", f, kSpeed, data.speed);
    data.delayStart = r.Number(mover, "delayStart", f, kSeconds, data.delayStart);
    data.noRepeat = r.Bool(mover, "noRepeat", f);
    data.isFacing = r.Bool(mover, "isFacing", f);
    data.color = r.Colour(mover, f, data.color);
    level.movers.push_back(std::move(data));
}
void ReadSpinner(Reader& r, const json& spinner, const Field& f, LevelData& level) {
    SpinnerData data;
    data.outline = r.Points(spinner, "outline", f, kMaxOutline);
    data.position = r.XY(spinner, f);
    // Without the key the default stays. CheckObstacles allows -1 or the index of an existing key.
    if (spinner.contains("key")) data.key = r.Index(spinner, "key", f);
    data.color = r.Colour(spinner, f, data.color);
    level.spinners.push_back(std::move(data));
}
void ReadRope(Reader& r, const json& rope, const Field& f, LevelData& level) {
    RopeData data;
    // operator[] on a const json must not be given an absent key, so contains() guards each end;
    // the zero points only fill in until the error below is recorded.
    data.from = rope.contains("from") ? r.Point(rope["from"], f / "from") : Vec2{};
    data.to = rope.contains("to") ? r.Point(rope["to"], f / "to") : Vec2{};
    if (!rope.contains("from") || !rope.contains("to")) r.Fail(f / "from", "a rope needs from and to");
    data.width = r.Number(rope, "width", f, kLineWidth, data.width);
    if (rope.contains("look")) data.look = r.Text(rope, "look", f);
    // The default colour depends on the look, so the look has to be read first. It has not been
    // checked yet at this point: CheckLines does that after all sections are read.
    data.color = r.Colour(rope, f, LineColour(data.look));
    level.ropes.push_back(data);
}
void ReadCurve(Reader& r, const json& curve, const Field& f, LevelData& level) {
    CurveData data;
    data.points = r.Points(curve, "points", f, kMaxPath);
    data.width = r.Number(curve, "width", f, kLineWidth, data.width);
    if (curve.contains("smooth")) data.smooth = r.Bool(curve, "smooth", f);
    if (curve.contains("look")) data.look = r.Text(curve, "look", f);
    data.color = r.Colour(curve, f, LineColour(data.look));
    level.curves.push_back(std::move(data));
}
void ReadTap(Reader& r, const json& tap, const Field& f, LevelData& level) {
    bool screw = tap.contains("screw");
    // The two tests are equal when both keys are present or both are absent, so this one
    // comparison refuses either case.
    if (screw == tap.contains("slot")) return r.Fail(f, "a tap names exactly one of \"screw\" or \"slot\"");
    level.solution.push_back(
        {screw ? TapData::Target::Screw : TapData::Target::Slot, r.Index(tap, screw ? "screw" : "slot", f)});
}
// Poses left out keep the defaults in LevelData. The order be, win, lose decides which fault is
// reported when several poses are bad.
void ReadPoses(Reader& r, const json& poses, const Field& f, LevelData& level) {
    if (!r.Object(poses, f)) return;
    using Named = std::pair<const char*, PoseData*>;
    for (auto [key, pose] :
         {Named{"be", &level.poseBe}, Named{"win", &level.poseWin}, Named{"lose", &level.poseLose}})
        if (auto it = poses.find(key); it != poses.end()) *pose = r.Pose(*it, f / key);
}
void ReadCharacter(Reader& r, const json& character, const Field& f, LevelData& level) {
    CharacterData data{r.Text(character, "name", f), r.Text(character, "skeleton", f), r.XY(character, f),
                       r.Number(character, "scale", f, kCharacterScale, 1)};
    if (character.contains("animation")) data.animation = r.Text(character, "animation", f);
    level.characters.push_back(std::move(data));
}
void ReadDecor(Reader& r, const json& decor, const Field& f, LevelData& level) {
    DecorData data;
    data.name = r.Text(decor, "name", f);
    data.sprite = r.Text(decor, "sprite", f);
    data.position = r.XY(decor, f);
    if (decor.contains("active")) data.active = r.Bool(decor, "active", f);
    data.hand = r.Bool(decor, "hand", f);
    data.text = r.Text(decor, "text", f);
    if (decor.contains("fill")) {
        data.fill = r.Colour(decor, f, engine::Color::Black(), "fill");
        data.fill->a = r.Number(decor, "alpha", f, kAlpha, 1);
        data.size = {r.Number(decor, "width", f, kFillSide, 1), r.Number(decor, "height", f, kFillSide, 1)};
    }
    // Counts the kinds that are set: a sprite together with a text makes 2 and is refused. A count
    // of 0 is accepted.
    int kinds = (data.sprite.empty() ? 0 : 1) + (data.hand ? 1 : 0) + (data.text.empty() ? 0 : 1) +
                (data.fill ? 1 : 0);
    if (kinds > 1) r.Fail(f, "a decoration is one of a sprite, the hand, a text or a fill");
    level.decor.push_back(std::move(data));
}
void ReadWinPos(Reader& r, const json& value, const Field& f, LevelData& level) {
    level.winPos = r.Point(value, f);
}
void ReadWinClip(Reader& r, const json& value, const Field& f, LevelData& level) {
    level.clip_win_normal = r.String(value, f);
}
void ReadIdea(Reader& r, const json& value, const Field& f, LevelData& level) {
    level.idea = r.String(value, f);
}
// Its row in kSections has `most` 0 although it is a list, because its entries are texts and
// ReadSection requires objects in a list. The first kMaxNames entries are read.
void ReadMechanics(Reader& r, const json& value, const Field& f, LevelData& level) {
    if (!value.is_array()) return r.Fail(f, "not a list of names");
    for (size_t i = 0; i < value.size() && i < kMaxNames; ++i)
        level.mechanics.push_back(r.String(value[i], f[i]));
}
// Checks the type itself because Reader::Bool looks a key up in an object, and here the value has
// already been found.
void ReadWalkthrough(Reader& r, const json& value, const Field& f, LevelData& level) {
    if (!value.is_boolean()) return r.Fail(f, "not true or false");
    level.walkthrough = value.get<bool>();
}

// The file's fields in the order they are read, so a file with several faults is always told the same
// first one. A list's entries are objects, at most `most` of them; `most` 0 is a value of its own.
struct Section {
    const char* key;
    size_t most;
    PieceReader read;
};
// A new field needs a reader and a row here; a key in the file that has no row is ignored without
// an error. Readers do not use each other's results, so the order affects only which fault is
// reported first.
constexpr Section kSections[] = {
    {"scale", 0, ReadScale},
    {"holeRadius", 0, ReadHoleRadius},
    {"slots", kMaxSlots, ReadSlot},
    {"planks", kMaxPlanks, ReadPlank},
    {"screws", kMaxSlots, ReadScrew},
    {"keys", kMaxKeys, ReadKey},
    {"locks", kMaxKeys, ReadLock},
    {"item", 0, ReadItem},
    {"movers", kMaxMovers, ReadMover},
    {"spinners", kMaxMovers, ReadSpinner},
    {"ropes", kMaxMovers, ReadRope},
    {"curves", kMaxMovers, ReadCurve},
    {"solution", kMaxTaps, ReadTap},
    {"poses", 0, ReadPoses},
    {"characters", kMaxFigures, ReadCharacter},
    {"decor", kMaxFigures, ReadDecor},
    {"winPos", 0, ReadWinPos},
    {"clip_win_normal", 0, ReadWinClip},
    {"idea", 0, ReadIdea},
    {"mechanics", 0, ReadMechanics},
    {"walkthrough", 0, ReadWalkthrough},
};

// An absent section is no error here and leaves the level's defaults; Validate decides which ones
// a level cannot do without. Entries keep the file's order, which matters because screws, keys and
// taps refer to others by index.
void ReadSection(Reader& r, const json& root, const Field& top, const Section& section, LevelData& level) {
    auto it = root.find(section.key);
    if (it == root.end()) return;
    if (section.most == 0) return section.read(r, *it, top / section.key, level);
    const json& list = r.List(root, section.key, top, section.most);
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        Field f(top, section.key, i);
        if (!r.Object(list[i], f)) return;
        section.read(r, list[i], f, level);
    }
}

// The rules a parsed level must keep, by the part of the board they concern: each the first fault it finds
// as "field: what is wrong", or empty.
std::string CheckPlanks(const LevelData& level) {
    for (size_t i = 0; i < level.planks.size(); ++i) {
        const PlankData& plank = level.planks[i];
        auto f = [i] { return At("planks", i); };  // named only when it is wrong
        if (std::string e = OutlineError(plank.outline); !e.empty()) return f() + ".outline: " + e;
        if (plank.layer < 0 || plank.layer > 7) return f() + ".layer: must be 0 to 7";
        if (plank.tag != "Wood" && plank.tag != "Player" && plank.tag != "Wall")
            return f() + ".tag: must be Wood, Player or Wall";
        for (size_t k = 0; k < plank.holes.size(); ++k) {
            float depth = engine::InsideDepth(plank.outline, plank.holes[k]);
            if (depth <= 0) return f() + "." + At("holes", k) + ": hole lies outside its plank";
            if (depth < level.holeRadius) return f() + "." + At("holes", k) + ": hole too close to the edge";
        }
    }
    return {};
}

std::string CheckScrews(const LevelData& level) {
    // Holds the index of the screw in each slot, or -1 while it is free. With screws in slots 2, 0
    // and 2, the third finds slotTaken[2] at 0 and is reported as "slot 2 already holds screw 0".
    std::vector<int> slotTaken(level.slots.size(), -1);
    for (size_t i = 0; i < level.screws.size(); ++i) {
        int slot = level.screws[i].slot;
        auto f = [i] { return At("screws", i) + ".slot"; };
        // Must come before the tests below, which use the slot number as an index into slotTaken
        // and level.slots.
        if (slot < 0 || slot >= static_cast<int>(level.slots.size()))
            return f() + ": slot " + std::to_string(slot) + " does not exist";
        if (slotTaken[slot] >= 0)
            return f() + ": slot " + std::to_string(slot) + " already holds screw " +
                   std::to_string(slotTaken[slot]);
        if (level.slots[slot].locked) return f() + ": a screw cannot start in a locked slot";
        slotTaken[slot] = static_cast<int>(i);
    }
    return {};
}

// Key i goes with lock i, so both lists must be equally long. Three keys and two locks report
// keys[2]; two keys and three locks report locks[2], the first one left over.
std::string CheckKeys(const LevelData& level) {
    for (size_t i = 0; i < level.keys.size(); ++i) {
        if (i >= level.locks.size()) return At("keys", i) + ": no lock for this key";
        int screw = level.keys[i].screw;
        if (screw < 0 || screw >= static_cast<int>(level.screws.size()))
            return At("keys", i) + ".screw: screw " + std::to_string(screw) + " does not exist";
    }
    if (level.locks.size() > level.keys.size())
        return At("locks", level.keys.size()) + ": no key for this lock";
    return {};
}

std::string CheckObstacles(const LevelData& level) {
    for (size_t i = 0; i < level.movers.size(); ++i) {
        if (std::string e = OutlineError(level.movers[i].outline); !e.empty())
            return At("movers", i) + ".outline: " + e;
        if (level.movers[i].path.size() < 2) return At("movers", i) + ".path: needs at least two way-points";
    }
    for (size_t i = 0; i < level.spinners.size(); ++i) {
        if (std::string e = OutlineError(level.spinners[i].outline); !e.empty())
            return At("spinners", i) + ".outline: " + e;
        int key = level.spinners[i].key;
        // The cast keeps the comparison signed. Against an unsigned size, -1 would become a huge
        // number and the allowed value would be refused.
        if (key < -1 || key >= static_cast<int>(level.keys.size()))
            return At("spinners", i) + ".key: key " + std::to_string(key) + " does not exist";
    }
    return {};
}

std::string CheckLines(const LevelData& level) {
    for (size_t i = 0; i < level.ropes.size(); ++i)
        if (!IsLineLook(level.ropes[i].look)) return At("ropes", i) + ".look: must be rope or wire";
    for (size_t i = 0; i < level.curves.size(); ++i) {
        if (level.curves[i].points.size() < 2) return At("curves", i) + ".points: needs at least two points";
        if (!IsLineLook(level.curves[i].look)) return At("curves", i) + ".look: must be rope or wire";
    }
    return {};
}

// Checks only that each tap names an existing screw or slot; it does not play the taps to see
// whether they solve the board.
std::string CheckSolution(const LevelData& level) {
    for (size_t i = 0; i < level.solution.size(); ++i) {
        const TapData& tap = level.solution[i];
        size_t count = tap.target == TapData::Target::Screw ? level.screws.size() : level.slots.size();
        if (tap.index < 0 || tap.index >= static_cast<int>(count))
            return At("solution", i) + ": " + (tap.target == TapData::Target::Screw ? "screw " : "slot ") +
                   std::to_string(tap.index) + " does not exist";
    }
    return {};
}

}  // namespace

std::optional<LevelData> LevelParser::Parse(std::string_view text, std::string_view file, int number,
                                            Accept accept) {
    if (text.size() > kMaxFileBytes) {
        engine::Debug::LogError(std::string(file) + ": larger than " + std::to_string(kMaxFileBytes / 1024) +
                                " KB");
        return std::nullopt;
    }
    // The false turns exceptions off, so broken text comes back as a discarded value, which has to
    // be tested before root is used.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Debug::LogError(std::string(file) + ": not valid JSON");
        return std::nullopt;
    }
    Reader r;
    LevelData level;
    level.number = number;
    // The root of every Field made below; they point back at it, so it must outlive the loop.
    const Field top;
    // A root that is not an object records its error in Object, so the loop is skipped and the
    // Validate call after it as well.
    if (r.Object(root, top / "(top level)"))
        for (const Section& section : kSections)
            if (r.ok()) ReadSection(r, root, top, section, level);
    if (r.ok()) r.error = Validate(level, accept);
    if (!r.ok()) {
        engine::Debug::LogError(std::string(file) + ": " + r.error);
        return std::nullopt;
    }
    // Set last, so only a level that passed all checks carries its source text.
    level.text = text;
    return level;
}

std::string LevelParser::Validate(const LevelData& level, Accept accept) {
    // Written as a negated comparison so that NaN fails too. Parse already keeps scale and
    // holeRadius in range, but a LevelData given straight to Validate has not been through that.
    if (!(level.scale > 0)) return "scale: must be above 0";
    if (!(level.holeRadius > 0)) return "holeRadius: must be above 0";
    if (level.slots.empty()) return "slots: a level needs at least one slot";
    if (level.planks.empty()) return "planks: a level needs at least one plank";
    if (level.screws.empty()) return "screws: a level needs at least one screw";
    for (auto check : {CheckPlanks, CheckScrews, CheckKeys, CheckObstacles, CheckLines, CheckSolution})
        if (std::string error = check(level); !error.empty()) return error;
    // Only Accept::Level insists on a solution. Any taps that are present have been checked by
    // CheckSolution, whatever `accept` is.
    if (level.solution.empty() && accept == Accept::Level) return "solution: a level needs its solution";
    return {};
}

}  // namespace pinwood
