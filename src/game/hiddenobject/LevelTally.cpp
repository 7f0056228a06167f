/*
 * Adds up a level's finds, coins and quick-find times; the money total lives only as a coded
 * string that MaxCrypto adds to and decodes.
 */
#include "game/hiddenobject/LevelTally.h"

#include "game/base/MaxCrypto.h"

namespace game {

std::string LevelTally::initialMoney() { return MaxCrypto::ITS(0); }

void LevelTally::itemFound(bool counted) {
    ++m_itemsFound;
    if (counted) ++m_itemsGot;
}

void LevelTally::addMoney(int amount) { m_money = MaxCrypto::add(m_money, amount); }

int LevelTally::money() const { return MaxCrypto::STI(m_money); }

void LevelTally::coinLanded(int amount) {
    addMoney(amount);
    // A plain int beside the coded total, raised by coin landings alone.
    m_moneyFromCoins += amount;
    ++m_coinsFound;
}

const std::vector<double>& LevelTally::markQuickFind() {
    m_findIntervals.push_back(m_sinceLastFind);
    m_sinceLastFind = 0;
    return m_findIntervals;
}

}  // namespace game
