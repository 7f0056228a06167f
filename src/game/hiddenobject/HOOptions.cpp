/*
 * Holds one shared set of play options and fills it from the game and search modes. Setting up a
 * play first restores the defaults, then applies the arcade values, then the game mode and last
 * the search mode, so a later step overrides an earlier one. Readers share the same object, so a
 * new play changes what all of them see.
 */
#include "game/hiddenobject/HOOptions.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"

namespace game {

HOOptions& HOOptions::current() {
    // Created on first use and kept; a reset assigns over it, so references taken earlier stay
    // valid.
    static HOOptions options;
    return options;
}

void HOOptions::resetOptions() {
    // The callback reads the options when it is called, so it sees a bonus flag set after this
    // reset.
    current() = HOOptions{};
    // The level rules ask the play whether it is a bonus play.
    TGlobalClass::state().bonusPlay = [] { return current().bonusMode; };
}

void HOOptions::setOptionsByMode(int gameMode, int searchMode) {
    resetOptions();
    HOOptions& o = current();
    TGlobalClass::State& g = TGlobalClass::state();
    // Must come before the mode switch: memory flash, for instance, puts the 3 to 5 coins drawn
    // here back to 0, while the level still cannot fail.
    if (g.arcadeMode) {
        o.numberOfCoinsShowed = TGlobalClass::RandomRange(3, 5);
        o.showLogos = true;
        o.cannotFailLevel = true;
    }
    switch (gameMode) {
        case ConstClass::CLASSIC_BONUS_MODE:
            o.bonusMode = true;
            o.customerCount = 1;
            // Changes the shared game mode only; the switch runs on the parameter and is not
            // affected.
            g.HOGameMode = ExtrasID::CLASSIC_MODE;
            break;
        case ConstClass::EXPRESS_MODE:
            o.randomSearchMode = true;
            o.customerCount = 1;
            break;
        case ConstClass::SPECIAL_MODE:
            o.customerCount = 1;
            o.useText = true;
            break;
        case ExtrasID::MEMORY_MODE:
            o.allItemsTo1Customer = true;
            o.customerCount = 1;
            o.useText = true;
            break;
        case ExtrasID::MEMORYFLASH_MODE:
            o.allItemsTo1Customer = true;
            o.customerCount = 1;
            o.tweenItemToCustomer = false;
            o.hideAllNormalItems = true;
            o.useText = true;
            o.numberOfCoinsShowed = 0;
            break;
        case ExtrasID::NIGHT_MODE: o.nightMode = true; break;
        case ExtrasID::MIRRORED_MODE: o.mirrorObjects = true; break;
        case ExtrasID::ANAGRAM_MODE:
        case ExtrasID::MYSTERY_MODE: o.useText = true; break;
        case ExtrasID::LENS_MODE: o.magicLensMode = true; break;
        case ExtrasID::CLUE_SEARCH_MODE:
            o.clueSearchMode = true;
            o.showLogos = false;
            o.numberOfCoinsShowed = 0;
            break;
        case ExtrasID::DIFFERENCE_MODE:
            o.differenceMode = true;
            o.useText = true;
            o.allItemsTo1Customer = true;
            o.customerCount = 1;
            o.numberOfCoinsShowed = 0;
            break;
        default: break;  // classic, survival, negative, half pictures and unknown ids
    }
    // Adds to what the game mode chose and turns nothing off, so a memory play can also be
    // mirrored or dark.
    switch (searchMode) {
        case ConstClass::WORD_MODE:
        case ExtrasID::ANAGRAM_MODE:
        case ExtrasID::MYSTERY_MODE: o.useText = true; break;
        case ExtrasID::MIRRORED_MODE: o.mirrorObjects = true; break;
        case ExtrasID::LENS_MODE: o.magicLensMode = true; break;
        case ExtrasID::NIGHT_MODE: o.nightMode = true; break;
        default: break;
    }
}

}  // namespace game
