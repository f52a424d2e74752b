/*
 * Turns skeleton JSON into a SkeletonData and answers lookups by name on the result. Parse reads
 * bones, slots, skins and animations in that order, because the later parts refer to earlier ones
 * by name and store their index. One Reader goes through all the steps and remembers the first
 * failure; a step may run on with fallback values, and Parse returns nullptr at the end if
 * anything failed. An entry that refers to an unknown bone or slot is only skipped, with a
 * warning.
 */
#include "engine/anim/skeleton_data.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/debug_log.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads fields with their defaults; the first missing or mistyped required field fails the whole file with
// one error line naming the file and the field.
class Reader {
  public:
    explicit Reader(std::string source) : source(std::move(source)) {}

    bool failed() const { return failed_; }
    // failed_ is never reset, so callers can read a whole group of fields and leave the check to a
    // later step.
    void Fail(const std::string& field, const std::string& what) {
        if (failed_) return;
        failed_ = true;
        Debug::LogError("skeleton " + source + ": " + field + ": " + what);
    }
    void Warn(const std::string& field, const std::string& what) {
        Debug::LogWarning("skeleton " + source + ": " + field + ": " + what + ", skipped");
    }

    // An absent field is fine and yields the fallback, but a null one counts as mistyped, unlike
    // in String and Member. A mistyped field also yields the fallback, so the caller gets a value
    // either way.
    float Number(const json& object, const char* key, float fallback, const std::string& at) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) Fail(at + "." + key, "expected a number");
        return it->is_number() ? it->get<float>() : fallback;
    }
    float RequiredNumber(const json& object, const char* key, const std::string& at) {
        if (!object.contains(key)) Fail(at + "." + key, "missing");
        return Number(object, key, 0, at);
    }
    std::string String(const json& object, const char* key, const std::string& at) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return {};
        if (!it->is_string()) Fail(at + "." + key, "expected a string");
        return it->is_string() ? it->get<std::string>() : std::string();
    }
    std::string RequiredString(const json& object, const char* key, const std::string& at) {
        auto it = object.find(key);
        // Absent, null, mistyped and empty all fail here. String may then fail on the same field
        // again, which logs nothing more.
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            Fail(at + "." + key, "missing or not a non-empty string");
        return String(object, key, at);
    }
    Color ColorField(const json& object, const char* key, Color fallback, const std::string& at) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_string()) {
            const std::string& text = it->get_ref<const std::string&>();
            // Red sits in the top byte: "ff8000ff" parses to 0xff8000ff and gives 1, 128/255, 0,
            // 1.
            unsigned value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
            // from_chars stops at the first character that is not a hex digit, so the end has to
            // be checked as well: "ff80zz00" would otherwise pass as 0xff80. It takes no 0x prefix
            // or sign here, so eight characters mean eight digits.
            if (text.size() == 8 && ec == std::errc() && end == text.data() + text.size()) {
                return {((value >> 24) & 255) / 255.0f, ((value >> 16) & 255) / 255.0f,
                        ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f};
            }
        }
        Fail(at + "." + key, "expected a colour \"rrggbbaa\"");
        return fallback;
    }
    /// The member as an object or array of the wanted kind; nullptr when absent, failure when mistyped.
    const json* Member(const json& object, const char* key, json::value_t kind, const std::string& at) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        if (it->type() != kind) {
            Fail(at + "." + key, kind == json::value_t::array ? "expected an array" : "expected an object");
            return nullptr;
        }
        return &*it;
    }

    std::string source;

  private:
    bool failed_ = false;
};

// Ear clipping: fine for the handful of points our shapes have.
std::vector<int> Triangulate(const std::vector<Vec2>& points) {
    // Holds the corners still to be cut, as indices into points, so the result refers to the
    // caller's points unchanged.
    std::vector<int> order(points.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Twice the signed area of the outline, positive for counter-clockwise with y up. A clockwise
    // outline is walked backwards, because the corner and inside tests below expect positive
    // turns. For (0,0), (0,1), (1,1), (1,0) the sum is -2 and the order becomes 3, 2, 1, 0.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i)
        area += Vec2::Cross(points[i], points[(i + 1) % points.size()]);
    if (area < 0) std::reverse(order.begin(), order.end());

    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
               Vec2::Cross(a - c, p - c) >= 0;
    };
    std::vector<int> indices;
    while (order.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < order.size() && !clipped; ++i) {
            // Adding order.size() before the modulo keeps i - 1 from wrapping below zero: with 5
            // corners left, corner 0 has the neighbours 4 and 1.
            int ia = order[(i + order.size() - 1) % order.size()], ib = order[i],
                ic = order[(i + 1) % order.size()];
            Vec2 a = points[ia], b = points[ib], c = points[ic];
            if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int other : order) {
                if (other != ia && other != ib && other != ic && inside(points[other], a, b, c))
                    empty = false;
            }
            if (!empty) continue;
            // Each cut adds one triangle and removes one corner, so an outline of n points that is
            // cut completely gives n - 2 triangles: a square gives 2, one from the loop and one
            // from the last three corners.
            indices.insert(indices.end(), {ia, ib, ic});
            order.erase(order.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) break;  // degenerate outline: draw what was clipped
    }
    if (order.size() == 3) indices.insert(indices.end(), {order[0], order[1], order[2]});
    return indices;
}

void ReadImage(Reader& r, const json& j, Attachment& out, const std::string& at) {
    out.type = Attachment::Type::Image;
    out.path = r.RequiredString(j, "path", at);
    float w = r.RequiredNumber(j, "width", at), h = r.RequiredNumber(j, "height", at);
    // The image's own placement is worked into its corners once here, so drawing only needs the
    // bone's world transform. With no placement fields a 100 by 40 image gets the corners (-50,
    // 20), (50, 20), (50, -20) and (-50, -20), centred on the bone.
    Affine2 local =
        Affine2::TRS({r.Number(j, "x", 0, at), r.Number(j, "y", 0, at)}, r.Number(j, "rotation", 0, at),
                     {r.Number(j, "scaleX", 1, at), r.Number(j, "scaleY", 1, at)});
    out.color = r.ColorField(j, "color", Color::White(), at);
    // Top left, top right, bottom right, bottom left; the PNG's top row is up.
    out.points = {local.Apply({-w / 2, h / 2}), local.Apply({w / 2, h / 2}), local.Apply({w / 2, -h / 2}),
                  local.Apply({-w / 2, -h / 2})};
    // Same order as the points; v runs down the texture from 0 at the top row.
    out.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out.indices = {0, 1, 2, 0, 2, 3};
}

void ReadShape(Reader& r, const json& j, Attachment& out, const std::string& at) {
    out.type = Attachment::Type::Shape;
    // Checked apart from ColorField, which accepts an absent colour and returns the fallback.
    if (!j.contains("color")) r.Fail(at + ".color", "missing");
    out.color = r.ColorField(j, "color", Color::White(), at);
    const json* polygon = r.Member(j, "polygon", json::value_t::array, at);
    const json* circle = r.Member(j, "circle", json::value_t::object, at);
    if ((polygon != nullptr) == (circle != nullptr)) {
        r.Fail(at, "a shape needs exactly one of polygon or circle");
        return;
    }
    if (circle) {
        Vec2 c{r.Number(*circle, "x", 0, at + ".circle"), r.Number(*circle, "y", 0, at + ".circle")};
        float radius = r.RequiredNumber(*circle, "radius", at + ".circle");
        constexpr int kSegments = 24;
        out.points.push_back(c);
        // Point 0 is the centre and points 1 to 24 are the rim. The modulo closes the fan: the
        // last triangle, at i = 23, is 0, 24, 1.
        for (int i = 0; i < kSegments; ++i) {
            float angle = 2 * kPi * static_cast<float>(i) / kSegments;
            out.points.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * radius);
            out.indices.insert(out.indices.end(), {0, 1 + i, 1 + (i + 1) % kSegments});
        }
        return;
    }
    // Three corners at least, as flat x, y pairs; the even count also keeps the i + 1 access below
    // in range.
    if (polygon->size() < 6 || polygon->size() % 2 != 0) {
        r.Fail(at + ".polygon", "needs an even count of at least 6 numbers");
        return;
    }
    for (size_t i = 0; i < polygon->size(); i += 2) {
        const json &x = (*polygon)[i], &y = (*polygon)[i + 1];
        if (!x.is_number() || !y.is_number()) {
            r.Fail(at + ".polygon[" + std::to_string(i) + "]", "expected numbers");
            return;
        }
        out.points.push_back({x.get<float>(), y.get<float>()});
    }
    out.indices = Triangulate(out.points);
}

// Needs data.slots to be complete: each skin gets one attachment map per slot, indexed like
// data.slots, and slot names are turned into indices here. With 3 slots, a skin that names only
// one still has 3 maps, two of them empty.
void ReadSkins(Reader& r, const json& root, SkeletonData& data) {
    const json* skins = r.Member(root, "skins", json::value_t::object, "");
    if (skins) {
        for (auto& [skinName, slots] : skins->items()) {
            std::string at = "skins." + skinName;
            Skin skin{skinName,
                      std::vector<std::map<std::string, Attachment, std::less<>>>(data.slots.size())};
            if (!slots.is_object()) {
                r.Fail(at, "expected an object");
                return;
            }
            for (auto& [slotName, attachments] : slots.items()) {
                int slot = data.FindSlot(slotName);
                if (slot < 0) {
                    r.Warn(at + "." + slotName, "unknown slot");
                    continue;
                }
                if (!attachments.is_object()) {
                    r.Fail(at + "." + slotName, "expected an object");
                    return;
                }
                for (auto& [name, a] : attachments.items()) {
                    std::string field = at + "." + slotName + "." + name;
                    if (!a.is_object()) {
                        r.Fail(field, "expected an object");
                        return;
                    }
                    std::string type = r.RequiredString(a, "type", field);
                    Attachment attachment;
                    attachment.name = name;
                    if (type == "image") {
                        ReadImage(r, a, attachment, field);
                    } else if (type == "shape") {
                        ReadShape(r, a, attachment, field);
                    } else {
                        // An empty type has already failed in RequiredString; an unknown one skips
                        // just this attachment.
                        if (!type.empty()) r.Warn(field + ".type", "unknown type '" + type + "'");
                        continue;
                    }
                    skin.slots[slot].emplace(name, std::move(attachment));
                }
            }
            data.skins.push_back(std::move(skin));
        }
    }
    // Attachment lookups fall back to the default skin, so one is added even if the file names
    // none.
    if (!data.defaultSkin()) {
        data.skins.push_back(
            {"default", std::vector<std::map<std::string, Attachment, std::less<>>>(data.slots.size())});
    }
}

// Keys sorted by time with no two equal; `read` fills one key from its JSON.
template <class Key, class Fn>
std::vector<Key> ReadKeys(Reader& r, const json& keys, const std::string& at, float& lastTime, Fn read) {
    std::vector<Key> out;
    if (!keys.is_array() || keys.empty()) {
        r.Fail(at, "expected a non-empty array of keys");
        return out;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string field = at + "[" + std::to_string(i) + "]";
        if (!keys[i].is_object()) {
            r.Fail(field, "expected an object");
            return out;
        }
        Key key;
        key.time = r.RequiredNumber(keys[i], "time", field);
        // Strictly rising, so two neighbouring keys have a time span above zero between them: 0,
        // 0.5, 0.5 fails at the third key.
        if (!out.empty() && key.time <= out.back().time)
            r.Fail(field + ".time", "keys must be in rising time order");
        read(keys[i], key, field);
        // Shared by the timelines of one animation and only growing, which lets ReadAnimation
        // compare the duration with the latest key of them all.
        lastTime = std::max(lastTime, key.time);
        out.push_back(std::move(key));
    }
    return out;
}

// Runs after bones and slots are read, since timelines store an index and not a name. Timelines of
// an unknown bone or slot are skipped before their keys are read, so their times do not count
// towards the duration check.
void ReadAnimation(Reader& r, const std::string& name, const json& j, SkeletonData& data) {
    std::string at = "animations." + name;
    if (!j.is_object()) {
        r.Fail(at, "expected an object");
        return;
    }
    Animation anim;
    anim.name = name;
    anim.duration = r.RequiredNumber(j, "duration", at);
    float last = 0;

    // An absent curve means linear; only "stepped" sets the flag.
    auto curve = [&](const json& key, CurveKey& out, const std::string& field) {
        std::string c = r.String(key, "curve", field);
        if (!c.empty() && c != "linear" && c != "stepped")
            r.Fail(field + ".curve", "expected linear or stepped");
        out.stepped = c == "stepped";
    };
    if (const json* bones = r.Member(j, "bones", json::value_t::object, at)) {
        for (auto& [boneName, timelines] : bones->items()) {
            std::string boneAt = at + ".bones." + boneName;
            int bone = data.FindBone(boneName);
            if (bone < 0) {
                r.Warn(boneAt, "unknown bone");
                continue;
            }
            struct Kind {
                const char* key;
                Timeline::Kind kind;
            };
            for (Kind k :
                 {Kind{"rotate", Timeline::Kind::Rotate}, Kind{"translate", Timeline::Kind::Translate},
                  Kind{"scale", Timeline::Kind::Scale}}) {
                if (!timelines.contains(k.key)) continue;
                // An axis left out keeps its neutral value: a scale key with only x = 2 reads as
                // 2, 1 and a translate key with only x = 5 as 5, 0.
                float fallback = k.kind == Timeline::Kind::Scale ? 1.0f : 0.0f;
                auto read = [&](const json& key, CurveKey& out, const std::string& field) {
                    if (k.kind == Timeline::Kind::Rotate) {
                        out.value[0] = r.RequiredNumber(key, "value", field);
                    } else {
                        out.value[0] = r.Number(key, "x", fallback, field);
                        out.value[1] = r.Number(key, "y", fallback, field);
                    }
                    curve(key, out, field);
                };
                anim.timelines.push_back(
                    {k.kind, bone,
                     ReadKeys<CurveKey>(r, timelines[k.key], boneAt + "." + k.key, last, read)});
            }
        }
    }
    if (const json* slots = r.Member(j, "slots", json::value_t::object, at)) {
        for (auto& [slotName, timelines] : slots->items()) {
            std::string slotAt = at + ".slots." + slotName;
            int slot = data.FindSlot(slotName);
            if (slot < 0) {
                r.Warn(slotAt, "unknown slot");
                continue;
            }
            if (timelines.contains("color")) {
                auto read = [&](const json& key, CurveKey& out, const std::string& field) {
                    if (!key.contains("color")) r.Fail(field + ".color", "missing");
                    Color c = r.ColorField(key, "color", Color::White(), field);
                    out.value = {c.r, c.g, c.b, c.a};
                    curve(key, out, field);
                };
                anim.timelines.push_back(
                    {Timeline::Kind::Color, slot,
                     ReadKeys<CurveKey>(r, timelines["color"], slotAt + ".color", last, read)});
            }
            if (timelines.contains("attachment")) {
                auto read = [&](const json& key, AttachmentKey& out, const std::string& field) {
                    auto it = key.find("name");
                    // The name has to be present, but an explicit null is accepted and leaves the
                    // key's name as it was constructed.
                    if (it == key.end() || !(it->is_null() || it->is_string()))
                        r.Fail(field + ".name", "expected a string or null");
                    else if (it->is_string())
                        out.name = it->get<std::string>();
                };
                anim.attachmentTimelines.push_back(
                    {slot, ReadKeys<AttachmentKey>(r, timelines["attachment"], slotAt + ".attachment", last,
                                                   read)});
            }
        }
    }
    if (const json* events = r.Member(j, "events", json::value_t::array, at)) {
        for (size_t i = 0; i < events->size(); ++i) {
            std::string field = at + ".events[" + std::to_string(i) + "]";
            const json& e = (*events)[i];
            if (!e.is_object()) {
                r.Fail(field, "expected an object");
                break;
            }
            Event event;
            event.time = r.RequiredNumber(e, "time", field);
            event.name = r.RequiredString(e, "name", field);
            // Read as a float and then cut towards zero, so 2.7 becomes 2.
            event.intValue = static_cast<int>(r.Number(e, "int", 0, field));
            event.floatValue = r.Number(e, "float", 0, field);
            event.stringValue = r.String(e, "string", field);
            // Unlike keys, events may share a time; they then stay in file order.
            if (!anim.events.empty() && event.time < anim.events.back().time)
                r.Fail(field + ".time", "events must be sorted by time");
            if (event.time < 0) r.Fail(field + ".time", "negative");
            last = std::max(last, event.time);
            anim.events.push_back(std::move(event));
        }
    }
    // By now last is the latest key or event time: with a last key at 1.5, a duration of 1 fails
    // and 1.5 passes.
    if (anim.duration < last) r.Fail(at + ".duration", "shorter than its last key or event");
    data.animations.emplace(name, std::move(anim));
}

// Why a bone's parent is not among the bones before it: a parent chain that comes back to the bone is a cycle
// (named as one, with its bones); a parent listed later is out of order; any other name is unknown.
std::string MissingParent(const json& bones, const std::string& name, const std::string& parent) {
    // Searches the raw JSON and not the bones kept so far, so bones listed later are found too. An
    // empty string means the bone has no parent, nullopt that no bone has that name.
    auto parentOf = [&](const std::string& bone) -> std::optional<std::string> {
        for (const json& b : bones)
            if (b.is_object() && b.value("name", json()) == bone) return b.value("parent", std::string());
        return std::nullopt;
    };
    std::string chain = name;
    std::string at = parent;
    // The step limit ends a walk that enters a cycle without name in it: starting from a, the walk
    // a -> b -> c -> b would go on without meeting a again.
    for (size_t steps = 0; steps <= bones.size(); ++steps) {
        chain += " -> " + at;
        if (at == name) return "bones form a cycle: " + chain;
        std::optional<std::string> next = parentOf(at);
        if (!next)
            return steps == 0 ? "unknown bone '" + parent + "'"
                              : "parent '" + parent + "' is listed after it";
        if (next->empty()) break;
        at = *next;
    }
    return "parent '" + parent + "' is listed after it (parents come first)";
}
}  // namespace

const Attachment* Skin::Find(int slot, std::string_view name) const {
    // An index of -1, which FindSlot returns for an unknown name, finds nothing here.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    auto it = slots[slot].find(name);
    return it == slots[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFromFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("skeleton " + file.string() + ": cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view source) {
    Reader r{std::string(source)};
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
    // tested below.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        r.Fail("(file)", "not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    if (const json* info = r.Member(root, "skeleton", json::value_t::object, "")) {
        data->name = r.String(*info, "name", "skeleton");
    }

    const json* bones = r.Member(root, "bones", json::value_t::array, "");
    if (!bones && !r.failed()) r.Fail("bones", "missing");
    // A failure ends the loop, a skipped bone does not. Indices count the bones kept in data, not
    // the JSON entries: if bones[1] is skipped, bones[2] gets index 1.
    for (size_t i = 0; bones && i < bones->size() && !r.failed(); ++i) {
        std::string at = "bones[" + std::to_string(i) + "]";
        const json& b = (*bones)[i];
        if (!b.is_object()) {
            r.Fail(at, "expected an object");
            break;
        }
        BoneData bone;
        bone.name = r.RequiredString(b, "name", at);
        std::string parent = r.String(b, "parent", at);
        if (!parent.empty()) {
            // FindBone sees only the bones kept so far, so a parent's index is always below its
            // child's, and one pass in list order meets parents first. Children of a skipped bone
            // are skipped in turn.
            bone.parent = data->FindBone(parent);
            if (bone.parent < 0) {
                r.Warn(at + ".parent", MissingParent(*bones, bone.name, parent));
                continue;
            }
        } else if (!data->bones.empty()) {
            // Reached once a bone has been kept, so a skeleton has a single root.
            r.Warn(at + ".parent", "only the first bone may lack a parent");
            continue;
        }
        bone.x = r.Number(b, "x", 0, at), bone.y = r.Number(b, "y", 0, at);
        bone.rotation = r.Number(b, "rotation", 0, at);
        bone.scaleX = r.Number(b, "scaleX", 1, at), bone.scaleY = r.Number(b, "scaleY", 1, at);
        data->bones.push_back(std::move(bone));
    }

    const json* slots = r.Member(root, "slots", json::value_t::array, "");
    for (size_t i = 0; slots && i < slots->size() && !r.failed(); ++i) {
        std::string at = "slots[" + std::to_string(i) + "]";
        const json& s = (*slots)[i];
        if (!s.is_object()) {
            r.Fail(at, "expected an object");
            break;
        }
        SlotData slot;
        slot.name = r.RequiredString(s, "name", at);
        std::string bone = r.RequiredString(s, "bone", at);
        // This is -1 for an unknown bone. Such a slot is dropped below, so the bone index of a
        // slot in returned data can be used without a check.
        slot.bone = data->FindBone(bone);
        slot.attachment = r.String(s, "attachment", at);
        slot.color = r.ColorField(s, "color", Color::White(), at);
        if (slot.bone < 0 && !r.failed()) {
            r.Warn(at + ".bone", "unknown bone '" + bone + "'");
            continue;
        }
        data->slots.push_back(std::move(slot));
    }

    if (!r.failed()) ReadSkins(r, root, *data);
    if (const json* animations = r.Member(root, "animations", json::value_t::object, "")) {
        for (auto& [name, animation] : animations->items()) {
            if (r.failed()) break;
            ReadAnimation(r, name, animation, *data);
        }
    }
    // Skipped entries do not count as failures, so a file that only caused warnings still loads.
    if (r.failed()) return nullptr;
    return data;
}

// Linear search in list order; with duplicate names the first one is found.
int SkeletonData::FindBone(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == bone) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slot) return static_cast<int>(i);
    }
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skin) const {
    for (const Skin& s : skins) {
        if (s.name == skin) return &s;
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animation) const {
    auto it = animations.find(animation);
    return it == animations.end() ? nullptr : &it->second;
}

void SkeletonData::WarnOnce(const std::string& what) const {
    // insert reports whether the text is new, so the set decides whether to log. Skeletons that
    // share this data also share the set and warn once between them.
    if (warned_.insert(what).second) Debug::LogWarning(what);
}

}  // namespace engine
