#pragma once

namespace game {

// Mode ids of the hidden-object and match-3 games. The hidden-object ids share one
// numbering with ExtrasID (both feed TGlobalClass's HOGameMode and HOSearchMode) and are
// stored in profiles, so their values never change.
struct ConstClass {
    // Game modes of story and quest levels.
    static constexpr int CLASSIC_MODE = 41;
    static constexpr int EXPRESS_MODE = 46;
    static constexpr int SPECIAL_MODE = 47;        // item hunt
    static constexpr int CLASSIC_BONUS_MODE = 48;  // becomes game mode 0 with the bonus flag

    // Search modes.
    static constexpr int PICTURE_MODE = 30;
    static constexpr int SILHOUETTE_MODE = 31;
    static constexpr int NEGATIVE_FILM_MODE = 32;  // drawn by survival only; no rule of its own
    static constexpr int WORD_MODE = 33;
    static constexpr int WORDANAGRAM_MODE = 34;  // drawn by survival only
    static constexpr int HALF_BAKED_MODE = 35;   // drawn by survival only
    static constexpr int MYSTERY_MODE = 36;      // drawn by survival only

    // TGlobalClass::HODifficulty.
    static constexpr int CASUAL_DIFFICULTY = 0;
    static constexpr int NORMAL_DIFFICULTY = 1;

    // Match-3 modes (TGlobalClass::M3GameMode).
    static constexpr int DROP_MODE = 100;
    static constexpr int FLOWER_MODE = 101;  // selected by nothing
    static constexpr int MATERIAL_MODE = 102;
    static constexpr int CLEAR_MODE = 103;
};

}  // namespace game
