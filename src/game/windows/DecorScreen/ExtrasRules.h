#pragma once

#include <array>
#include <string>

namespace game {

// What the extras menus decide, apart from their windows: the modes' order and captions,
// which are open, where a mode's button leads, and the saved fields a start, a purchase or
// the unlock scan writes.
class ExtrasRules {
public:
    // Mode ids in menu order (two pages of six).
    static constexpr std::array<int, 12> kModeOrder{0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    static constexpr int kPerPage = 6;
    static const std::string& caption(int mode);
    // The mode whose caption is id, -1 when none.
    static int modeOfCaption(const std::string& id);

    static bool isLocked(int mode);
    static bool hasSearchMode(int mode);
    // The story level or coin price that opens a mode, 0 for none.
    static int storyLevel(int mode);
    static int coinPrice(int mode);

    enum class Route { LockedNotice, SavedRunQuestion, StartSurvival, Difficulty, SearchMode };
    static Route route(int mode);

    // The context of a free play: extras on, story off.
    static void enterExtras();
    // A new survival game: run, level, time and score back to 0, all saved.
    static void newSurvival();
    // The survival start from the menu (no run waits): its score back to 0 and saved.
    static void startSurvival();
    // The difficulty choice: a new run of the mode at that difficulty, saved field by field.
    static void chooseDifficulty(int mode, int difficulty);
    // The purchase: false (nothing changes) without enough coins.
    static bool buy(int mode);
    // Opens the first story mode reached and not yet open; its index 0 to 3, or -1.
    static int unlockScan();
};

}  // namespace game
