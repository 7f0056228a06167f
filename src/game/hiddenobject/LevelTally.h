#pragma once

#include <string>
#include <vector>

namespace game {

// The figures of one hidden-object level, kept by its engine and read by the screen, the
// result windows and the state dump: finds, right and wrong taps, the level's money, quick
// finds, whether a hint was used, and the counts the level was built with. Plain rules: it
// knows no display, and only the engine writes it.
class LevelTally {
public:
    // A right tap on a wanted item (not a coin or a logo); `counted` for the modes that count
    // finds on their own (memory flash, item hunt, difference).
    void itemFound(bool counted);
    void correctTap() { ++m_correctClicks; }
    void missedTap() { ++m_missClicks; }
    // Money the level pays; the total is kept only in the MaxCrypto digit coding (below 0 and
    // past the top it reads as 0, as the coding does).
    void addMoney(int amount);
    // A scattered coin landed on the money counter and paid `amount`.
    void coinLanded(int amount);
    void hintUsed() { m_usedHint = true; }
    // Seconds since the last quick-find mark.
    void advance(double seconds) { m_sinceLastFind += seconds; }
    // Marks a find for the quick-finds quest: the time since the last mark joins the intervals.
    const std::vector<double>& markQuickFind();
    // What the level was built with: the listed instances and the scattered coins it shows.
    void setListedItems(int n) { m_listedItems = n; }
    void setCoinsShown(int n) { m_coinsShown = n; }

    int itemsFound() const { return m_itemsFound; }
    int itemsGot() const { return m_itemsGot; }
    int correctClicks() const { return m_correctClicks; }
    int missClicks() const { return m_missClicks; }
    int money() const;
    const std::string& codedMoney() const { return m_money; }
    int moneyFromCoins() const { return m_moneyFromCoins; }
    int coinsFound() const { return m_coinsFound; }
    bool usedHint() const { return m_usedHint; }
    double sinceLastFind() const { return m_sinceLastFind; }
    const std::vector<double>& findIntervals() const { return m_findIntervals; }
    int listedItems() const { return m_listedItems; }
    int coinsShown() const { return m_coinsShown; }
    // Every wanted instance found.
    bool allFound() const { return m_itemsFound >= m_listedItems; }

private:
    int m_itemsFound = 0;
    int m_itemsGot = 0;
    int m_correctClicks = 0;
    int m_missClicks = 0;
    std::string m_money = initialMoney();
    int m_moneyFromCoins = 0;
    int m_coinsFound = 0;
    bool m_usedHint = false;
    double m_sinceLastFind = 0;
    std::vector<double> m_findIntervals;
    int m_listedItems = 0;
    int m_coinsShown = 0;

    static std::string initialMoney();
};

}  // namespace game
