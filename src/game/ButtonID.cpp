/*
 * Ties every button caption to its localisation key and fills the captions in one pass. The table
 * pairs the address of each string in ButtonID with its key; fix writes the localised texts
 * through those addresses, and reset writes the bracketed keys back. The s_fixed flag makes fix
 * work once until reset clears it.
 */
#include "game/ButtonID.h"

#include "game/LanguageClass.h"

namespace game {
namespace {
// Tells whether the captions have been taken from the localisation table; only fix sets it and
// only reset clears it.
bool s_fixed = false;
}

// A new button needs a string in the header and a row here; without the row, fix would leave it
// showing its bracketed key. Two ids may share a key, as EXTRAS_NEXTARROW and NEXT_ARROW do, and
// then hold equal text.
const std::vector<std::pair<std::string*, const char*>>& ButtonID::table() {
    static const std::vector<std::pair<std::string*, const char*>> t = {
        {&YES_BUTTON, "Yes"},
        {&NO_BUTTON, "No"},
        {&CONTINUE_BUTTON, "Continue"},
        {&NEWGAME_BUTTON, "New Game"},
        {&CANCEL_BUTTON, "Cancel"},
        {&CLOSE_BUTTON, "Close"},
        {&DELETE_BUTTON, "Delete"},
        {&CREATE_BUTTON, "Create"},
        {&SELECT_BUTTON, "Select"},
        {&OK_BUTTON, "OK"},
        {&DECOR_BUTTON, "Throne Room"},
        {&MAP_BUTTON, "Map"},
        {&NEXT_LEVEL_BUTTON, "Next Level"},
        {&MAIN_MENU_BUTTON, "Main Menu"},
        {&RESUME_BUTTON, "Resume"},
        {&START_BUTTON, "Start"},
        {&BUY_BUTTON, "Buy"},
        {&BUY_BLUEPRINT_BUTTON, "Buy Blueprint"},
        {&BUILD_BUTTON, "Build"},
        {&UNLOCK_BUTTON, "Unlock"},
        {&USE_BUTTON, "Use"},
        {&NOT_ENOUGH_BUTTON, "Can't Afford"},
        {&SPIN_BUTTON, "Spin"},
        {&STOP_BUTTON, "Stop"},
        {&WAIT_BUTTON, "Wait"},
        {&PLAY_BUTTON, "Play"},
        {&SOUND_BUTTON, "Sound"},
        {&MUSIC_BUTTON, "Music"},
        {&RELAX_BUTTON, "Relax Mode"},
        {&LEADERBOARD_BUTTON, "Leaderboard"},
        {&SUBMIT_SCORE_BUTTON, "Submit Score"},
        {&FULLSCREEN_BUTTON, "Full Screen"},
        {&TAB_LEFT_BUTTON, "TabLeft"},
        {&TAB_RIGHT_BUTTON, "TabRight"},
        {&ITEM_LEFT_BUTTON, "ItemLeft"},
        {&ITEM_RIGHT_BUTTON, "ItemRight"},
        {&GET_MATERIALS_BUTTON, "Get Materials"},
        {&GET_BONUS_BUTTON, "Get Bonus"},
        {&TRADE_BUTTON, "Trade"},
        {&SHARE_BUTTON, "Share"},
        {&POST_BUTTON, "Post"},
        {&ACCEPT_BUTTON, "Accept"},
        {&REPORT_BUTTON, "Report Problem"},
        {&CLASSIC_MODE, "Classic"},
        {&MEMORY_MODE, "Memory"},
        {&SURVIVAL_MODE, "Survival"},
        {&MEMORYFLASH_MODE, "Memory Flash"},
        {&MAGICLENS_MODE, "Magic Lens"},
        {&MIRRORED_MODE, "Mirrored"},
        {&NIGHT_MODE, "Night"},
        {&CLUE_SEARCH_MODE, "Clue Search"},
        {&PICTURE_MODE, "Picture"},
        {&SILHOUETTE_MODE, "Silhouette"},
        {&WORD_MODE, "Word"},
        {&ANAGRAM_MODE, "Anagram"},
        {&MYSTERY_MODE, "Mystery"},
        {&HALFBAKED_MODE, "Half Baked"},
        {&NEGATIVE_MODE, "Negative"},
        {&EASY_MODE, "easy_title"},
        {&NORMAL_MODE, "normal_title"},
        {&HARD_MODE, "hard_title"},
        {&EXTRAS_NEXTARROW, "Next Arrow"},
        {&EXTRAS_PREVARROW, "Prev Arrow"},
        {&NEXT_PREVIEW, "Next Preview"},
        {&PREV_PREVIEW, "Prev Preview"},
        {&NEXT_ARROW, "Next Arrow"},
        {&PREV_ARROW, "Prev Arrow"},
        {&BACK_BUTTON, "Back"},
        {&FREECOINS_BTN, "Free Coins"},
        {&TRIPLECOINS_BTN, "3x Free Coins"},
        {&COLLECT_REWARD_BTN, "Collect Reward"},
        {&PICK_PHOTO, "Pick Photo"},
    };
    return t;
}

void ButtonID::fix() {
    if (s_fixed) return;
    // Set before the loop, so a nested call to fix made while Loc runs returns at once.
    s_fixed = true;
    for (auto& [id, key] : table()) *id = LanguageClass::Loc(key);
}

bool ButtonID::fixed() { return s_fixed; }

void ButtonID::reset() {
    s_fixed = false;
    // Rebuilds the header's starting values from the keys, so "Yes" becomes "[Yes]"; a key changed
    // in the table must be changed in the header too.
    for (auto& [id, key] : table()) *id = std::string("[") + key + "]";
}

}  // namespace game
