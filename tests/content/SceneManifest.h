#pragma once

// What the hidden-object plays need from data/: the scenes and their packs, the screen's
// atlas, the items atlas, the particle files and the texts of the hidden-object game.

#include <string_view>

namespace content {

// File stems of the scenes by scene id, as the hidden-object screen names them.
inline constexpr std::string_view kSceneStems[] = {
    "Road To Castle", "Castle Gate", "Hallway",       "Book Shelves", "Queen Desk",
    "Weapon Room",    "Wizard Desk", "Royal Kitchen", "Wizard Room",  "Reading Room",
    "Gazebo",         "Tower",       "Secret Garden", "Storage Room", "King And Queen Bedroom"};
inline constexpr int kBackgroundWidth = 824, kBackgroundHeight = 600;
// Scenes whose effects pulse the light "lighting,shade", and the scene of the fence.
inline constexpr int kLightingScenes[] = {8, 10, 12};
inline constexpr int kFenceScene = 1;
inline constexpr int kFenceX = 288, kFenceY = 226;
// Pack C packs that scatter the ten coins.
inline constexpr int kCoinHuntPacks = 3;

// The screen's atlas "HiddenObjectScreen" (also the puzzle screens' HUD atlas).
inline constexpr std::string_view kHoScreenTextures[] = {
    "ui_bg",        "hint1",    "hint2",     "hint3",      "pause_button", "sound_on",
    "sound_off",    "music_on", "music_off", "timer_fill", "timer_glass",  "lion_head",
    "timer_freeze", "slot_BG",  "penalty",   "magnet",     "binoculars",   "bingkaiSenter",
};
// Amulet pictures of the "items" atlas (after the 51 item pictures).
inline constexpr std::string_view kAmuletPictures[] = {
    "energy_drink", "double_coins", "moves_card",  "lucky_drop",     "exp_star",       "energy_refill",
    "pocket_watch", "snowflake",    "searchlight", "magnifier_hint", "binocular_hint", "magnet_hint"};

// Particle configurations and their textures, under graphic/<size>/particle/.
inline constexpr std::string_view kParticleConfigs[] = {"hint_ps", "star_ps", "magnet1",
                                                        "magnet2", "api",     "congrats_particle"};
inline constexpr std::string_view kParticleTextures[] = {"hint_ps_tex", "star_ps_tex", "circle_tex",
                                                         "congrats_texture"};

// Window-atlas textures of the pause, result and failure windows.
inline constexpr std::string_view kHoWindowTextures[] = {
    "title_widget", "scene_BG", "info_BG", "gray_star",   "gold_star", "found_BG",           "itemCollectionBtn",
    "fb_logo",      "coins",    "gems",    "full_potion", "energy",    "green_button_small", "purple_button_small"};

// Localisation keys the hidden-object game looks up (any wording, never empty).
inline constexpr std::string_view kHoKeys[] = {
    "Found Coin",         "Found Logo",          "be_careful",      "penalty_info",   "game_timer",     "s_seconds",
    "memorize_info",      "relax_info",          "confirm_map",     "confirm_throne", "Level Failed",   "fail_info",
    "customer_served",    "complete_all_levels", "Congratulations", "level_complete", "you_found",      "items_found",
    "coins_found",        "time_bonus",          "total_coins",     "coins_earned",   "special_offer",  "dollar",
    "current_coins",      "coins_text",          "pause",           "Buy Magnifiers", "Buy Binoculars", "Buy Magnets",
    "buy_magnifier_info", "buy_binoculars_info", "buy_magnet_info", "Are you sure?"};

}  // namespace content
