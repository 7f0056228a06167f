/*
 * Answers questions about quest task ids from two parallel tables, the counting policies in the
 * header and the label texts here, both indexed by id. Quest labels become ids through byName, and
 * nameOf goes the other way. Lookups by id pass through one range check, so an unknown id gives a
 * neutral answer instead of reading past a table.
 */
#include "game/QuestID.h"

namespace game {
namespace {

// The position of a label is its id, so the order must follow the constants in the header:
// "LUCKY_SPIN" stands at 22 because the empty string holds place 21. Leaving out an entry still
// compiles, but it shifts each later label down by one and leaves an empty label at the end.
constexpr std::array<std::string_view, QuestID::TOTAL_QUEST_ID> kNames{"HO_LOCATION",        "DECOR_BUY",
                                                                       "COIN_FIND",          "ZOOM_IN",
                                                                       "QUILLFEN_LOGO",      "OBSERVE_MODE",
                                                                       "ACHIEVEMENT_SCREEN", "HO_MULTIPLE",
                                                                       "ITEM_COUNT",         "GAME_NEGATIVE",
                                                                       "HO_TIMED",           "DECOR_OWN",
                                                                       "HO_ACCURACY",        "GAME_MFLASH",
                                                                       "HO_STARS",           "GAME_MEMORY",
                                                                       "GAME_LENS",          "RATE_GAME",
                                                                       "GAME_DIFFERENCE",    "GAME_HALF",
                                                                       "PLAYER_LEVEL",       "",
                                                                       "LUCKY_SPIN",         "HO_FOUND",
                                                                       "SWAP_DECOR",         "ITEM_CRAFT",
                                                                       "ITEM_USE",           "MONEY_EARNED",
                                                                       "HO_NOHINTS",         "GAME_M3HEX",
                                                                       "GAME_M3CLEAN",       "FRONT_GATE_MASTERY",
                                                                       "GAME_M3MATERIAL",    "FB_CONNECT",
                                                                       "MATERIALS_GATHER",   "FB_SHARE",
                                                                       "DECOR_SET",          "ENERGY_REFILL",
                                                                       "CHALLENGE_LEVEL",    "GAME_PLUMBER",
                                                                       "ANAGRAM_TIMED",      "HO_SINGLE_SESSION",
                                                                       "M3_MATCHFIVE",       "GAME_NIGHT",
                                                                       "ACHIEVEMENT_STAR",   "FIREWORKS_LAUNCH",
                                                                       "GAME_EXPRESS",       "KEEP_COINS",
                                                                       "HONEY_COUNT",        "GAME_LEVEL",
                                                                       "ACHIEVEMENT_TROPHY"};

bool inTable(int id) { return id >= 0 && id < QuestID::TOTAL_QUEST_ID; }

}  // namespace

// An id such as -1 or 51 gives 0, a value that no entry of QUEST_TYPES uses, so callers can tell
// it from a real policy.
int QuestID::policy(int id) { return inTable(id) ? QUEST_TYPES[static_cast<std::size_t>(id)] : 0; }

// The list is kept by hand and cannot be derived from the policy: DECOR_BUY has policy 1, HO_TIMED
// 2, KEEP_COINS 3 and ITEM_USE 5, yet all four are here. A new id shows its progress unless it is
// added.
bool QuestID::dontShowProgress(int id) {
    switch (id) {
        case DECOR_BUY:
        case HO_MULTIPLE:
        case PLAYER_LEVEL:
        case ITEM_USE:
        case HO_TIMED:
        case ANAGRAM_TIMED:
        case MATERIALS_GATHER:
        case KEEP_COINS:
        case DECOR_SET:
        case FIREWORKS_LAUNCH:
        case ACHIEVEMENT_STAR:
        case GAME_LEVEL:
        case ACHIEVEMENT_TROPHY: return true;
        default: return false;
    }
}

std::optional<int> QuestID::byName(std::string_view label) {
    // Without this check an empty label would match the reserved slot and return 21 as if it were
    // a real task.
    if (label.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == label) return static_cast<int>(i);
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view QuestID::nameOf(int id) { return inTable(id) ? kNames[static_cast<std::size_t>(id)] : ""; }

}  // namespace game
