/*
 * Decides, from the mode tables and the player's saved profile, whether an extras mode is open,
 * where its button leads and what a start or a purchase writes. The functions keep no state of
 * their own: they read and change the shared player and global state. A menu asks route first, and
 * its answer tells which of the starts fits. buy and unlockScan set the same unlock flags that
 * isLocked reads, so either one changes the next route.
 */
#include "game/windows/DecorScreen/ExtrasRules.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

#include <algorithm>

namespace game {

namespace {

// Hands out a reference, so callers can both test a mode's counter and assign to it in place.
int& field(std::vector<int>& v, int mode) { return TGlobalClass::countAt(v, mode); }

// The position found here is used as the index into a second table of the same layout, which is
// how a mode gets its level or price.
template <std::size_t N>
int indexIn(const std::array<int, N>& a, int mode) {
    for (std::size_t i = 0; i < N; ++i)
        if (a[i] == mode) return static_cast<int>(i);
    return -1;
}

}  // namespace

const std::string& ExtrasRules::caption(int mode) {
    // The result is a reference, so the empty caption for an unknown mode needs an object that
    // outlives the call.
    static const std::string none;
    switch (mode) {
        case ExtrasID::CLASSIC_MODE: return ButtonID::CLASSIC_MODE;
        case ExtrasID::MEMORY_MODE: return ButtonID::MEMORY_MODE;
        case ExtrasID::SURVIVAL_MODE: return ButtonID::SURVIVAL_MODE;
        case ExtrasID::MEMORYFLASH_MODE: return ButtonID::MEMORYFLASH_MODE;
        case ExtrasID::NEGATIVE_MODE: return ButtonID::NEGATIVE_MODE;
        case ExtrasID::NIGHT_MODE: return ButtonID::NIGHT_MODE;
        case ExtrasID::MIRRORED_MODE: return ButtonID::MIRRORED_MODE;
        case ExtrasID::ANAGRAM_MODE: return ButtonID::ANAGRAM_MODE;
        case ExtrasID::MYSTERY_MODE: return ButtonID::MYSTERY_MODE;
        case ExtrasID::LENS_MODE: return ButtonID::MAGICLENS_MODE;
        case ExtrasID::HALFBAKED_MODE: return ButtonID::HALFBAKED_MODE;
        case ExtrasID::CLUE_SEARCH_MODE: return ButtonID::CLUE_SEARCH_MODE;
        default: return none;
    }
}

// Searches through caption itself, so the two directions cannot disagree when a caption changes.
int ExtrasRules::modeOfCaption(const std::string& id) {
    for (int mode : kModeOrder)
        if (caption(mode) == id) return mode;
    return -1;
}

// Modes below 4 have no flag and are open. From 4 on the flag's index is the mode minus 4, so mode
// 6 reads flag 2. A flag list too short for the mode counts as locked, which covers a profile
// whose list was not filled yet.
bool ExtrasRules::isLocked(int mode) {
    if (mode < 4) return false;
    const auto& flags = TPlayerData::state().unlockedExtras;
    const auto i = static_cast<std::size_t>(mode - 4);
    return i >= flags.size() || !flags[i];
}

bool ExtrasRules::hasSearchMode(int mode) {
    return indexIn(ExtrasID::haveNotSearchModeAr, mode) < 0 && mode != ExtrasID::SURVIVAL_MODE;
}

int ExtrasRules::storyLevel(int mode) {
    const int i = indexIn(ExtrasID::MODE_LEVEL_UNLOCK, mode);
    return i < 0 ? 0 : ExtrasID::LEVEL_TO_UNLOCK_EXTRAS[static_cast<std::size_t>(i)];
}

int ExtrasRules::coinPrice(int mode) {
    const int i = indexIn(ExtrasID::MODE_COINS_UNLOCK, mode);
    return i < 0 ? 0 : ExtrasID::COINS_TO_UNLOCK_EXTRAS[static_cast<std::size_t>(i)];
}

// The order of the tests matters. A locked mode stops first, and a saved run is asked about before
// survival or the search choice, so that no start overwrites it unasked.
ExtrasRules::Route ExtrasRules::route(int mode) {
    if (isLocked(mode)) return Route::LockedNotice;
    if (field(TPlayerData::state().currentLevelExtras, mode) != 0) return Route::SavedRunQuestion;
    if (mode == ExtrasID::SURVIVAL_MODE) return Route::StartSurvival;
    return hasSearchMode(mode) ? Route::SearchMode : Route::Difficulty;
}

void ExtrasRules::enterExtras() {
    TGlobalClass::State& g = TGlobalClass::state();
    g.extrasMode = true;
    g.arcadeMode = false;
}

// Clears the score alone. route leads here when survival's current level is already 0; newSurvival
// resets that too.
void ExtrasRules::startSurvival() {
    enterExtras();
    field(TPlayerData::state().scoreExtras, ExtrasID::SURVIVAL_MODE) = 0;
    TPlayerData::saveVariable(&TPlayerData::State::scoreExtras);
}

void ExtrasRules::newSurvival() {
    enterExtras();
    TPlayerData::State& p = TPlayerData::state();
    field(p.currentLevelExtras, ExtrasID::SURVIVAL_MODE) = 0;
    field(p.scoreExtras, ExtrasID::SURVIVAL_MODE) = 0;
    p.survivalLevel = 0;
    p.survivalTimer = 0;
    TPlayerData::save();
}

void ExtrasRules::chooseDifficulty(int mode, int difficulty) {
    TPlayerData::State& p = TPlayerData::state();
    field(p.gameDifficultyExtras, mode) = difficulty;
    field(p.currentLevelExtras, mode) = 0;
    field(p.scoreExtras, mode) = 0;
    field(p.selectedPackExtras, mode) = 0;
    using S = TPlayerData::State;
    // The loop variable hides the helper field inside this loop: here it is a pointer to a member
    // of State, and one save call is made for each of the four lists.
    for (auto field : {&S::gameDifficultyExtras, &S::currentLevelExtras, &S::scoreExtras, &S::selectedPackExtras})
        TPlayerData::saveVariable(field);
    enterExtras();
}

bool ExtrasRules::buy(int mode) {
    const int price = coinPrice(mode);
    TPlayerData::State& p = TPlayerData::state();
    // A price of 0 means the mode is not sold for coins. The test on 4 keeps mode - 4 below from
    // going negative and turning into a huge index.
    if (price <= 0 || mode < 4 || p.totalCoins < price) return false;
    TGlobalClass::setTotalCoins(price, "-");
    auto& flags = p.unlockedExtras;
    // Growing the list keeps the flags already set and adds the new ones as closed.
    if (flags.size() < static_cast<std::size_t>(ExtrasID::TOTAL_EXTRAS_TO_UNLOCK))
        flags.resize(ExtrasID::TOTAL_EXTRAS_TO_UNLOCK, false);
    flags[static_cast<std::size_t>(mode - 4)] = true;
    TPlayerData::save();
    return true;
}

int ExtrasRules::unlockScan() {
    TPlayerData::State& p = TPlayerData::state();
    auto& flags = p.unlockedExtras;
    if (flags.size() < static_cast<std::size_t>(ExtrasID::TOTAL_EXTRAS_TO_UNLOCK))
        flags.resize(ExtrasID::TOTAL_EXTRAS_TO_UNLOCK, false);
    int opened = -1;
    for (std::size_t j = 0; j < ExtrasID::MODE_LEVEL_UNLOCK.size(); ++j) {
        // The table holds mode ids, the flags start at mode 4: an entry of 5 is flag 1. The value
        // returned is the table position j, not the mode id.
        const auto i = static_cast<std::size_t>(ExtrasID::MODE_LEVEL_UNLOCK[j] - 4);
        if (!flags[i] && p.currentLevelArcade >= ExtrasID::LEVEL_TO_UNLOCK_EXTRAS[j]) {
            flags[i] = true;
            opened = static_cast<int>(j);
            // One mode opens per call. A player who has passed two thresholds at once gets the
            // second from the next call.
            break;
        }
    }
    TPlayerData::saveVariable(&TPlayerData::State::unlockedExtras);
    return opened;
}

}  // namespace game
