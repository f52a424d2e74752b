/*
 * Checks the skeleton JSON files directly, without the animation runtime. Load turns a name into
 * JSON, ExpectWellFormed verifies the structure shared by all of them, and the remaining tests
 * check the names, key values and sizes that particular skeletons must have. Tests of a single
 * skeleton first assert that it is an object, since Load reports failure only through the value it
 * returns.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/content/content_names.h"

using nlohmann::json;

namespace {

// A missing file gives null and bad text a discarded value. Neither is an object, so one
// is_object() check in the caller covers both.
json Load(const std::string& name) {
    auto text = engine::Resources::LoadText(name, ".json");
    if (!text) return json();
    return json::parse(*text, nullptr, /*allow_exceptions=*/false);
}

bool HasImage(const std::string& path) {
    const std::array<std::string_view, 1> png = {".png"};
    return engine::Resources::Resolve(path, png).has_value();
}

// The first and last columns of a picture with any visible pixel, as shares of its width (0..1).
std::pair<float, float> OpaqueColumns(const std::string& path) {
    const std::array<std::string_view, 1> png = {".png"};
    auto file = engine::Resources::Resolve(path, png);
    SDL_Surface* loaded = file ? IMG_Load(file->c_str()) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) {
        ADD_FAILURE() << path << " does not load";
        // Reached with loaded null when the file is missing or undecodable, which SDL_FreeSurface
        // ignores, or with a real surface when only the conversion failed.
        SDL_FreeSurface(loaded);
        // Full width, the most cautious answer, lets the caller finish its sums after the failure
        // is recorded.
        return {0, 1};
    }
    // Starting values lie outside the picture on opposite sides, so the first visible pixel
    // replaces both.
    int first = rgba->w, last = -1;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (pixels[y * rgba->pitch + x * 4 + 3] > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    float width = static_cast<float>(rgba->w);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    // last + 1 is the right edge of the last visible column. In a picture 100 wide with columns 10
    // to 89 visible, the result is 0.10 and 0.90.
    return {static_cast<float>(first) / width, static_cast<float>(last + 1) / width};
}

// An item without a name is collected as an empty string instead of throwing.
std::set<std::string> Names(const json& list) {
    std::set<std::string> out;
    for (const json& item : list)
        out.insert(item.value("name", ""));
    return out;
}

// Structure every skeleton must keep for the runtime to load it whole (docs/skeleton-format.md).
void ExpectWellFormed(const std::string& name, const json& skeleton) {
    // This assert leaves only this function, so the calling loop still goes on to the next
    // skeleton. A required key that is absent makes at() throw instead, which ends the test as a
    // failure.
    ASSERT_TRUE(skeleton.is_object()) << name << " does not parse";
    std::set<std::string> bones;
    // The set holds only the bones read so far, so a parent must come earlier in the list than its
    // child. A bone listed before its parent fails even though both exist.
    for (const json& bone : skeleton.at("bones")) {
        if (bone.contains("parent")) {
            EXPECT_TRUE(bones.count(bone.at("parent").get<std::string>())) << name << ": parent after child";
        }
        bones.insert(bone.at("name").get<std::string>());
    }
    std::set<std::string> slots;
    for (const json& slot : skeleton.at("slots")) {
        EXPECT_TRUE(bones.count(slot.at("bone").get<std::string>())) << name << ": slot on unknown bone";
        slots.insert(slot.at("name").get<std::string>());
    }
    ASSERT_TRUE(skeleton.at("skins").contains("default")) << name;
    // Skins nest as skin, slot, attachment. Slots are checked against the set gathered above,
    // which is why the slot list is read first.
    for (const auto& [skin, by_slot] : skeleton.at("skins").items()) {
        for (const auto& [slot, attachments] : by_slot.items()) {
            EXPECT_TRUE(slots.count(slot)) << name << ": skin " << skin << " names unknown slot " << slot;
            for (const auto& [attachment_name, attachment] : attachments.items()) {
                std::string type = attachment.value("type", "");
                EXPECT_TRUE(type == "image" || type == "shape") << name << ": " << attachment_name;
                // Only images have a picture to look up; shapes carry none to check.
                if (type == "image") {
                    EXPECT_TRUE(HasImage(attachment.at("path").get<std::string>()))
                        << name << ": missing image " << attachment.at("path");
                }
            }
        }
    }
    for (const auto& [anim, body] : skeleton.at("animations").items()) {
        double duration = body.at("duration").get<double>();
        EXPECT_GT(duration, 0) << name << " " << anim;
        auto check_keys = [&](const json& keys) {
            // Starting below zero lets the first key sit at time 0. After that times must strictly
            // rise: 0, 0.5, 0.5 fails on the third key, and with a duration of 1 a key at 1 still
            // passes.
            double last = -1;
            for (const json& key : keys) {
                double time = key.at("time").get<double>();
                EXPECT_GT(time, last) << name << " " << anim << ": keys out of order";
                EXPECT_LE(time, duration) << name << " " << anim << ": key after the end";
                last = time;
            }
        };
        // Kept in a named variable because items() refers to the JSON it is called on, and a
        // temporary could be gone before the loop runs. An animation that moves no bones gets an
        // empty object and is skipped.
        const json bone_timelines = body.value("bones", json::object());
        for (const auto& [bone, timelines] : bone_timelines.items()) {
            EXPECT_TRUE(bones.count(bone)) << name << " " << anim << ": unknown bone " << bone;
            for (const auto& [kind, keys] : timelines.items())
                check_keys(keys);
        }
        const json slot_timelines = body.value("slots", json::object());
        for (const auto& [slot, timelines] : slot_timelines.items()) {
            EXPECT_TRUE(slots.count(slot)) << name << " " << anim << ": unknown slot " << slot;
            for (const auto& [kind, keys] : timelines.items())
                check_keys(keys);
        }
        const json events = body.value("events", json::array());
        // Events obey the same timing rule as keys, so two events at one moment fail.
        check_keys(events);
    }
}

std::set<std::string> Animations(const json& skeleton) {
    std::set<std::string> out;
    for (const auto& [anim, body] : skeleton.at("animations").items())
        out.insert(anim);
    return out;
}

// An animation without an events list counts as zero, while an unknown animation name throws.
size_t EventCount(const json& skeleton, const std::string& anim) {
    return skeleton.at("animations").at(anim).value("events", json::array()).size();
}

}  // namespace

TEST(SkeletonFiles, EverySkeletonParsesAndIsWellFormed) {
    for (const std::string& name : content_names::Skeletons())
        ExpectWellFormed(name, Load(name));
}

TEST(SkeletonFiles, EveryScrewLookHasItsFourAnimations) {
    for (int look = 0; look < content_names::kScrews; ++look) {
        json screw = Load("Skeletons/screw_" + std::to_string(look));
        ASSERT_TRUE(screw.is_object()) << look;
        for (const char* anim : {"on", "off", "idle-on", "idle-off"})
            EXPECT_TRUE(Animations(screw).count(anim)) << "screw_" << look << " lacks " << anim;
    }
}

// The raise must read at a glance on every look: the screw's bone rises well clear of its slot (its
// Transform stays put, the undo records it) and the halo ends nearly opaque; the drive-in undoes both.
TEST(SkeletonFiles, EveryScrewLookRisesClearlyAndLightsItsHaloThenSettles) {
    constexpr double kClearLift = 0.25;
    constexpr int kBrightGlow = 0xe0;
    // Returns a copy of the last key, the pose the animation ends on. "translate" reads the bone
    // "screw"; any other kind reads the color of the slot "glow".
    auto endOf = [](const json& screw, const char* anim, const char* kind) {
        const json& body = screw.at("animations").at(anim);
        return std::string(kind) == "translate" ? body.at("bones").at("screw").at("translate").back()
                                                : body.at("slots").at("glow").at("color").back();
    };
    // Skips the six color digits and reads the rest as hexadecimal alpha: "ffffffe0" gives e0,
    // which is 224 and just meets kBrightGlow.
    auto alpha = [](const json& key) {
        return std::stoi(key.at("color").get<std::string>().substr(6), nullptr, 16);
    };
    for (int look = 0; look < content_names::kScrews; ++look) {
        json screw = Load("Skeletons/screw_" + std::to_string(look));
        ASSERT_TRUE(screw.is_object()) << look;
        // A key without y counts as 0, which fails the raise here but passes the settled check for
        // "off".
        EXPECT_GE(endOf(screw, "on", "translate").value("y", 0.0), kClearLift) << "screw_" << look;
        EXPECT_GE(alpha(endOf(screw, "on", "color")), kBrightGlow) << "screw_" << look;
        EXPECT_EQ(endOf(screw, "off", "translate").value("y", 0.0), 0.0) << "screw_" << look;
        EXPECT_EQ(alpha(endOf(screw, "off", "color")), 0) << "screw_" << look;
    }
}

TEST(SkeletonFiles, CharacterWearsEverySkinAndHat) {
    json character = Load("Skeletons/character");
    ASSERT_TRUE(character.is_object());
    // Entry 0 has no numbered skin; "skin-none" is required separately and the loop starts at 1,
    // giving skin-1 to skin-18.
    EXPECT_TRUE(character.at("skins").contains("skin-none"));
    for (int skin = 1; skin < content_names::kSkins; ++skin)
        EXPECT_TRUE(character.at("skins").contains("skin-" + std::to_string(skin))) << skin;
    EXPECT_TRUE(Names(character.at("slots")).count("hair-item"));
    // Hats are attachments of one slot in the default skin, not skins of their own, so they are
    // looked up by attachment name, hair/shop/1 to hair/shop/26.
    const json& hats = character.at("skins").at("default").at("hair-item");
    for (int hat = 1; hat < content_names::kHats; ++hat)
        EXPECT_TRUE(hats.contains("hair/shop/" + std::to_string(hat))) << hat;
    for (const char* anim : {"idle", "start", "move", "end", "win", "lose", "wave"})
        EXPECT_TRUE(Animations(character).count(anim)) << anim;
}

TEST(SkeletonFiles, SkillGuideHasExactlyOneEventAtTheHit) {
    json guide = Load("Skeletons/skill_guide");
    ASSERT_TRUE(guide.is_object());
    // Both names are asserted first, because the loop below visits only animations that exist and
    // would pass without "broken".
    ASSERT_TRUE(Animations(guide).count("click-idle"));
    ASSERT_TRUE(Animations(guide).count("broken"));
    // Any event re-runs the stored hit action, so "broken" carries one and nothing else carries any.
    for (const std::string& anim : Animations(guide))
        EXPECT_EQ(EventCount(guide, anim), anim == "broken" ? 1u : 0u);
}

TEST(SkeletonFiles, HintHandAndLogoHaveTheirAnimations) {
    json hand = Load("Skeletons/hint_hand");
    json logo = Load("Skeletons/logo");
    ASSERT_TRUE(hand.is_object());
    ASSERT_TRUE(logo.is_object());
    EXPECT_TRUE(Animations(hand).count("be"));
    EXPECT_TRUE(Animations(hand).count("idle"));
    EXPECT_TRUE(Animations(logo).count("Logo_Start"));
    EXPECT_TRUE(Animations(logo).count("Logo_Idle"));
}

// The logo's screws sit clear of its title's letters, at the title's largest swell.
TEST(SkeletonFiles, TheLogoScrewsSitClearOfTheTitle) {
    json logo = Load("Skeletons/logo");
    ASSERT_TRUE(logo.is_object());
    const json& skin = logo["skins"]["default"];
    const json& title = skin["title"]["title"];
    const json& screw = skin["screw-r"]["screw"];
    // Distance from the picture's centre to its farther visible edge, in the skeleton's units.
    // Visible shares 0.1 to 0.8 at width 2 give max(0.4, 0.3) * 2 = 0.8.
    auto half = [](const json& image) {
        auto [first, last] = OpaqueColumns(image["path"].get<std::string>());
        return std::max(0.5f - first, last - 0.5f) * image["width"].get<float>();
    };
    // Starts at the resting size, so scale keys below 1 cannot shrink the title in this check.
    float swell = 1;
    for (const auto& [name, animation] : logo["animations"].items())
        if (animation["bones"].contains("title"))
            for (const json& key : animation["bones"]["title"]["scale"])
                swell = std::max(swell, key["x"].get<float>());
    float titleEdge = half(title) * swell;
    for (const json& bone : logo["bones"]) {
        std::string name = bone["name"];
        // Only bones named with this prefix are measured; the title and other bones are passed
        // over.
        if (name.rfind("screw-", 0) != 0) continue;
        SCOPED_TRACE(name);
        // The absolute value treats left and right screws alike, with the title taken as centred
        // on x = 0. A screw at -3 with half width 0.4 has its inner edge at 2.6; a title edge at
        // 2.5 leaves 0.1 and passes.
        float inner = std::abs(bone["x"].get<float>()) - half(screw);
        EXPECT_GT(inner - titleEdge, 0.05f) << "title reaches " << titleEdge << ", screw from " << inner;
    }
}
