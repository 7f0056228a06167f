#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// The trader's offers (data/Trade.xml). An offer is known by its row, which the profile
// saves as TPlayerData.lastNPCEvent, so the order of the rows is part of the save's meaning.
class TradeTable {
public:
    // One offer; Char, Item and Reward are trimmed.
    struct Row {
        std::string Char;
        std::string Item;
        std::string Item_Type;  // "Regular", "Item Collection" or "Amulet"
        std::string Reward;
        std::string Reward_Type;
        std::string Text;
    };
    // A "Regular" value: "200 Coins", "1 Gems". The amount is the integer before the first
    // blank (0 when there is none), the currency the word after it: "coins" (any case) is
    // coins, every other word gems. The one reading of a currency value.
    struct Money {
        int amount = 0;
        bool coins = false;
    };

    TradeTable() = default;
    explicit TradeTable(const rt::XmlDocument& doc);
    explicit TradeTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    // The table of the permanent asset store ("Trade"); empty before the loading screen ran.
    static TradeTable fromStore();

    const std::vector<Row>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    // Null for a row the table does not hold.
    const Row* row(int i) const;

    static Money parseMoney(std::string_view value);
    // How many of a value one trade moves: the amount for "Regular", else 1.
    static int amountOf(std::string_view type, std::string_view value);

    // How many the player owns of a value of that kind: the balance of its currency for
    // "Regular", else the count of the named item or amulet (0 for a name that names none).
    static int owned(std::string_view type, std::string_view value);
    // Whether the player can give the value: enough of the currency for "Regular", at
    // least one of the item or amulet otherwise.
    static bool canGive(std::string_view type, std::string_view value);
    // The exchange of a row: the wanted thing leaves the player, then the reward arrives.
    // Nothing changes and false comes back when the wanted thing cannot be taken. Saves nothing.
    static bool exchange(const Row& row);

    // Whether the row may be offered now: its wanted thing is not a collection item that
    // still drops in a locked scene.
    bool qualifies(int i) const;
    // A new offer: drawn uniformly among the qualifying rows other than current; current
    // itself when there is none.
    int nextOffer(int current) const;

private:
    std::vector<Row> m_rows;
};

}  // namespace game
