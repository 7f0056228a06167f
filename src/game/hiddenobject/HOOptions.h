#pragma once

namespace game {

// The class-wide mode options of a hidden-object play: set for every play from its game
// and search mode before the engine is built, then read by the engine, the slots, the
// screen, the level timer and the level rules of TGlobalClass. Plain data and rules; no
// display.
struct HOOptions {
    int customerCount = 4;             // wanted-item slots
    bool useText = false;              // slots name the item in words
    bool randomSearchMode = false;     // each slot draws picture, silhouette or name
    bool allItemsTo1Customer = false;  // the single slot takes every wanted item at once
    bool tweenItemToCustomer = true;   // a found item flies to its slot
    bool hideAllNormalItems = false;   // findable items and their shadows start hidden
    bool magicLensMode = false;
    bool mirrorObjects = false;
    bool nightMode = false;
    bool differenceMode = false;
    bool clueSearchMode = false;
    bool bonusMode = false;
    int numberOfCoinsShowed = 0;   // scattered coins left visible
    bool showLogos = false;        // a maker-logo collectible may appear
    bool cannotFailLevel = false;  // running out of time never fails the level

    // The options of the running play.
    static HOOptions& current();
    // Every option back to its value after reset.
    static void resetOptions();
    // Resets, then sets the options of a play (story flag, game mode, search mode). A bonus
    // play rewrites TGlobalClass's game mode to the extras classic mode for the play. Also
    // tells TGlobalClass's level rules whether the play is a bonus play.
    static void setOptionsByMode(int gameMode, int searchMode);
};

}  // namespace game
