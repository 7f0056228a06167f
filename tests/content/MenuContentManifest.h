#pragma once

// What the title screen, the level map with its scene window, trader and inventory, the
// achievements screen and the extras need from data/: their layout files item by item,
// the textures of their atlases, their backgrounds, fonts and localised texts.

#include <array>
#include <string_view>
#include <utility>

namespace content {

// One layout item as the screen relies on it. Attributes are compared as written, numbers
// as numbers; an attribute listed with "" must be absent.
struct LayoutItem {
    std::string_view kind, key, texture;
    double x, y;
    std::array<std::pair<std::string_view, std::string_view>, 8> attrs;
};

inline constexpr LayoutItem kLevelSelectLayout[] = {
    {"BTN", "settingBtn", "settingsBtn", 1000, -50, {}},
    {"BTN", "fullScreenBtn", "fullScreenBtn", 958, -50, {}},
    {"BTN", "achievementBtn", "achievementBtn", 915, -50, {}},
    {"BTN", "inventoryBtn", "inventoryBtn", -50, 170, {}},
    {"BTN", "backBtn", "backBtn", -60, 540, {}},
    {"BTN", "fbBtn", "WIN:fb_logo", 840, -50, {{{"baseScale", "0.5"}}}},
    {"IMG", "coinBG", "coin_material_bg", 74, 21, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"IMG", "gemBG", "coin_material_bg", 73, 54, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"IMG", "starBG", "coin_material_bg", 65, 87, {{{"scaleX", "0.95"}, {"scaleY", ""}}}},
    {"BTN", "buyCoin", "buyCoinGemBtn", 138.5, 20.5, {{{"baseScale", "1.15"}}}},
    {"BTN", "buyGem", "buyCoinGemBtn", 138.5, 53.5, {{{"baseScale", "1.15"}}}},
    {"IMG", "coinIcon", "coins", 33, 21, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"IMG", "gemsIcon", "gems", 32, 52, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"IMG", "starIcon", "gold_star", 30, 89, {}},
    {"TXT",
     "coinTxt",
     "",
     30,
     21,
     {{{"width", "180"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"}}}},
    {"TXT",
     "gemsTxt",
     "",
     30,
     55.5,
     {{{"width", "180"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"}}}},
    {"TXT",
     "starTxt",
     "",
     21,
     87.5,
     {{{"width", "180"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"},
       {"text", "0 / 75"}}}},
};

inline constexpr LayoutItem kMainMenuLayout[] = {
    {"BTN", "title", "title", 256, 158, {{{"baseScale", "0.75"}, {"btnText", ""}}}},
    {"BTN", "music", "music_on", 110, -60, {{{"btnText", ""}}}},
    {"BTN", "sound", "sound_on", 50, -60, {{{"btnText", ""}}}},
    {"BTN",
     "story",
     "flag_button",
     1300,
     250,
     {{{"btnText", "PLAY"}, {"font", "britannic"}, {"size", "25"}, {"color", "0xFFFF00"}, {"baseScale", ""}}}},
    {"BTN",
     "moreGames",
     "flag_button",
     1300,
     350,
     {{{"btnText", "MORE GAMES"}, {"size", "23"}, {"baseScale", "0.85"}}}},
    {"BTN", "credits", "flag_button", 1300, 450, {{{"btnText", "CREDITS"}, {"size", "25"}, {"baseScale", "0.85"}}}},
    {"BTN", "exit", "flag_button", 1300, 550, {{{"btnText", "EXIT"}, {"size", "25"}, {"baseScale", "0.85"}}}},
    {"TXT",
     "playerText",
     "",
     -300,
     540,
     {{{"width", "350"},
       {"height", "50"},
       {"hAlign", "left"},
       {"font", "britannic"},
       {"size", "22"},
       {"color", "0xFFFFFF"}}}},
    {"TXT",
     "changePlayerText",
     "",
     -350,
     570,
     {{{"width", "400"},
       {"height", "50"},
       {"hAlign", "left"},
       {"font", "britannic"},
       {"size", "22"},
       {"color", "0xFFFF00"},
       {"text", "If this is not you, tap here!"}}}},
};

inline constexpr LayoutItem kAchievementLayout[] = {
    {"BTN", "backButton", "back_button", 109, 561, {{{"btnText", "Back"}, {"font", "brady"}, {"size", "48"}}}},
    {"BTN", "claimButton", "claim_button", 769, 510, {{{"btnText", "Claim"}}}},
    {"IMG", "titleWidget", "WIN:title_widget", 510, 36.5, {}},
    {"IMG", "completeFill", "complete_fill", 767.5, 391.5, {}},
    {"TXT", "percentTxt", "", 767.5, 392.5, {{{"width", "170"}, {"height", "31"}, {"size", "23"}}}},
    {"IMG", "completeGlass", "complete_glass", 767, 389.5, {}},
    {"IMG", "coins", "coins", 711, 355.5, {}},
    {"TXT",
     "achievementTitle",
     "",
     512,
     36.5,
     {{{"width", "600"}, {"height", "100"}, {"text", "Achievements"}, {"size", "48"}, {"color", "0xFFFF00"}}}},
    {"TXT",
     "achievementName",
     "",
     762,
     170,
     {{{"width", "250"}, {"height", "50"}, {"text", "Numismatist"}, {"size", "40"}, {"color", "0xFF00FF"}}}},
    {"TXT",
     "achievementDesc",
     "",
     762,
     270,
     {{{"width", "250"}, {"height", "200"}, {"text", "Find hidden coins scattered in HO scenes"}, {"size", "32"}}}},
    {"TXT", "coinTxt", "", 772, 355.5, {{{"width", "250"}, {"height", "200"}, {"size", "32"}}}},
    {"BTN", "nextBtn", "WIN:arrow", 452.5, 289.5, {{{"btnText", ""}}}},
    {"BTN", "prevBtn", "WIN:arrow", 54, 289.5, {{{"btnText", ""}}}},
};

// A screen's own files: its atlas (every texture its code names), its background's size
// in logical units and the layout it builds.
struct ScreenContent {
    std::string_view className;
    int bgWidth, bgHeight;
    const LayoutItem* layout;
    std::size_t layoutSize;
};
inline constexpr ScreenContent kMenuScreens[] = {
    {"LevelSelectScreen", 1024, 768, kLevelSelectLayout, std::size(kLevelSelectLayout)},
    {"MainMenuScreen", 1024, 600, kMainMenuLayout, std::size(kMainMenuLayout)},
    {"AchievementScreen", 1024, 600, kAchievementLayout, std::size(kAchievementLayout)},
};
// The pan rules of the map keep the zoomed background over the stage only when it is this large.
inline constexpr int kMapBackgroundMinWidth = 1024, kMapBackgroundMinHeight = 630;

inline constexpr std::string_view kLevelSelectTextures[] = {
    "map",
    "scroll",
    "dot",
    "locked",
    "unlocked",
    "flag",
    "exclamation_mark",
    "gold_star",
    "quad_1",
    "quad_2",
    "quad_3",
    "quad_4",
    "quad_5",
    "quad_6",
    "quad_7",
    "quad_8",
    "quad_9",
    "quad_10",
    "quad_11",
    "quad_12",
    "quad_13",
    "quad_14",
    "settingsBtn",
    "fullScreenBtn",
    "achievementBtn",
    "inventoryBtn",
    "backBtn",
    "coin_material_bg",
    "buyCoinGemBtn",
    "coins",
    "gems",
    // Scene window, mode badges, inventory buttons.
    "playBtn",
    "mode_bg",
    "chain",
    "key",
    "picture_mode",
    "silhoutte_mode",
    "word_mode",
    "anagram_mode",
    "night_mode",
    "mirror_mode",
    "negative_mode",
    "lens_mode",
    "half_info",
    "mystery_mode",
    "memory_picture",
    "memory_word",
    "memory_flash",
    "clue_search",
    "bonus_mode",
    "express_mode",
    "item_hunt",
    "infoBtn",
    "useBtn",
    // The trader.
    "charPointer",
    "charBG",
    "char_frame",
    "frame_edit",
    "char_16",
};
// The map picture spans the stage's width; the scroll's clip and the opening assume it.
inline constexpr int kMapPictureWidth = 1024;

inline constexpr std::string_view kMainMenuTextures[] = {
    "title",       "music_on", "music_off", "sound_on",        "sound_off",
    "flag_button", "shield",   "sword",     "ribbon_belakang", "quillfenlogo",
};
// The ribbon's frames: "pita_" and a zero-padded number from 00, at least this many.
inline constexpr std::string_view kRibbonPrefix = "pita_";
inline constexpr int kRibbonMinFrames = 2;

inline constexpr std::string_view kAchievementTextures[] = {
    "back_button", "claim_button", "complete_fill", "complete_glass", "coins",       "star_holder", "star",
    "numismatist", "observer",     "investor",      "harvester",      "item_hunter", "makeover",    "cryptographer",
    "antiquary",   "explorer",     "apiarist",      "pyrotechnician", "grand_cup",
};

// Window-atlas textures the scene window, inventory, trader and extras lay out by size.
struct SizedTexture {
    std::string_view name;
    int width, height;  // logical units; 0 for "at most" checks below
};
inline constexpr SizedTexture kWindowSizes[] = {{"blue_button", 180, 60}};
// Stars laid 40 units apart (the scene window's mastery slots) must not overlap.
inline constexpr std::pair<std::string_view, std::string_view> kNarrowStars[] = {
    {"window", "gold_star"}, {"window", "gray_star"}, {"LevelSelectScreen", "gold_star"}};
inline constexpr int kStarMaxWidth = 40;

// Font names the text fields of these screens and windows ask for.
inline constexpr std::string_view kMenuFonts[] = {"britannic", "Narkisim", "Verdana",   "Pristina",
                                                  "chelsea",   "brady",    "bradyedit", "bradyttf"};
// Words the reward texts turn into icons of "bradyedit".
inline constexpr std::string_view kIconWords[] = {"money",     "magnifier", "binocular", "magnet",
                                                  "materials", "gem",       "exp",       "energy"};

// Localised texts of these screens and windows (any wording, never empty).
inline constexpr std::string_view kMenuKeys[] = {
    // Scene window and unlocking.
    "best_score",
    "Mastery",
    "use_key",
    "unlocked_key",
    "requirement",
    "Achieve",
    "mastery_star",
    "current_star",
    "current_level",
    "you_can_find",
    // Profiles.
    "NONE",
    "Create Player",
    "Enter Your Name",
    "TRY AGAIN",
    "same_name_info",
    "Delete Player",
    "confirm_delete",
    "confirm_new_game",
    "story_info",
    "select_player",
    "story_mode",
    // Achievements, exit, credits.
    "GET REWARD",
    "Coins",
    "Exit Game",
    "confirm_exit",
    "credits_producers",
    "credits_concept",
    "credits_lead_artist",
    "credits_programmers",
    "credits_graphic_artists",
    "credits_rights",
    // Inventory and trader.
    "INVENTORY",
    "Help",
    "Inventory_Help",
    "In Use",
    "confirm_buy",
    "confirm_buy_info",
    "for",
    "dollar",
    "gem",
    "Trade Item",
    // Extras.
    "extras",
    "continue_uppercase",
    "saved_game",
    "want_continue",
    "search_mode",
    "search_info",
    "select_difficulty",
    "locked_uppercase",
    "BUY EXTRAS",
    "buy_extras_info",
    "UNLOCKED EXTRAS",
    "You have unlocked",
    "in EXTRAS",
    "NEGATIVE MODE",
    "NIGHT MODE",
    "MIRRORED MODE",
    "ANAGRAM MODE",
};

// The level map's particle configurations (under particle/ of each graphics folder) and the
// texture each is made for, a picture beside it.
inline constexpr std::pair<std::string_view, std::string_view> kMenuParticles[] = {
    {"star_ps", "star_ps_tex"}, {"congrats_particle", "congrats_texture"}};

// The trader's offers: the currency words of a "Regular" amount.
inline constexpr std::string_view kCurrencyWords[] = {"Coins", "Gems"};
inline constexpr int kTradeRows = 12;
inline constexpr int kAchievementRows = 12;
inline constexpr int kGrandTrophyTarget = 11;

}  // namespace content
