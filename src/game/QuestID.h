#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The quest task ids (they index TPlayerData::questCount) and the counting policy of each.
// Id 21 is a reserved slot kept so that saved counters keep their positions.
struct QuestID {
    static constexpr int HO_LOCATION = 0;
    static constexpr int DECOR_BUY = 1;
    static constexpr int COIN_FIND = 2;
    static constexpr int ZOOM_IN = 3;
    static constexpr int QUILLFEN_LOGO = 4;
    static constexpr int OBSERVE_MODE = 5;
    static constexpr int ACHIEVEMENT_SCREEN = 6;
    static constexpr int HO_MULTIPLE = 7;
    static constexpr int ITEM_COUNT = 8;
    static constexpr int GAME_NEGATIVE = 9;
    static constexpr int HO_TIMED = 10;
    static constexpr int DECOR_OWN = 11;
    static constexpr int HO_ACCURACY = 12;
    static constexpr int GAME_MFLASH = 13;
    static constexpr int HO_STARS = 14;
    static constexpr int GAME_MEMORY = 15;
    static constexpr int GAME_LENS = 16;
    static constexpr int RATE_GAME = 17;
    static constexpr int GAME_DIFFERENCE = 18;
    static constexpr int GAME_HALF = 19;
    static constexpr int PLAYER_LEVEL = 20;
    static constexpr int LUCKY_SPIN = 22;
    static constexpr int HO_FOUND = 23;
    static constexpr int SWAP_DECOR = 24;
    static constexpr int ITEM_CRAFT = 25;
    static constexpr int ITEM_USE = 26;
    static constexpr int MONEY_EARNED = 27;
    static constexpr int HO_NOHINTS = 28;
    static constexpr int GAME_M3HEX = 29;
    static constexpr int GAME_M3CLEAN = 30;
    static constexpr int FRONT_GATE_MASTERY = 31;
    static constexpr int GAME_M3MATERIAL = 32;
    static constexpr int FB_CONNECT = 33;
    static constexpr int MATERIALS_GATHER = 34;
    static constexpr int FB_SHARE = 35;
    static constexpr int DECOR_SET = 36;
    static constexpr int ENERGY_REFILL = 37;
    static constexpr int CHALLENGE_LEVEL = 38;
    static constexpr int GAME_PLUMBER = 39;
    static constexpr int ANAGRAM_TIMED = 40;
    static constexpr int HO_SINGLE_SESSION = 41;
    static constexpr int M3_MATCHFIVE = 42;
    static constexpr int GAME_NIGHT = 43;
    static constexpr int ACHIEVEMENT_STAR = 44;
    static constexpr int FIREWORKS_LAUNCH = 45;
    static constexpr int GAME_EXPRESS = 46;
    static constexpr int KEEP_COINS = 47;
    static constexpr int HONEY_COUNT = 48;
    static constexpr int GAME_LEVEL = 49;
    static constexpr int ACHIEVEMENT_TROPHY = 50;

    static constexpr int TOTAL_QUEST_ID = 51;

    // 1 counts always; 2, 3 and 5 only while an active quest holds the task; 2 marks the
    // timed tasks, whose unplayed counter is the largest int.
    static constexpr std::array<int, TOTAL_QUEST_ID> QUEST_TYPES{5, 1, 5, 3, 5, 3, 4, 1, 5, 5, 2, 1, 4, 5, 1, 5, 5,
                                                                 1, 5, 5, 1, 1, 4, 5, 4, 5, 5, 5, 5, 5, 5, 1, 5, 1,
                                                                 5, 5, 1, 5, 5, 5, 2, 5, 5, 5, 1, 5, 5, 3, 5, 1, 1};

    // The policy of an id, 0 outside the table.
    static int policy(int id);
    // The ids whose tasks are judged on a value the letter does not count up (a target met
    // or not at one moment): their letter shows no progress line.
    static bool dontShowProgress(int id);
    // The id a quest file's task label names (the constant's name), none for an unknown label.
    static std::optional<int> byName(std::string_view label);
    // The constant's name of an id ("" for the reserved slot and outside the table).
    static std::string_view nameOf(int id);
};

}  // namespace game
