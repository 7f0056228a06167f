/*
 * Fixes the numbers by which tutorial dialogues are told apart, running without gaps from 0 to 19
 * so that each can serve as an array position.
 */
#pragma once

namespace game {

// The dialogue ids of the tutorial; they index TPlayerData::tutorialShowed.
struct TutorialID {
    static constexpr int OPENING = 0;
    static constexpr int LEVEL_1 = 1;
    static constexpr int MAP_1 = 2;
    static constexpr int LEVEL_2 = 3;
    static constexpr int MAP_2 = 4;
    static constexpr int LEVEL_3 = 5;
    static constexpr int LEVEL_COMPLETE_3 = 6;
    static constexpr int DECOR_3 = 7;
    static constexpr int MAP_3 = 8;
    static constexpr int DECOR_4 = 9;
    static constexpr int FIRST_BLUEPRINT = 10;
    static constexpr int MATCH3_MATERIAL = 11;
    static constexpr int AFTER_GOT_MATERIAL = 12;
    static constexpr int MATCH3_CLEAN = 13;
    static constexpr int MATCH3_HEX = 14;
    static constexpr int PLUMBER_GAME = 15;
    static constexpr int ITEM_COLLECTION = 16;
    static constexpr int HO_MEMORYFLASH = 17;
    static constexpr int HO_ANAGRAM = 18;
    static constexpr int HO_HALFBAKED = 19;
    // One above the highest id, 19, so it is a length and not an id; a dialogue added at the end
    // takes 20 and moves this to 21.
    static constexpr int TUTORIAL_COUNT = 20;
};

}  // namespace game
