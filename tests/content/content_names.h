/*
 * Builds the lists of sound, picture and skeleton names, without extensions, that the content
 * tests walk. Names in a numbered family are generated from the counts at the top, so raising a
 * count makes the tests demand the new files at once. Sounds and music share one list and are told
 * apart later by their folder prefix, which IsMusic reads.
 */
#pragma once
// The resource names the game loads, as the code spells them. The content build must provide every one.

#include <string>
#include <vector>

namespace content_names {

// Levels count from 1, so this is also the last number: LV1 to LV80 and IconLevels/1 to
// IconLevels/80.
inline constexpr int kLevels = 80;
// The three shop counts include entry 0, so their last index is one less than the count: 19 skins
// are Shops/Skins/0 to Shops/Skins/18.
inline constexpr int kSkins = 19;   // SkinType Normal + Skin_1..Skin_18
inline constexpr int kScrews = 16;  // ScrewType Normal + Screw_1..Screw_15
inline constexpr int kHats = 27;    // HatType Normal + Hat_1..Hat_26

/// Every sound: effects, fixed clips and win jingles under "Sounds/", music loops under "Music/".
inline std::vector<std::string> Sounds() {
    // These must match the file names letter for letter, capitals included. Changing a spelling
    // here without renaming the file makes the lookup fail.
    std::vector<std::string> names = {"sfx_button",
                                      "sfx_ui_select",
                                      "sfx_screw_off",
                                      "sfx_screw_on",
                                      "sfx_wrong_hole",
                                      "sfx_wood",
                                      "sfx_whoosh",
                                      "sfx_clatter",
                                      "sfx_lose",
                                      "sfx_unlock",
                                      "sfx_btn_hint",
                                      "sfx_button_hamer_hit",
                                      "sfx_btn_play",
                                      "sfx_button_shop",
                                      "sfx_button_broken",
                                      "sfx_btn_setting_show",
                                      "sfx_btn_setting_close",
                                      "sfx_button_next",
                                      "sfx_popup_revive",
                                      "sfx_button_revive",
                                      "sfx_TIME_COUTDOWN_LOOP",
                                      "sfx_popup_node",
                                      "sfx_buy_item_reward",
                                      "sfx_SELLECT_ITEM_SHOP",
                                      "sfx_popup_gif",
                                      "sfx_button_collect_item",
                                      "play_button",
                                      "choice_level",
                                      "page_turn",
                                      "dialog_win_1",
                                      "dialog_win_2",
                                      "dialog_win_3",
                                      "win_1",
                                      "lose_1"};
    for (int level = 1; level <= kLevels; ++level)
        names.push_back("LV" + std::to_string(level));
    // The prefix goes on before the music is added. With the two steps swapped, a loop would
    // become "Sounds/Music/game_1" and IsMusic would no longer recognise it.
    for (std::string& name : names)
        name = "Sounds/" + name;
    for (const char* music : {"game_1", "game_2", "menu_1", "menu_2", "list_1", "list_2"})
        names.push_back(std::string("Music/") + music);
    // 34 fixed names, 80 level clips and 6 music loops make 120 entries.
    return names;
}

/// Music loops among Sounds().
inline bool IsMusic(const std::string& name) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "Music/menu_1" passes, "Sounds/LV1" does not.
    return name.rfind("Music/", 0) == 0;
}

// PNG names grouped by folder, 220 in all: 62 shop pictures, 80 level icons, 43 under UI, 20 under
// Board and 15 under Particles. The tests report a failure by name, so the order carries no
// meaning.
inline std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    for (int i = 0; i < kSkins; ++i)
        names.push_back("Shops/Skins/" + std::to_string(i));
    for (int i = 0; i < kScrews; ++i)
        names.push_back("Shops/Screws/" + std::to_string(i));
    for (int i = 0; i < kHats; ++i)
        names.push_back("Shops/Hats/" + std::to_string(i));
    // Starts at 1 and includes kLevels, unlike the shop loops above, because the number in the
    // name is the level number.
    for (int i = 1; i <= kLevels; ++i)
        names.push_back("IconLevels/" + std::to_string(i));
    for (const char* button : {"play",      "next",     "replay",    "home", "list", "settings", "music_on",
                               "music_off", "sound_on", "sound_off", "hint", "skip", "undo",     "skill",
                               "shop",      "close",    "policy",    "rate", "back", "video"})
        names.push_back(std::string("UI/button_") + button);
    for (const char* ui :
         {"toggle_on",    "toggle_off",   "star_on",   "star_off",          "panel",           "panel_small",
          "panel_ribbon", "bg_game",      "bg_menu",   "bg_list",           "cell_passed",     "cell_playing",
          "cell_locked",  "cell_tick",    "cell_lock", "cell_question",     "bar_back",        "bar_fill",
          "warning",      "warning_sign", "fade",      "button_wide_green", "button_wide_wood"})
        names.push_back(std::string("UI/") + ui);
    for (const char* board : {"background", "hole_rim", "plank_shadow", "slot", "slot_locked", "slot_cover",
                              "key", "lock", "item", "hint_marker", "rope", "wire"})
        names.push_back(std::string("Board/") + board);
    // Eight wood pictures, wood_0 to wood_7. This count and the six particle variants below are
    // written here alone, so a new variant needs its loop limit raised to be checked.
    for (int i = 0; i < 8; ++i)
        names.push_back("Board/wood_" + std::to_string(i));
    for (int i = 0; i < 6; ++i) {
        names.push_back("Particles/chip_" + std::to_string(i));
        names.push_back("Particles/confetti_" + std::to_string(i));
    }
    for (const char* particle : {"spark", "glow", "dust"})
        names.push_back(std::string("Particles/") + particle);
    return names;
}

// Four named skeletons plus one for each screw look, screw_0 to screw_15, so a screw needs both a
// shop picture and a skeleton under the same number.
inline std::vector<std::string> Skeletons() {
    std::vector<std::string> names = {"Skeletons/character", "Skeletons/skill_guide", "Skeletons/hint_hand",
                                      "Skeletons/logo"};
    for (int i = 0; i < kScrews; ++i)
        names.push_back("Skeletons/screw_" + std::to_string(i));
    return names;
}

}  // namespace content_names
