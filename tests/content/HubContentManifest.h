#pragma once

// What the throne room needs from data/: its layout item by item, the pictures of its atlas,
// its wallpapers and its other pictures.

#include "content/MenuContentManifest.h"

#include <string_view>

namespace content {

// The decor pictures of the layout, bottom to top; each starts with its stem's option 1.
inline constexpr std::string_view kHubDecorImages[] = {
    "pillarPair1",       "pillarPair2", "corridor",        "rugPair1",        "rugPair2",     "flagPair1",
    "flagPair2",         "torchPair1",  "torchPair2",      "curtainPair1",    "curtainPair2", "roomDivider",
    "thronePair1",       "thronePair2", "stoneFencePair1", "stoneFencePair2", "knight",       "candleHolderPair1",
    "candleHolderPair2", "desk",        "flower",          "chandelier"};

inline constexpr LayoutItem kHubControls[] = {
    {"BTN", "settingBtn", "settingsBtn", 1000, 24.5, {}},
    {"BTN", "fullScreenBtn", "fullScreenBtn", 958, 24.5, {}},
    {"BTN", "achievementBtn", "achievementBtn", 915, 24.5, {}},
    {"BTN", "snapBtn", "snapBtn", 870, 24.5, {}},
    {"BTN", "shopBtn", "shopBtn", 65, 546, {}},
    {"BTN", "marketBtn", "marketBtn", 190, 543.5, {}},
    {"BTN", "getMaterialBtn", "getMaterialBtn", 965, 117, {}},
    {"BTN", "cleanAisleBtn", "cleanAisleBtn", 965, 380, {}},
    {"BTN", "stampRewardBtn", "stampRewardBtn", 420, 545, {}},
    {"BTN", "spinWheelBtn", "spinWheelBtn", 519, 545, {}},
    {"BTN", "mysteryBoxBtn", "mysteryBoxBtn", 717, 545, {}},
    {"BTN", "extrasBtn", "extrasBtn", 618, 545, {}},
    {"BTN", "itemCollectionBtn", "itemCollectionBtn", 321, 545, {}},
    {"BTN", "rocketBtn", "rocketBtn", 965, 295, {}},
    {"BTN", "collectHoneyBtn", "collectHoneyBtn", 965, 208, {}},
    {"IMG", "coinBG", "coin_material_bg", 74, 21, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"BTN", "buyCoin", "buyCoinGemBtn", 138.5, 20.5, {{{"baseScale", "1.15"}}}},
    {"IMG", "coinIcon", "coins", 36.5, 21, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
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
       {"color", "0xFFFFFF"},
       {"text", "x 999999"}}}},
    {"IMG", "gemsBG", "coin_material_bg", 73, 64, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"BTN", "buyGems", "buyCoinGemBtn", 138.5, 63.5, {{{"baseScale", "1.15"}}}},
    {"IMG", "gemsIcon", "gems", 34.5, 63.5, {{{"scaleX", "1.1"}, {"scaleY", "1.1"}}}},
    {"TXT",
     "gemsTxt",
     "",
     30,
     65.5,
     {{{"width", "180"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"},
       {"text", "x 999999"}}}},
    {"IMG", "lumberBG", "coin_material_bg", 608, 80, {{{"scaleX", "0.75"}, {"scaleY", "0.75"}}}},
    {"IMG", "lumberIcon", "lumber", 578, 80, {}},
    {"TXT",
     "lumberTxt",
     "",
     568,
     80,
     {{{"width", "150"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"},
       {"text", "x 99999"}}}},
    {"IMG", "nailBG", "coin_material_bg", 419, 80, {{{"scaleX", "0.75"}, {"scaleY", "0.75"}}}},
    {"IMG", "nailIcon", "nails", 390.5, 80, {}},
    {"TXT",
     "nailsTxt",
     "",
     380.5,
     80,
     {{{"width", "150"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"},
       {"text", "x 99999"}}}},
    {"IMG", "brickBG", "coin_material_bg", 513, 80, {{{"scaleX", "0.75"}, {"scaleY", "0.75"}}}},
    {"IMG", "brickIcon", "brick", 483.5, 80, {}},
    {"TXT",
     "brickTxt",
     "",
     473.5,
     80,
     {{{"width", "150"},
       {"height", "50"},
       {"hAlign", "right"},
       {"font", "brady"},
       {"size", "20"},
       {"color", "0xFFFFFF"},
       {"text", "x 99999"}}}},
    {"BTN", "playBtn", "levelSelectBtn", 930, 515, {}},
};

// Pictures of the hub atlas beyond the layout's and the decor options: the defaults, the
// flame, the marks, and the grey faces of the timed buttons.
inline constexpr std::string_view kHubExtraTextures[] = {
    "pillar_default",     "rug_default",        "api",
    "blueprint",          "exclamation_mark",   "getMaterialBtn_gray",
    "cleanAisleBtn_gray", "spinWheelBtn_gray",  "collectHoneyBtn_gray",
    "rocketBtn_gray",     "mysteryBoxBtn_gray", "stampRewardBtn_gray"};

// The item panel's pictures in the hub atlas.
inline constexpr std::string_view kItemPanelTextures[] = {
    "item_collection_bg",      "item_collection_box",       "item_collection_glass", "item_collection_tab",
    "item_collection_tab_off", "item_collection_btn_right", "item_collection_btn_up"};

// The market's pictures of the goods in the hub atlas (its half potion is the window atlas's
// "energy").
inline constexpr std::string_view kMarketTextures[] = {"full_potion", "materials", "magnifier", "binocular", "magnet"};

// Pictures beside the atlas (graphic folder, logical size).
struct HubPicture {
    std::string_view file;
    int width, height;
};
inline constexpr HubPicture kHubPictures[] = {
    {"decor_bg/wallpaper_default.jpg", 1024, 600},
    {"decor_bg/wallpaper_1.jpg", 1024, 600},
    {"decor_bg/wallpaper_2.jpg", 1024, 600},
    {"decor_bg/wallpaper_3.jpg", 1024, 600},
    {"decor/light_effect.png", 0, 0},
    {"decor/letter.png", 0, 0},
    {"particle/dust.png", 0, 0},
};

}  // namespace content
