#include "game/hiddenobject/HOTapRules.h"

#include "game/TGlobalClass.h"

#include <algorithm>
#include <cmath>

namespace game {

bool HOTapRules::isTap(float startX, float startY, float endX, float endY) {
    return std::fabs(endX - startX) < kMoveLimit && std::fabs(endY - startY) < kMoveLimit;
}

std::string HOTapRules::foundSound(int combo, bool logo) {
    if (logo) return "logo_found_" + std::to_string(TGlobalClass::RandomRange(1, 2));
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
    const std::size_t n = std::min(intervals.size(), static_cast<std::size_t>(target - 1));
    double sum = 0;
    for (std::size_t i = intervals.size() - n; i < intervals.size(); ++i) sum += intervals[i];
    return sum <= limit;
}

}  // namespace game
