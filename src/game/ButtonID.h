/*
 * Holds the captions that also serve as button ids, as strings shared by the whole program. They
 * start as bracketed keys and are overwritten in place by fix, which walks the table of addresses
 * and keys. Code that compares ids must therefore read the strings after fix has run, or compare
 * the live strings, because a copy taken earlier still holds the bracketed key. Since an id is its
 * text, two buttons whose captions translate to the same words cannot be told apart by id alone.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// Button ids: each is the localised caption of its key, so a window button's id is the
// text it shows. All take their values at once, from the first localisation table built;
// until then each holds its bracketed key. They never change afterwards.
struct ButtonID {
    // The strings are inline, so all source files share one object for each, and the addresses
    // kept in table() stay valid for the whole run. They are not const because fix and reset
    // assign to them; other code should only read them.
    static inline std::string YES_BUTTON = "[Yes]";
    static inline std::string NO_BUTTON = "[No]";
    static inline std::string CONTINUE_BUTTON = "[Continue]";
    static inline std::string NEWGAME_BUTTON = "[New Game]";
    static inline std::string CANCEL_BUTTON = "[Cancel]";
    static inline std::string CLOSE_BUTTON = "[Close]";
    static inline std::string DELETE_BUTTON = "[Delete]";
    static inline std::string CREATE_BUTTON = "[Create]";
    static inline std::string SELECT_BUTTON = "[Select]";
    static inline std::string OK_BUTTON = "[OK]";
    // The key, not the member's name, decides the caption: this one looks up "Throne Room".
    static inline std::string DECOR_BUTTON = "[Throne Room]";
    static inline std::string MAP_BUTTON = "[Map]";
    static inline std::string NEXT_LEVEL_BUTTON = "[Next Level]";
    static inline std::string MAIN_MENU_BUTTON = "[Main Menu]";
    static inline std::string RESUME_BUTTON = "[Resume]";
    static inline std::string START_BUTTON = "[Start]";
    static inline std::string BUY_BUTTON = "[Buy]";
    static inline std::string BUY_BLUEPRINT_BUTTON = "[Buy Blueprint]";
    static inline std::string BUILD_BUTTON = "[Build]";
    static inline std::string UNLOCK_BUTTON = "[Unlock]";
    static inline std::string USE_BUTTON = "[Use]";
    // The bracketed text must match the key in table() letter for letter, apostrophe included, or
    // reset would give a different value from the starting one.
    static inline std::string NOT_ENOUGH_BUTTON = "[Can't Afford]";
    static inline std::string SPIN_BUTTON = "[Spin]";
    static inline std::string STOP_BUTTON = "[Stop]";
    static inline std::string WAIT_BUTTON = "[Wait]";
    static inline std::string PLAY_BUTTON = "[Play]";
    static inline std::string SOUND_BUTTON = "[Sound]";
    static inline std::string MUSIC_BUTTON = "[Music]";
    static inline std::string RELAX_BUTTON = "[Relax Mode]";
    static inline std::string LEADERBOARD_BUTTON = "[Leaderboard]";
    static inline std::string SUBMIT_SCORE_BUTTON = "[Submit Score]";
    static inline std::string FULLSCREEN_BUTTON = "[Full Screen]";
    static inline std::string TAB_LEFT_BUTTON = "[TabLeft]";
    static inline std::string TAB_RIGHT_BUTTON = "[TabRight]";
    static inline std::string ITEM_LEFT_BUTTON = "[ItemLeft]";
    static inline std::string ITEM_RIGHT_BUTTON = "[ItemRight]";
    static inline std::string GET_MATERIALS_BUTTON = "[Get Materials]";
    static inline std::string GET_BONUS_BUTTON = "[Get Bonus]";
    static inline std::string TRADE_BUTTON = "[Trade]";
    static inline std::string SHARE_BUTTON = "[Share]";
    static inline std::string POST_BUTTON = "[Post]";
    static inline std::string ACCEPT_BUTTON = "[Accept]";
    static inline std::string REPORT_BUTTON = "[Report Problem]";
    // These mode captions are texts; the integer constants with similar names in ConstClass are
    // the mode ids, and the two cannot be exchanged.
    static inline std::string CLASSIC_MODE = "[Classic]";
    static inline std::string MEMORY_MODE = "[Memory]";
    static inline std::string SURVIVAL_MODE = "[Survival]";
    static inline std::string MEMORYFLASH_MODE = "[Memory Flash]";
    static inline std::string MAGICLENS_MODE = "[Magic Lens]";
    static inline std::string MIRRORED_MODE = "[Mirrored]";
    static inline std::string NIGHT_MODE = "[Night]";
    static inline std::string CLUE_SEARCH_MODE = "[Clue Search]";
    static inline std::string PICTURE_MODE = "[Picture]";
    static inline std::string SILHOUETTE_MODE = "[Silhouette]";
    static inline std::string WORD_MODE = "[Word]";
    static inline std::string ANAGRAM_MODE = "[Anagram]";
    static inline std::string MYSTERY_MODE = "[Mystery]";
    static inline std::string HALFBAKED_MODE = "[Half Baked]";
    static inline std::string NEGATIVE_MODE = "[Negative]";
    // The three difficulty captions use lower-case keys with an underscore, so before fix they
    // read "[easy_title]" and the like.
    static inline std::string EASY_MODE = "[easy_title]";
    static inline std::string NORMAL_MODE = "[normal_title]";
    static inline std::string HARD_MODE = "[hard_title]";
    static inline std::string EXTRAS_NEXTARROW = "[Next Arrow]";
    static inline std::string EXTRAS_PREVARROW = "[Prev Arrow]";
    static inline std::string NEXT_PREVIEW = "[Next Preview]";
    static inline std::string PREV_PREVIEW = "[Prev Preview]";
    // Same key as EXTRAS_NEXTARROW, so the two strings are equal both before and after fix;
    // PREV_ARROW and EXTRAS_PREVARROW match in the same way.
    static inline std::string NEXT_ARROW = "[Next Arrow]";
    static inline std::string PREV_ARROW = "[Prev Arrow]";
    static inline std::string BACK_BUTTON = "[Back]";
    static inline std::string FREECOINS_BTN = "[Free Coins]";
    static inline std::string TRIPLECOINS_BTN = "[3x Free Coins]";
    static inline std::string COLLECT_REWARD_BTN = "[Collect Reward]";
    static inline std::string PICK_PHOTO = "[Pick Photo]";

    // The (id, key) pairs in table order.
    static const std::vector<std::pair<std::string*, const char*>>& table();
    // Takes every value from the localisation table, once; later calls do nothing.
    static void fix();
    // True once fix has begun, and false again after reset.
    static bool fixed();
    // Back to the bracketed keys (tests).
    static void reset();
};

}  // namespace game
