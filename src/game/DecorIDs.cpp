#include "game/DecorIDs.h"

#include <algorithm>

namespace game {

const std::array<std::string, DecorIDs::TOTAL_CATEGORIES> DecorIDs::decorNames = {
    "wallpaper", "flower",  "desk",       "flag", "stoneFence", "roomDivider", "candleHolder", "torch",
    "corridor",  "curtain", "chandelier", "rug",  "pillar",     "throne",      "knight"};

namespace {

constexpr std::array<std::string_view, 8> kPairs = {"pillar", "rug",     "candleHolder", "stoneFence",
                                                    "throne", "curtain", "torch",        "flag"};

constexpr std::array<std::string_view, DecorIDs::TOTAL_CATEGORIES> kDisplayNames = {
    "Wallpaper", "Flower Pot", "Desk",       "Banner",    "Wall",   "Room Divider", "Standing Candle", "Wall Torch",
    "Archway",   "Curtain",    "Chandelier", "Royal Rug", "Pillar", "Throne",       "Knight"};

}  // namespace

bool DecorIDs::hasPairDecorItem(std::string_view stem) {
    return std::find(kPairs.begin(), kPairs.end(), stem) != kPairs.end();
}

bool DecorIDs::hasDefault(int id) { return id == PILLAR || id == ROYAL_RUG; }

std::string DecorIDs::getDecorNameByID(int id) {
    if (id < 0 || id >= TOTAL_CATEGORIES) return "Invalid";
    return std::string(kDisplayNames[static_cast<std::size_t>(id)]);
}

int DecorIDs::getDefaultX(int id) { return id == PILLAR ? 385 : id == ROYAL_RUG ? 348 : 0; }

int DecorIDs::getDefaultY(int id) { return id == PILLAR ? 260 : id == ROYAL_RUG ? 532 : 0; }

int DecorIDs::getDefaultSecondX(int id) { return id == PILLAR ? 651 : id == ROYAL_RUG ? 680 : 0; }

}  // namespace game
