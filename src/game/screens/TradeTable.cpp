/*
 * Reads the trader's offers and carries out trades on the player's profile. A traded thing is a
 * pair of type and value text: parseMoney and amountOf read it, owned looks up the player's
 * balance, and exchange runs canGive, then a take, then a gift. Those methods are static and work
 * on the global player state, while qualifies and nextOffer choose among the loaded rows.
 */
#include "game/screens/TradeTable.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Strings.h"
#include "runtime/xml/XmlDocument.h"

#include <charconv>

namespace game {

TradeTable::TradeTable(const rt::XmlDocument& doc) {
    for (const rt::XmlElement& n : doc.root().children("Trade")) {
        Row r;
        // The types are later compared letter for letter, so a stray blank around "Regular" would
        // make the row an unknown kind.
        r.Char = std::string(rt::trim(n.childText("Char")));
        r.Item = std::string(rt::trim(n.childText("Item")));
        r.Item_Type = std::string(rt::trim(n.childText("Item_Type")));
        r.Reward = std::string(rt::trim(n.childText("Reward")));
        r.Reward_Type = std::string(rt::trim(n.childText("Reward_Type")));
        r.Text = std::string(rt::trim(n.childText("Text")));
        m_rows.push_back(std::move(r));
    }
}

TradeTable TradeTable::fromStore() {
    Global& g = Global::getInstance();
    // Without a store or a document the table is empty: row then gives null and nextOffer returns
    // the offer it was passed.
    if (g.permanentAssetManager)
        if (auto doc = g.permanentAssetManager->getXml("Trade")) return TradeTable(*doc);
    return {};
}

const TradeTable::Row* TradeTable::row(int i) const {
    if (i < 0 || i >= size()) return nullptr;
    return &m_rows[static_cast<std::size_t>(i)];
}

TradeTable::Money TradeTable::parseMoney(std::string_view value) {
    value = rt::trim(value);
    Money m;
    const std::size_t blank = value.find(' ');
    // Without a blank, find gives npos and substr takes the whole text, so "200" is still read as
    // an amount.
    const std::string_view number = value.substr(0, blank);
    int n = 0;
    // The whole number text must be consumed: "200 Coins" gives 200, but "20x Coins" leaves the
    // amount 0, as does a number too large for an int.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // A negative amount would turn a take into a gift.
    if (ec == std::errc() && end == number.data() + number.size() && n > 0) m.amount = n;
    if (blank != std::string_view::npos) {
        // Trimming again skips extra blanks, and cutting at the next one drops later words, so
        // "200  Coins now" still reads as coins.
        std::string_view word = rt::trim(value.substr(blank + 1));
        word = word.substr(0, word.find(' '));
        m.coins = rt::toLower(word) == "coins";
    }
    return m;
}

int TradeTable::amountOf(std::string_view type, std::string_view value) {
    return type == "Regular" ? parseMoney(value).amount : 1;
}

int TradeTable::owned(std::string_view type, std::string_view value) {
    TPlayerData::State& p = TPlayerData::state();
    auto countOf = [](const std::vector<int>& v, int id) {
        // The count lists may be shorter than the id asks for; an id outside them counts as none
        // owned.
        return id >= 0 && static_cast<std::size_t>(id) < v.size() ? v[static_cast<std::size_t>(id)] : 0;
    };
    if (type == "Regular") return parseMoney(value).coins ? p.totalCoins : p.totalGems;
    if (type == "Item Collection") return countOf(p.itemsCollected, TGlobalClass::itemId(value));
    if (type == "Amulet") return countOf(p.currentAmulet, TGlobalClass::amuletId(value));
    return 0;
}

bool TradeTable::canGive(std::string_view type, std::string_view value) {
    // Spending down to exactly zero is allowed: a balance of 200 covers "200 Coins", 199 does not.
    if (type == "Regular") return owned(type, value) - parseMoney(value).amount >= 0;
    return owned(type, value) > 0;
}

namespace {

// Adds ("+") or takes one trade's worth of a value; false when nothing changed for a take
// that should have.
bool moveGoods(std::string_view type, std::string_view value, std::string_view op) {
    const int n = TradeTable::amountOf(type, value);
    // The setters' outcome is judged by comparing the balance before and after the call.
    const int before = TradeTable::owned(type, value);
    if (type == "Regular") {
        if (TradeTable::parseMoney(value).coins)
            TGlobalClass::setTotalCoins(n, op);
        else
            TGlobalClass::setTotalGems(n, op);
    } else {
        TGlobalClass::setItemQty(type, value, n, op);
    }
    return n == 0 || TradeTable::owned(type, value) != before;
}

}  // namespace

bool TradeTable::exchange(const Row& row) {
    if (!canGive(row.Item_Type, row.Item)) return false;
    // canGive only compares counts; this take proves that the count really moved before any reward
    // is paid.
    if (!moveGoods(row.Item_Type, row.Item, "-")) return false;
    moveGoods(row.Reward_Type, row.Reward, "+");
    return true;
}

bool TradeTable::qualifies(int i) const {
    const Row* r = row(i);
    if (!r) return false;
    // Only collection items can be held back by a locked scene; rows of other types always
    // qualify.
    return r->Item_Type != "Item Collection" || !TGlobalClass::itemInLockedScene(r->Item);
}

int TradeTable::nextOffer(int current) const {
    std::vector<int> pool;
    for (int i = 0; i < size(); ++i)
        if (i != current && qualifies(i)) pool.push_back(i);
    // An empty pool must leave here, since the draw below would otherwise get the range 0 to -1.
    // With five rows, current 2 and row 4 held back, the pool is 0, 1, 3 and the draw picks a
    // position in it, not a row.
    if (pool.empty()) return current;
    return pool[static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(pool.size()) - 1))];
}

}  // namespace game
