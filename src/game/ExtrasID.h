#pragma once

#include <array>
#include <string_view>

namespace game {

// Ids of the extras (free-play) modes, their difficulties and unlock tables. The game
// mode ids 0 to 12 also index the per-mode extras lists of the profile.
struct ExtrasID {
    static constexpr int CLASSIC_MODE = 0;
    static constexpr int MEMORY_MODE = 1;
    static constexpr int MEMORYFLASH_MODE = 2;
    static constexpr int SURVIVAL_MODE = 3;
    static constexpr int NEGATIVE_MODE = 4;
    static constexpr int NIGHT_MODE = 5;
    static constexpr int MIRRORED_MODE = 6;
    static constexpr int ANAGRAM_MODE = 7;
    static constexpr int MYSTERY_MODE = 8;
    static constexpr int LENS_MODE = 9;
    static constexpr int HALFBAKED_MODE = 10;
    static constexpr int CLUE_SEARCH_MODE = 11;
    static constexpr int DIFFERENCE_MODE = 12;

    static constexpr int PICTURE_MODE = 30;
    static constexpr int SILHOUETTE_MODE = 31;
    static constexpr int WORD_MODE = 33;

    // Saved per mode in TPlayerData::gameDifficultyExtras.
    static constexpr int EASY_MODE = 101;  // the level timer does not run
    static constexpr int NORMAL_MODE = 102;
    static constexpr int HARD_MODE = 103;  // the level timer runs at scale 2

    static constexpr int TOTAL_EXTRAS_GAME_MODE = 15;
    // Modes 4 to 11 at index mode - 4 of TPlayerData::unlockedExtras; 0 to 3 are always open.
    static constexpr int TOTAL_EXTRAS_TO_UNLOCK = 8;

    // Opened by map progress: entry i opens at map level LEVEL_TO_UNLOCK_EXTRAS[i].
    static constexpr std::array<int, 4> MODE_LEVEL_UNLOCK{4, 5, 6, 7};
    static constexpr std::array<int, 4> LEVEL_TO_UNLOCK_EXTRAS{105, 110, 115, 120};
    static constexpr std::array<std::string_view, 4> EXTRAS_MODE{"NEGATIVE MODE", "NIGHT MODE", "MIRRORED MODE",
                                                                 "ANAGRAM MODE"};
    // Bought with coins: entry i costs COINS_TO_UNLOCK_EXTRAS[i].
    static constexpr std::array<int, 4> MODE_COINS_UNLOCK{8, 9, 10, 11};
    static constexpr std::array<int, 4> COINS_TO_UNLOCK_EXTRAS{500, 1000, 1500, 2000};
    // Modes without a search-mode choice: the menu goes straight to the difficulty.
    static constexpr std::array<int, 6> haveNotSearchModeAr{2, 7, 10, 8, 4, 11};

    static constexpr std::string_view NEWGAME_BUTTON = "New Game";
    static constexpr std::string_view CONTINUE_BUTTON = "Continue";
};

}  // namespace game
