/*
 * Applies the cost and the result of a blueprint build to the player's profile. spendForBuild pays
 * from stock alone, while buyMissing uses the stock and charges coins for the rest; both check
 * before they take anything. completeBuild records the option and adds experience, but checks no
 * payment, so the caller must have settled that first.
 */
#include "game/windows/DecorScreen/BlueprintRules.h"

#include "game/Achievement.h"
#include "game/DecorIDs.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"

#include <algorithm>

namespace game {

BlueprintRules::Materials BlueprintRules::held() {
    const auto& p = TPlayerData::state();
    return {p.totalLumber, p.totalNail, p.totalBrick};
}

BlueprintRules::Materials BlueprintRules::missing(const Materials& need) {
    const Materials h = held();
    // Clamped per material, so a surplus of one cannot hide a lack of another: needs of 5, 5, 5
    // against 8, 3, 5 held give 0, 2, 0.
    return {std::max(0, need.lumber - h.lumber), std::max(0, need.nail - h.nail), std::max(0, need.brick - h.brick)};
}

bool BlueprintRules::spendForBuild(const Materials& need) {
    if (missing(need).total() > 0) return false;
    auto& p = TPlayerData::state();
    p.totalLumber -= need.lumber;
    p.totalNail -= need.nail;
    p.totalBrick -= need.brick;
    return true;
}

bool BlueprintRules::buyMissing(const Materials& need, Materials* taken) {
    const Materials lack = missing(need);
    const int coins = price(lack);
    auto& p = TPlayerData::state();
    if (p.totalCoins < coins) return false;
    // Marked after the coin check, so a refused purchase leaves the list alone; a short list is
    // grown first to make the index valid.
    auto& seen = p.tutorialShowed;
    if (seen.size() <= static_cast<std::size_t>(TutorialID::AFTER_GOT_MATERIAL))
        seen.resize(TutorialID::AFTER_GOT_MATERIAL + 1, false);
    seen[TutorialID::AFTER_GOT_MATERIAL] = true;
    // Needing 10 lumber with 4 held lacks 6: 4 leave the stock and 6 cost 90 coins. The bought
    // units never enter the stock.
    const Materials take{need.lumber - lack.lumber, need.nail - lack.nail, need.brick - lack.brick};
    p.totalLumber -= take.lumber;
    p.totalNail -= take.nail;
    p.totalBrick -= take.brick;
    TGlobalClass::setTotalCoins(coins, "-");
    if (taken) *taken = take;
    return true;
}

int BlueprintRules::completeBuild(int category, int option) {
    // Categories count from 0 and options from 1; anything outside returns 0 before the profile is
    // touched.
    if (category < 0 || category >= DecorIDs::TOTAL_CATEGORIES || option < 1 || option > DecorIDs::OPTIONS) return 0;
    auto& p = TPlayerData::state();
    const auto c = static_cast<std::size_t>(category);
    for (auto* list : {&p.decorItemBought, &p.decorItemLevel})
        if (list->size() <= c) list->resize(DecorIDs::TOTAL_DECOR_ITEM, 0);
    // Or-ing the bit in keeps the options bought earlier, while the shown option is stored from 0,
    // so option 3 becomes 2.
    p.decorItemBought[c] |= DecorIDs::optionBit(option);
    p.decorItemLevel[c] = option - 1;
    ++p.decorItemBoughtTotal;
    Achievement::addValue(Achievement::MAKEOVER);
    if (const auto& count = TGlobalClass::state().changeQuestCounter) count(QuestID::DECOR_OWN, 1, false);
    // Worked out after the decor count has risen. Level 5 at tier 2 gives 50 + 100 = 150.
    const int exp = buildExperience(p.playerLevel, TGlobalClass::getMoneyBonusTier());
    p.accumulatedExp += exp;
    return exp;
}

}  // namespace game
