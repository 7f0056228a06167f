/*
 * Judges a touch on the scene and what a find is worth: tap or drag, the sound, the quick-finds
 * task and the pay on landing. The functions store nothing themselves; landingPay reads the global
 * play state and the saved difficulties, so its answer holds for the moment of the call.
 */
#include "game/hiddenobject/HOTapRules.h"

#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/hiddenobject/HOMissRules.h"
#include "game/hiddenobject/HOObjectType.h"

#include <algorithm>
#include <cmath>

namespace game {

bool HOTapRules::isTap(float startX, float startY, float endX, float endY) {
    return std::fabs(endX - startX) < kMoveLimit && std::fabs(endY - startY) < kMoveLimit;
}

std::string HOTapRules::foundSound(int combo, bool logo) {
    if (logo) return "logo_found_" + std::to_string(TGlobalClass::CosmeticRange(1, 2));
    return "item_found_" + std::to_string(std::min(combo + 1, kSoundSteps));
}

bool HOTapRules::quickFindsMet(int target, const std::vector<double>& intervals) {
    double limit = 0;
    switch (target) {
        case 2: limit = 1; break;
        case 4: limit = 2; break;
        case 6:
        case 8: limit = 3; break;
        default: return false;
    }
    // n finds span n - 1 gaps, so target 4 adds up the last three intervals: 0.5, 0.7 and 0.8 make
    // 2.0 and still pass.
    const std::size_t n = std::min(intervals.size(), static_cast<std::size_t>(target - 1));
    double sum = 0;
    for (std::size_t i = intervals.size() - n; i < intervals.size(); ++i) sum += intervals[i];
    return sum <= limit;
}

int HOTapRules::landingPay(int objectType) {
    if (objectType == HOObjectType::COIN)
        return HOMissRules::coinPay(TGlobalClass::getMoneyModifier(), TGlobalClass::getMoneyBonusTier());
    const TGlobalClass::State& g = TGlobalClass::state();
    if (objectType == HOObjectType::LOGO || !g.extrasMode || g.arcadeMode) return 0;
    const auto& difficulty = TPlayerData::state().gameDifficultyExtras;
    const int mode = g.HOGameMode;
    // The range test keeps a game mode without a saved difficulty from reading outside the list.
    const int d =
        mode >= 0 && mode < static_cast<int>(difficulty.size()) ? difficulty[static_cast<std::size_t>(mode)] : 0;
    return d == ExtrasID::EASY_MODE ? 20 : d == ExtrasID::NORMAL_MODE ? 40 : 60;
}

}  // namespace game
