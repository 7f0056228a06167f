#pragma once

// What the game's code needs from data/: the files the loading screen loads, the textures,
// sounds, fonts and localised texts that code names, and the vocabularies the tables must
// keep to. Content work extends these lists; the content tests check data/ against them.

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace content {

enum class Variant { Both, Mobile, Desktop };

// Content tables the loading screen loads into the permanent store (the sounds folder, the
// window atlas, the gate picture and the conversation skeletons are checked on their own).
struct TableFile {
    std::string_view file;  // relative to data/
    std::string_view root;  // expected root element
    std::string_view row;   // expected row element ("" when rows are free)
    int rows;               // exact row count, or -1 for "at least minRows"
    int minRows;
    Variant variant;
};
inline constexpr TableFile kLoadedTables[] = {
    {"Vallor_Decor.xml", "xml", "Decor", 45, 45, Variant::Both},
    {"DecorPos.xml", "data", "item", 45, 45, Variant::Both},
    {"Level_Reward.xml", "xml", "TipsAndFacts", 50, 50, Variant::Both},
    {"SceneInfo.xml", "xml", "Info", 15, 15, Variant::Both},
    {"Achievements.xml", "xml", "Info", 12, 12, Variant::Both},
    {"Vallor_Events.xml", "xml", "Story", 12, 12, Variant::Both},
    {"Item_Collection.xml", "xml", "ItemCollection", 20, 20, Variant::Both},
    {"Item_Craft.xml", "xml", "ItemCraft", 12, 12, Variant::Both},
    {"Trade.xml", "xml", "Trade", 12, 12, Variant::Both},
    {"Vallor_Quests.xml", "xml", "Quest", -1, 70, Variant::Mobile},
    {"Vallor_Quests_PC.xml", "xml", "Quest", -1, 70, Variant::Desktop},
    {"Vallor_TipsFacts.xml", "xml", "TipsAndFacts", -1, 30, Variant::Mobile},
    {"Vallor_TipsFacts_PC.xml", "xml", "TipsAndFacts", -1, 30, Variant::Desktop},
    {"Vallor_Dialogs.xml", "xml", "Tutorial", 20, 20, Variant::Mobile},
    {"Vallor_Dialogs_PC.xml", "xml", "Tutorial", 20, 20, Variant::Desktop},
};

inline constexpr std::string_view kTextureSizes[] = {"hd", "sd"};
inline constexpr double kSdScale = 0.8;

// Every window-atlas texture the code names.
inline constexpr std::string_view kWindowTextures[] = {
    // Window manager, controls, settings window, tooltip.
    "widget_BG",
    "blue_button",
    "close_button",
    "green_button_small",
    "purple_button_small",
    "button",
    "red_button",
    "arrow",
    "item_info",
    // Energy, experience and pickup widgets.
    "energyBar",
    "glass",
    "energyIndicator",
    "energy",
    "exp",
    "expBar",
    "expIndicator",
    "playerNameWidget",
    // Tutorial and story-event boxes.
    "textbox",
    "char_name_bg",
    "char_name",
    // Shared windows of the other screens.
    "title_widget",
    "help",
    "scroll",
    "left_sword",
    "trumpet_1",
    "fb_logo",
    "coins",
    "gems",
    "gold_star",
    "gray_star",
    "lumber",
    "nails",
    "brick",
    "materials",
    "magnifier",
    "binocular",
    "magnet",
    "scene_BG",
    "info_BG",
    "found_BG",
    "inventory_BG",
    "shop_blue_button",
    "shop_yellow_button",
    "stamp_widget",
    "stamp",
    "shop_0",
    "shop_1",
    "shop_2",
    "shop_3",
    "shop_4",
    "shop_5",
    "gems_0",
    "gems_1",
    "gems_2",
    "gems_3",
    "gems_4",
    "gems_5",
};

// Single pictures under each graphics folder, with their size in logical units (0: any).
struct Picture {
    std::string_view file;
    int width, height;
};
inline constexpr Picture kPictures[] = {
    {"gate_BG.jpg", 512, 600},  // the gates meet at x 512, so each is half the stage
    {"title/shimmer.png", 0, 0},
    {"logo.png", 1024, 600},  // stands in for the logo clip, stretched over the window
};

// Conversation speakers: atlas <id>, skeleton <id>sk, and the armature the speakers build.
inline constexpr std::pair<std::string_view, std::string_view> kSpeakers[] = {
    {"willy", "animation willy brindlewick"},
    {"edward", "animation edmund"},
    {"eville", "animation edison ville"},
};
inline constexpr std::string_view kSpeakerAnimations[] = {"idle", "bicara", "bicara 1", "ketawa"};

// Every sound the game plays by name (file name without extension, any case).
inline constexpr std::string_view kSounds[] = {
    "BGM_Menu",
    "BGM_HO1",
    "BGM_HO2",
    "BGM_M3",
    "BGM_Honey",
    "BGM_Plumber",
    "gate_close",
    "gate_open",
    "window_appears",
    "button_click",
    "wrong_click",
    "hint_1",
    "hint_2",
    "hint_3",
    "item_found_1",
    "item_found_2",
    "item_found_3",
    "item_found_4",
    "item_found_5",
    "item_found_6",
    "item_found_7",
    "item_found_8",
    "hint_sfx_1",
    "hint_sfx_2",
    "logo_found_1",
    "logo_found_2",
    "coin_found_1",
    "coin_found_2",
    "coin_found_1_V2",
    "coin_found_2_V2",
    "HOG_time",
    "collect_energy",
    "collect_energy_V2",
    "collect_exp",
    "collect_exp_V2",
    "title_animation",
    "opening_scene",
    "HOG_master",
    "level_up",
    "map_open",
    "Unlock_new_location",
    "quest_complete",
    "decor_purchase",
    "logo_stamp_1",
    "logo_stamp_2",
    "logo_stamp_3",
    "logo_collect",
    "Crafting",
    "myst_box",
    "got_Jackpot_prize",
    "got_good_prize",
    "got_useless_prize",
    "got_wonderful_prize",
    "found_item_1",
    "found_item_2",
    "match_wood_1",
    "match_wood_2",
    "match_nail_1",
    "match_nail_2",
    "match_stone_1",
    "match_stone_2",
    "clean_spider_1",
    "clean_spider_2",
    "clean_spider_3",
    "power_up_1",
    "power_up_2",
    "power_up_3",
    "HG_removed",
    "FG_zoom",
    // Played straight from the store.
    "rolling_wheel",
    "FG_launch_1",
    "FG_launch_2",
    "FG_launch_3",
    "FG_fuse",
    "HG_drag_1",
    "HG_drag_2",
    "HG_drag_3",
    "HG_drag_4",
    "HG_drag_5",
    "HG_drag_6",
    "HG_drag_7",
    "HG_drag_8",
};
inline constexpr std::string_view kMusic[] = {"BGM_Menu", "BGM_HO1", "BGM_HO2", "BGM_M3", "BGM_Honey", "BGM_Plumber"};

// Font names the text fields ask for; every one must resolve to a file.
inline constexpr std::string_view kFonts[] = {"brady",    "bradyedit", "bradyttf", "amble",
                                              "Pristina", "chelsea",   "komika"};
// Characters the bitmap fonts draw as icons.
inline constexpr std::pair<std::string_view, std::string_view> kIconGlyphs[] = {
    {"brady", "$~"},
    {"bradyedit", "$~@#>%^<&"},
};

// Button ids: each key's text is the key itself, except the three difficulty keys.
inline constexpr std::string_view kButtonKeys[] = {
    "Yes",
    "No",
    "Continue",
    "New Game",
    "Cancel",
    "Close",
    "Delete",
    "Create",
    "Select",
    "OK",
    "Throne Room",
    "Map",
    "Next Level",
    "Main Menu",
    "Resume",
    "Start",
    "Buy",
    "Buy Blueprint",
    "Build",
    "Unlock",
    "Use",
    "Can't Afford",
    "Spin",
    "Stop",
    "Wait",
    "Play",
    "Sound",
    "Music",
    "Relax Mode",
    "Leaderboard",
    "Submit Score",
    "Full Screen",
    "TabLeft",
    "TabRight",
    "ItemLeft",
    "ItemRight",
    "Get Materials",
    "Get Bonus",
    "Trade",
    "Share",
    "Post",
    "Accept",
    "Report Problem",
    "Classic",
    "Memory",
    "Survival",
    "Memory Flash",
    "Magic Lens",
    "Mirrored",
    "Night",
    "Clue Search",
    "Picture",
    "Silhouette",
    "Word",
    "Anagram",
    "Mystery",
    "Half Baked",
    "Negative",
    "Next Arrow",
    "Prev Arrow",
    "Next Preview",
    "Prev Preview",
    "Back",
    "Free Coins",
    "3x Free Coins",
    "Collect Reward",
    "Pick Photo",
};

// Texts fixed by the game: key and exact text (line breaks written as backslash-n).
inline constexpr std::pair<std::string_view, std::string_view> kFixedTexts[] = {
    {"easy_title", "EASY"},
    {"normal_title", "NORMAL"},
    {"hard_title", "HARD"},
    {"easy_info", "Unlimited Time!\\nEarn 1x Score"},
    {"normal_info", "Limited Time!\\nEarn 2x Score"},
    {"hard_info", "Very Limited Time!\\nEarn 3x Score"},
    {"coins_shop", "Coins Shop"},
    {"current_coins", "Current Coins: "},
    {"coins_desc", "Run out of coins? The City Hall has you covered!"},
    {"black_desc", "Black Friday - Get 100% Bonus!"},
    {"coins_text", "money"},
    {"gems_shop", "Gems Shop"},
    {"current_gems", "Current Gems: "},
    {"gems_desc", "Run out of gems? The City Hall has you covered!"},
    {"gems_text", "gems"},
    {"daily_bonus", "DAILY BONUS"},
    {"settings", "Settings"},
    {"market", "Market"},
    // The market: its heading, prices and purple captions; the offers' labels and goods read their keys.
    {"hints", "Hints"},
    {"dollar", "$"},
    {"energy_full", "Energy Full"},
    {"locked", "Locked"},
    {"Half Potion", "Half Potion"},
    {"Full Potion", "Full Potion"},
    {"100 Materials", "100 Materials"},
    {"10 Magnifier", "10 Magnifier"},
    {"5 Binocular", "5 Binocular"},
    {"5 Magnet", "5 Magnet"},
    {"Energy", "Energy"},
    {"Materials", "Materials"},
    {"Magnifier", "Magnifier"},
    {"Binocular", "Binocular"},
    {"Magnet", "Magnet"},
    {"daily_lucky_wheel", "DAILY LUCKY WHEEL"},
    {"daily_wheel_info", "Come back everyday to Spin and Win prizes!"},
    {"level_complete", "Level Complete"},
    {"pause", "PAUSED"},
    {"latar_0", "Road to Castle"},
    {"latar_1", "Castle Gate"},
    {"latar_2", "Hallway"},
    {"latar_3", "Library"},
    {"latar_4", "Queen's Desk"},
    {"latar_5", "Weapon Room"},
    {"latar_6", "Wizard Desk"},
    {"latar_7", "Kitchen"},
    {"latar_8", "Wizard Room"},
    {"latar_9", "Reading Room"},
    {"latar_10", "Gazebo"},
    {"latar_11", "Tower"},
    {"latar_12", "Garden"},
    {"latar_13", "Storage Room"},
    {"latar_14", "Royal Bedroom"},
    {"you_can_find", "You may find these collectible items:"},
    {"times_up", "Times up!"},
    {"honey_collected", "Honey Collected: "},
    {"coins_earned", "Coins Earned: "},
    {"dollar", "$"},
    {"gem", "~"},
    {"complete_bonus", "(complete bonus)"},
    {"search_mode", "SEARCH MODE"},
    {"search_info", "How do you want to play?"},
    {"select_player", "Select Player"},
    {"select_difficulty", "SELECT DIFFICULTY"},
    {"extras", "EXTRAS"},
    {"items_matched", "Items Matched: "},
    {"match5", "Match 5: "},
    {"times", "times"},
    {"web_cleared", "Webs Cleared: "},
    {"your_reward", "Your Reward: "},
    {"complete_100", "100% complete "},
    {"greenhouse_effect", "Greenhouse Effect: "},
    {"bonus", "bonus"},
    {"your_coins", "Your Coins: "},
    {"cup_collected", "Vintage Tea Cup Collected: "},
    {"bonus_coins", "Bonus Coins: "},
    {"wood_collected", "Wood Collected: "},
    {"nail_collected", "Nail Collected: "},
    {"brick_collected", "Brick Collected: "},
    {"rocket_launched", "Rockets Launched: "},
    {"longest_combo", "Longest Combo: "},
    {"purchase_success", "Purchase Success"},
    {"memorize_info", "MEMORIZE THESE ITEMS!"},
    {"story_mode", "STORY MODE"},
    {"current_server_time", "Current server time: "},
    {"bonus_hints_event", "Bonus Hints Event"},
    {"christmas_info", "Login everyday to get lots of Hints!"},
    {"christmas_info_bawah", "Promo starts at 21 Dec through 27 Dec 2014"},
    {"day", "Day "},
    {"hints", "Hints"},
    {"claimed_christmas_info", "You've claimed your bonus today. Come back tomorrow!"},
    {"Coins", "Coins"},
    {"hint", "Hint"},
    {"claim", "CLAIM"},
    {"your_coins_was", "Your coins was: "},
    {"your_purchase", "\\nYour purchase: "},
    {"thank_purchase", "Thank you for your purchase!"},
    {"purchase_thank_info", "If you have any issues regarding this purchase, please do email us for quick assistance!"},
    {"ON", "ON"},
    {"OFF", "OFF"},
    {"full_screen", "Full Screen: "},
    {"not_enough_coins", "Not Enough Coins"},
    {"energy_full", "Energy Full"},
    {"locked", "Locked"},
    {"Half Potion", "Half Potion"},
    {"Full Potion", "Full Potion"},
    {"100 Materials", "100 Materials"},
    {"10 Magnifier", "10 Magnifier"},
    {"5 Binocular", "5 Binocular"},
    {"5 Magnet", "5 Magnet"},
    {"Energy", "Energy"},
    {"Materials", "Materials"},
    {"Magnifier", "Magnifier"},
    {"Binocular", "Binocular"},
    {"Magnet", "Magnet"},
    {"you_found", "You found: "},
    {"items_found", "Items Found: "},
    {"coins_found", "Coins Found: "},
    {"time_bonus", "Time Bonus"},
    {"total_coins", "Total Coins: "},
    {"now_loading", "Now Loading..."},
};
// Further keys the shell and the shared services look up (any wording).
inline constexpr std::string_view kShellKeys[] = {
    "Fun Facts",
    "refill",
    "special_offer",
    "Skip",
    "Pass",
    "Claim Reward",
    "Please wait",
    "connecting_server",
    "NOT ENOUGH ENERGY",
    "your_energy",
    "energy_needed",
    "refill_info",
    "enable_coins_info",
    "not_enough_coin_info",
    "Not Enough Gems",
    "enable_gem_info",
    // The market's confirmation, receipt and notices.
    "confirm_buy",
    "confirm_buy_info",
    "for",
    "current",
    "Your",
    "was",
    "now",
    "you_bought",
    "Bought",
    "energy_full_info",
    "item_locked",
    "item_locked_info",
    "Level Up",
    "reached_level",
    "unlocked_hint",
    "Max Energy",
    "Congratulations",
    "Are you sure?",
};

// Vocabularies of the tables.
inline constexpr std::string_view kItems[] = {
    "Amethyst", "Antique Coin", "Bee Hive",      "Box",       "Brooch",     "Brush",        "Candle",   "Cauldron",
    "Chain",    "Charcoal",     "Compass",       "Cup",       "Diamond",    "Djembe",       "Flute",    "Glass Ball",
    "Gold Bar", "Grape",        "Hammer",        "Herb",      "Honey Bee",  "Honey Spoon",  "Horn",     "Jar",
    "Knife",    "Lamp",         "Lion Ornament", "Lute",      "Magic Book", "Magic Powder", "Meat",     "Mirror",
    "Mortar",   "Ore",          "Pearl",         "Post Horn", "Ruby",       "Sapphire",     "Scissors", "Shell",
    "Shield",   "Skull",        "Smoking Pipe",  "Staff",     "Steel",      "Tobacco Leaf", "Trumpet",  "Vase",
    "Violin",   "Water",        "Wood Branch",
};
inline constexpr std::string_view kIngredients[] = {"Charcoal", "Diamond", "Glass Ball", "Herb",       "Magic Powder",
                                                    "Ore",      "Steel",   "Water",      "Wood Branch"};
inline constexpr std::string_view kAmulets[] = {"Energy Drink",  "Double Coins", "Magnifier Hint", "Binocular Hint",
                                                "Magnet Hint",   "Moves Card",   "Lucky Drop",     "Exp Star",
                                                "Energy Refill", "Pocket Watch", "Snowflake",      "Searchlight"};
inline constexpr std::string_view kDecorCategories[] = {
    "WALLPAPER",     "FLOWER_POT", "DESK",       "FLAG",      "FENCE",  "ROOM_DIVIDER", "STANDING_CANDLE", "WALL_TORCH",
    "DOORWAY_FRAME", "CURTAIN",    "CHANDELIER", "ROYAL_RUG", "PILLAR", "THRONE",       "KNIGHT"};
inline constexpr std::string_view kDecorNames[] = {
    "Wallpaper", "Flower Pot", "Desk",       "Banner",    "Wall",   "Room Divider", "Standing Candle", "Wall Torch",
    "Archway",   "Curtain",    "Chandelier", "Royal Rug", "Pillar", "Throne",       "Knight"};
// Categories built from a blueprint with materials (the others are bought with coins).
inline constexpr int kBlueprintCategories[] = {2, 4, 6, 8, 12, 13, 14};
inline constexpr std::string_view kDecorStems[] = {"wallpaper",   "flower",       "desk",   "flag",     "stoneFence",
                                                   "roomDivider", "candleHolder", "torch",  "corridor", "curtain",
                                                   "chandelier",  "rug",          "pillar", "throne",   "knight"};
inline constexpr std::string_view kDecorPairStems[] = {"flag",    "stoneFence", "candleHolder", "torch",
                                                       "curtain", "rug",        "pillar",       "throne"};
inline constexpr std::string_view kQuestIds[] = {
    "HO_LOCATION",        "DECOR_BUY",          "COIN_FIND",       "ZOOM_IN",          "QUILLFEN_LOGO",
    "OBSERVE_MODE",       "ACHIEVEMENT_SCREEN", "HO_MULTIPLE",     "ITEM_COUNT",       "GAME_NEGATIVE",
    "HO_TIMED",           "DECOR_OWN",          "HO_ACCURACY",     "GAME_MFLASH",      "HO_STARS",
    "GAME_MEMORY",        "GAME_LENS",          "RATE_GAME",       "GAME_DIFFERENCE",  "GAME_HALF",
    "PLAYER_LEVEL",       "LUCKY_SPIN",         "HO_FOUND",        "SWAP_DECOR",       "ITEM_CRAFT",
    "ITEM_USE",           "MONEY_EARNED",       "HO_NOHINTS",      "GAME_M3HEX",       "GAME_M3CLEAN",
    "FRONT_GATE_MASTERY", "GAME_M3MATERIAL",    "FB_CONNECT",      "MATERIALS_GATHER", "FB_SHARE",
    "DECOR_SET",          "ENERGY_REFILL",      "CHALLENGE_LEVEL", "GAME_PLUMBER",     "ANAGRAM_TIMED",
    "HO_SINGLE_SESSION",  "M3_MATCHFIVE",       "GAME_NIGHT",      "ACHIEVEMENT_STAR", "FIREWORKS_LAUNCH",
    "GAME_EXPRESS",       "KEEP_COINS",         "HONEY_COUNT",     "GAME_LEVEL",       "ACHIEVEMENT_TROPHY"};
inline constexpr std::string_view kQuestRewards[] = {"MONEY", "MAGNIFIER", "BINOCULAR", "MAGNET", "MATERIALS", "GEM"};
// Quests whose being given reveals a button elsewhere.
inline constexpr int kRevealingQuests[] = {6, 13, 15, 36};
inline constexpr std::string_view kTipRequirements[] = {"achievement", "coins", "logo",        "lucky spin", "hint 2",
                                                        "hint 3",      "shop",  "material m3", "clean m3"};
inline constexpr std::string_view kStorySpeakers[] = {"Willy", "Edward", "E. Ville"};
// Story events: trigger and number of text pieces, in playing order.
inline constexpr std::pair<std::string_view, int> kStories[] = {
    {"Tap Quest#1", 3},  {"Tap Quest#4", 4},  {"Tap Quest#5", 3},  {"Tap Quest#11", 3},
    {"After HOG#10", 3}, {"Tap Quest#17", 2}, {"Tap Quest#19", 2}, {"Tap Quest#27", 2},
    {"Tap Quest#40", 2}, {"Tap Quest#53", 3}, {"Tap Quest#50", 3}, {"Tap Quest#70", 3},
};

// Tutorial dialogues: the steps each needs at least, and the steps that wait for a player
// action (those must offer no button, or hide themselves with blockNext).
// The steps whose main button the script reacts to ("clicked_ok") must offer it.
struct DialogueRule {
    std::string_view id;
    int minSteps;
    std::array<int, 6> waiting;  // -1 pads
    std::array<int, 4> buttons;  // -1 pads
};
inline constexpr DialogueRule kDialogues[] = {
    {"OPENING", 4, {2, 3, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"LEVEL_1", 4, {1, 2, -1, -1, -1, -1}, {0, -1, -1, -1}},
    {"MAP_1", 10, {2, 3, 4, 9, -1, -1}, {5, 6, 7, 8}},
    {"LEVEL_2", 5, {-1, -1, -1, -1, -1, -1}, {4, -1, -1, -1}},
    {"MAP_2", 3, {1, 2, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"LEVEL_3", 3, {-1, -1, -1, -1, -1, -1}, {2, -1, -1, -1}},
    {"LEVEL_COMPLETE_3", 5, {3, 4, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"DECOR_3", 2, {0, -1, -1, -1, -1, -1}, {1, -1, -1, -1}},
    {"MAP_3", 4, {2, 3, -1, -1, -1, -1}, {1, -1, -1, -1}},
    {"DECOR_4", 4, {1, 3, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"FIRST_BLUEPRINT", 7, {2, 4, 5, 6, -1, -1}, {-1, -1, -1, -1}},
    {"MATCH3_MATERIAL", 3, {2, -1, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"AFTER_GOT_MATERIAL", 3, {1, 2, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"MATCH3_CLEAN", 4, {3, -1, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"MATCH3_HEX", 10, {7, -1, -1, -1, -1, -1}, {5, 6, 9, -1}},
    {"PLUMBER_GAME", 8, {5, 6, -1, -1, -1, -1}, {4, 7, -1, -1}},
    {"ITEM_COLLECTION", 4, {2, 3, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"HO_MEMORYFLASH", 1, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1}},
    {"HO_ANAGRAM", 1, {-1, -1, -1, -1, -1, -1}, {0, -1, -1, -1}},
    {"HO_HALFBAKED", 1, {-1, -1, -1, -1, -1, -1}, {0, -1, -1, -1}},
};
// Arrows whose target exists only in some dialogues: the throne room's objects while the
// throne room shows (its dialogues 7, 9, 10, 12 and 16), the result window's buttons in
// LEVEL_COMPLETE_3, the match-3 board's marked move in the match-3 lessons.
inline constexpr std::pair<std::string_view, std::array<int, 5>> kArrowPlaces[] = {
    {"Item Collection btn", {7, 9, 10, 12, 16}}, {"Stamp btn", {7, 9, 10, 12, 16}},
    {"Lucky spin btn", {7, 9, 10, 12, 16}},      {"Mystery Box btn", {7, 9, 10, 12, 16}},
    {"Extras btn", {7, 9, 10, 12, 16}},          {"M3 Clean  btn", {7, 9, 10, 12, 16}},
    {"Camera btn", {7, 9, 10, 12, 16}},          {"Floor blueprint", {7, 9, 10, 12, 16}},
    {"Decor Button", {6, 6, 6, 6, 6}},           {"Accept Button", {6, 6, 6, 6, 6}},
    {"Make a match", {11, 13, 11, 13, 11}},
};
// Targets that no dialogue can find while it runs.
inline constexpr std::string_view kArrowsWithoutTarget[] = {"Dropped item", "Letters btn", "Quillfen logo",
                                                            "First slot"};
inline constexpr int kMatch3Dialogues[] = {11, 13};
// The speaker's skeleton (one of kSpeakers, whose files the texture checks read): the
// character's own, Willy's for every other name.
inline std::string_view speakerSkeleton(std::string_view speaker) {
    if (speaker == "Edward") return "edward";
    if (speaker == "Eville" || speaker == "E.Ville" || speaker == "E. Ville") return "eville";
    return "willy";
}
// Arrows fixed for the first three dialogues: dialogue, step, key.
inline constexpr std::tuple<int, int, std::string_view> kFixedArrows[] = {
    {0, 2, "Dot_1"},     {0, 3, "play_btn"},   {1, 0, "Item List"}, {1, 1, "\"barrel\" item"}, {1, 2, "Hint btn"},
    {2, 2, "Quest btn"}, {2, 3, "Quest_ok"},   {2, 4, "Dot_1"},     {2, 5, "Mode icon"},       {2, 6, "Stars"},
    {2, 7, "Item Drop"}, {2, 8, "Energy Bar"}, {2, 9, "play_btn"},
};
// Every pointer target the tutorial knows.
inline constexpr std::string_view kArrowKeys[] = {
    "Dot_1",
    "Dot_2",
    "play_btn",
    "Item List",
    "Quest btn",
    "Mode icon",
    "Stars",
    "Item Drop",
    "Drop Reward",
    "Decor Button",
    "Accept Button",
    "Finish quest",
    "Quest_ok",
    "Unlock btn",
    "Item Collection btn",
    "Ruby item",
    "Craft btn",
    "Money indicator",
    "Jumble Sale btn",
    "\"barrel\" item",
    "Money on table",
    "Energy Bar",
    "Energy Decor",
    "Market btn",
    "Decor Buy",
    "Blueprint icon",
    "Build btn",
    "Materials needed",
    "Build btn 2",
    "Close btn",
    "Close Quest",
    "Get Materials btn",
    "Rope 1",
    "Rope 2",
    "Floor blueprint",
    "Chair",
    "Time bar",
    "match 3 bar",
    "Target",
    "Pause btn",
    "Hint btn",
    "Buy btn",
    "Level Bar",
    "Observe btn",
    "Make a match",
    "Honey Tiles",
    "Dropped item",
    "energy",
    "Energy",
    "Money bg",
    "Achievement btn",
    "Letters btn",
    "Quillfen logo",
    "Stamp btn",
    "First slot",
    "Lucky spin btn",
    "Mystery Box btn",
    "Extras btn",
    "M3 Clean  btn",
    "Camera btn",
    "Right arrow",
    "Fire",
};

// The settings file, read by position: group names and their element names in order.
struct SettingsGroup {
    std::string_view name;
    std::array<std::string_view, 7> elements;  // "" pads
};
inline constexpr SettingsGroup kSettingsGroups[] = {
    {"Product",
     {"Name", "Version", "PackageName", "TextureSize", "EmbedAssets", "EncryptAssets", "handleDeactivateEvent"}},
    {"Publishing", {"Platform", "Publisher", "NetworkAds", "ExternalAds", "", "", ""}},
    {"Debug", {"ShowStats", "TrainingMode", "", "", "", "", ""}},
    {"Support", {"DevName", "DevWebsite", "DevSupport", "", "", "", ""}},
    {"Deployment", {"RemoteSettingsUrl", "ServerClockUrl", "DebugProfiles", "", "", "", ""}},
};
// Values the shipped settings must hold: group, element, text.
inline constexpr std::tuple<int, int, std::string_view> kSettingsValues[] = {
    {0, 0, "Brindlewick 2"}, {0, 1, "1.0.6b"}, {0, 3, "hd"}, {0, 5, "false"}, {0, 6, "true"},
    {1, 1, "NONE"},          {2, 0, "false"},  {4, 0, ""},   {4, 1, ""},      {4, 2, "GrAbEvErY,PaNtHeRkItEs"},
};

}  // namespace content
