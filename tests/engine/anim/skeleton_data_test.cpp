/*
 * Runs JSON text through SkeletonData::Parse and checks both the parsed rig and the messages
 * logged on the way. The cases draw a line between two outcomes. A malformed field makes the parse
 * return null with one error naming the file and the field's path, while a reference to something
 * unknown is dropped with a warning and the rest is kept. In the tests that check messages a
 * MemoryLog is created just before the parse, so what it holds belongs to that parse.
 */
#include "engine/anim/skeleton_data.h"

#include <gtest/gtest.h>

#include "engine/log/debug_log.h"
#include "tests/support/skeleton_fixture.h"

using namespace engine;

namespace {

TEST(SkeletonData, ParsesBonesSlotsSkinsAndAnimations) {
    auto data = testsupport::Rig();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    // A parent is an index into the same bones list and comes before its child, here 1 for bone 2.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 1);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[0].attachment, "body");
    EXPECT_EQ(data->slots[1].attachment, "");
    // Colour channels are stored as fractions of 255, so a byte of 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(data->slots[2].color.a, 128 / 255.0f);
    ASSERT_TRUE(data->defaultSkin());
    // An attachment is found by slot index together with its name; a pair the skin does not hold
    // gives null, as with slot 1 and "hat/1" in skin-1 below.
    EXPECT_TRUE(data->defaultSkin()->Find(1, "hat/2"));
    EXPECT_TRUE(data->FindSkin("skin-1")->Find(0, "body"));
    EXPECT_FALSE(data->FindSkin("skin-1")->Find(1, "hat/1"));
    const Attachment* body = data->defaultSkin()->Find(0, "body");
    EXPECT_EQ(body->indices.size(), 6u);  // a square is two triangles
    const Animation* spin = data->FindAnimation("spin");
    // The pointer is dereferenced in the next checks, so a failed lookup has to end the test here.
    ASSERT_TRUE(spin);
    EXPECT_FLOAT_EQ(spin->duration, 1);
    ASSERT_EQ(spin->events.size(), 1u);
    EXPECT_EQ(spin->events[0].intValue, 7);
    EXPECT_EQ(spin->events[0].stringValue, "half");
    EXPECT_FALSE(data->FindAnimation("nope"));
}

TEST(SkeletonData, ConcavePolygonIsTriangulatedInsideItsOutline) {
    // An L shape, clockwise: three triangles, none covering the notch at (1.5, 1.5).
    auto data = SkeletonData::Parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": {"default": {"s": {"l": {"type": "shape", "color": "ffffffff",
                  "polygon": [0, 0, 0, 2, 1, 2, 1, 1, 2, 1, 2, 0]}}}}})",
                                    "l.json");
    ASSERT_TRUE(data);
    const Attachment* l = data->defaultSkin()->Find(0, "l");
    // A simple polygon of n corners splits into n - 2 triangles: the six corners give four, and
    // four times three is 12 indices.
    ASSERT_EQ(l->indices.size(), 12u);
    for (size_t i = 0; i < l->indices.size(); i += 3) {
        Vec2 a = l->points[l->indices[i]], b = l->points[l->indices[i + 1]], c = l->points[l->indices[i + 2]];
        Vec2 p{1.5f, 1.5f};
        // A point is inside a counter-clockwise triangle when it lies to the left of all three
        // edges, which is a positive cross product for each. With (0,0), (2,0), (2,1) the products
        // are 3, 0.5 and -1.5, so the notch point is outside. A point exactly on an edge gives 0
        // and counts as outside too.
        bool inside =
            Vec2::Cross(b - a, p - a) > 0 && Vec2::Cross(c - b, p - b) > 0 && Vec2::Cross(a - c, p - c) > 0;
        EXPECT_FALSE(inside) << "triangle " << i / 3;
        // The outline is given clockwise, yet the triangles must come out counter-clockwise. The
        // inside test above depends on that winding, since a clockwise triangle would never report
        // a point as inside. Zero fails as well, which rules out triangles without area.
        EXPECT_GT(Vec2::Cross(b - a, c - b), 0) << "counter-clockwise triangle " << i / 3;
    }
}

TEST(SkeletonData, MalformedFileNamesTheFileAndTheField) {
    // The field text is a fragment to look for in the message, so the wording around it may change
    // freely.
    struct Case {
        const char* json;
        const char* field;
    };
    // Paths join names with dots and list positions with brackets, as in rotate[1].time. From the
    // slot colour case on, each text opens with a valid root bone, so that parsing gets as far as
    // the field at fault. Key times must not go backwards: 0.2 after 0.5 is blamed on the second
    // key. An event at 0.8 in an animation lasting 0.5 is blamed on the duration.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"slots": []})", "bones: missing"},
        {R"({"bones": [{"x": 1}]})", "bones[0].name"},
        {R"({"bones": [{"name": "root", "rotation": "ten"}]})", "bones[0].rotation"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "fff"}]})",
         "slots[0].color"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"a": {"type": "image", "path": "x", "width": 1}}}}})",
         "skins.default.s.a.height"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"a": {"type": "shape", "polygon": [0, 0, 1, 1]}}}}})",
         "skins.default.s.a.color"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {}}}})", "animations.a.duration"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 1,
             "bones": {"root": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}}})",
         "animations.a.bones.root.rotate[1].time"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 1,
             "bones": {"root": {"rotate": [{"time": 0}]}}}}})",
         "animations.a.bones.root.rotate[0].value"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 0.5,
             "events": [{"time": 0.8, "name": "late"}]}}})",
         "animations.a.duration"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 1, "events": [{"time": 0.5}]}}})",
         "animations.a.events[0].name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Created inside the loop, so the count of one below belongs to this case alone.
        MemoryLog log;
        EXPECT_EQ(SkeletonData::Parse(c.json, "Skeletons/bad.json"), nullptr);
        // One fault must give one error, with no further ones following from it. This also guards
        // the reads of entries[0].
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(log.entries[0].text.find("Skeletons/bad.json"), std::string::npos) << log.entries[0].text;
        EXPECT_NE(log.entries[0].text.find(c.field), std::string::npos) << log.entries[0].text;
    }
}

TEST(SkeletonData, UnknownReferencesAreSkippedWithAWarning) {
    MemoryLog log;
    auto data = SkeletonData::Parse(R"({"bones": [{"name": "root"}, {"name": "lost", "parent": "ghost"}],
        "slots": [{"name": "s", "bone": "root"}, {"name": "t", "bone": "ghost"}],
        "skins": {"default": {"ghost": {}, "s": {"a": {"type": "mesh"}}}},
        "animations": {"a": {"duration": 1, "bones": {"ghost": {"rotate": [{"time": 0, "value": 1}]}},
                             "slots": {"ghost": {"color": [{"time": 0, "color": "ffffffff"}]}}}}})",
                                    "odd.json");
    ASSERT_TRUE(data);
    // The bone "lost" is left out altogether; it is not hung on the root in place of its unknown
    // parent.
    EXPECT_EQ(data->bones.size(), 1u);
    EXPECT_EQ(data->slots.size(), 1u);
    EXPECT_FALSE(data->defaultSkin()->Find(0, "a"));
    // The animation itself survives, with the tracks of unknown targets taken out.
    EXPECT_TRUE(data->FindAnimation("a")->timelines.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // One warning for each dropped item: bone "lost", slot "t", the skin's entry for slot "ghost",
    // the attachment of type "mesh", the bone track and the slot track.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animations.a.bones.ghost"));
}

// A bone whose parent is not before it: a cycle is named as one, with its bones; a parent listed later is out
// of order; a name no bone has is unknown.
TEST(SkeletonData, AMissingParentSaysWhy) {
    struct Case {
        const char* bones;
        const char* warning;
    };
    // In the first two cases the parent chain comes back to where it began, and the message spells
    // out that loop. In the third, b hangs on the root, so the chain ends and only the listing
    // order is wrong.
    for (const Case& c : {
             Case{R"({"name": "root"}, {"name": "a", "parent": "a"})", "bones form a cycle: a -> a"},
             Case{R"({"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"})",
                  "bones form a cycle: a -> b -> a"},
             Case{R"({"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"})",
                  "parent 'b' is listed after it"},
             Case{R"({"name": "root"}, {"name": "a", "parent": "ghost"})", "unknown bone 'ghost'"},
         }) {
        SCOPED_TRACE(c.bones);
        MemoryLog log;
        // The case holds just the list's contents. Wrapping it starts from a std::string because
        // two plain literals cannot be joined with +.
        auto data = SkeletonData::Parse(std::string(R"({"bones": [)") + c.bones + "]}", "cycle.json");
        // Even a cycle is not fatal: data is returned and the problem shows up as a warning.
        ASSERT_TRUE(data);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
}

}  // namespace
