/*
 * Turns a counter, the number of claimed tiers and the thresholds into stars, a claim flag and bar
 * figures in one pass.
 */
#include "game/screens/AchievementTiers.h"

#include <algorithm>

namespace game {

AchievementTiers::View AchievementTiers::evaluate(int counter, int claimed, const std::vector<int>& targets) {
    View v;
    const std::size_t tiers = std::min<std::size_t>(targets.size(), v.stars.size());
    v.holders = tiers == 1 ? 1 : 3;
    bool barSet = false, unreachedSeen = false;
    for (std::size_t t = 0; t < tiers; ++t) {
        const int target = targets[t];
        if (counter >= target) {
            v.stars[t] = true;
            // With targets 10, 50, 100, counter 60 and claimed 1, tier 1 is claimable and the bar
            // ends at 60/100.
            if (claimed == static_cast<int>(t)) {
                v.claimable = true;
            } else {
                v.barShare = 1;
                v.barCount = v.barTarget = target;
                barSet = true;
            }
        } else if (!unreachedSeen) {
            unreachedSeen = true;
            v.barShare = target > 0 ? std::clamp(static_cast<double>(counter) / target, 0.0, 1.0) : 1.0;
            v.barCount = counter;
            v.barTarget = target;
            barSet = true;
        }
    }
    // Reached when the only tier is itself claimable, which leaves the bar unset above.
    if (!barSet && tiers > 0) {
        v.barShare = 1;
        v.barCount = v.barTarget = targets[tiers - 1];
    }
    return v;
}

}  // namespace game
