#pragma once

#include <string>
#include <vector>

namespace game {

// The rules of a tap on the scene without display: what counts as a tap, which found sound
// plays, what a find pays when it lands, and when the quick-finds quest task is met.
class HOTapRules {
public:
    static constexpr float kMoveLimit = 20;      // a touch that moved this far on an axis is a drag
    static constexpr int kSoundSteps = 8;        // found sounds "item_found_1".."item_found_8"
    static constexpr double kComboSeconds = 10;  // the combo falls back to 0 this long after a find

    // A touch ended less than 20 units from its start on both axes.
    static bool isTap(float startX, float startY, float endX, float endY);
    // The sound of a right find with `combo` right taps before it; a logo draws 1 or 2.
    static std::string foundSound(int combo, bool logo);
    // The quick-finds task of target n (2, 4, 6 or 8) after a find: the last n - 1 intervals
    // (all of them when fewer) add up to at most 1, 2, 3 or 3 seconds. Other targets never.
    static bool quickFindsMet(int target, const std::vector<double>& intervals);
    // What a find of that HOObjectType pays on landing, decided at the find: a scattered coin
    // its coin pay; a wanted item of an extras play (not the story) its difficulty's 20, 40
    // or 60; anything else nothing.
    static int landingPay(int objectType);
};

}  // namespace game
