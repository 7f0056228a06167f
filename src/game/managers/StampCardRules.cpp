/*
 * Works out the stamp card's numbers and prizes and pays out a full card, keeping nothing itself:
 * logo count and level live in TPlayerData's state.
 */
#include "game/managers/StampCardRules.h"

#include "game/Achievement.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

#include <algorithm>

namespace game {

// Integer division raises the prize once every five cards: level 4 gives 100, level 7 gives 100 +
// 1 * 50 = 150.
int StampCardRules::prize(int cardLevel) { return 100 + std::max(0, cardLevel) / 5 * 50; }

int StampCardRules::stampNumber(int cardLevel, int slot) { return cardLevel * kSlots + slot + 1; }

int StampCardRules::stampsShown(int logos) { return std::clamp(logos, 0, kSlots); }

bool StampCardRules::full() { return TPlayerData::state().currentCardLogoCollected >= kSlots; }

bool StampCardRules::allCollected() { return TPlayerData::state().stampCardLevel >= kCards; }

int StampCardRules::redeem() {
    if (!full() || allCollected()) return 0;
    auto& p = TPlayerData::state();
    // Read before the level goes up, as the prize depends on the cards redeemed before this one.
    const int coins = prize(p.stampCardLevel);
    TGlobalClass::setTotalCoins(coins);
    if (const auto& count = TGlobalClass::state().changeQuestCounter) count(QuestID::MONEY_EARNED, coins, false);
    TPlayerData::saveVariable(&TPlayerData::State::totalCoins);
    ++p.stampCardLevel;
    TPlayerData::saveVariable(&TPlayerData::State::stampCardLevel);
    p.currentCardLogoCollected = 0;
    TPlayerData::saveVariable(&TPlayerData::State::currentCardLogoCollected);
    Achievement::addValue(Achievement::CARD_TRADER);
    return coins;
}

}  // namespace game
