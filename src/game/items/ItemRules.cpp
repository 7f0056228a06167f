/*
 * Turns content names into ids and picture names, and tests and takes the items a collection or
 * recipe needs. Each look-up goes from data name to constant name to id, and the id indexes the
 * counts. claim and craft run their test first and change the counts only when it holds.
 */
#include "game/items/ItemRules.h"

#include "game/items/ItemIds.h"

namespace game {

std::string ItemRules::constantName(std::string_view dataName) {
    std::string out(dataName);
    for (char& c : out) {
        // Only ASCII letters change. Blanks are not trimmed or merged, so a doubled blank becomes
        // "__" and matches no constant.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == ' ')
            c = '_';
    }
    return out;
}

int ItemRules::idOf(std::string_view dataName) { return ItemIds::byConstantName(constantName(dataName)); }

std::string ItemRules::pictureOf(std::string_view dataName) {
    std::string out(dataName);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ')
            c = '_';
    }
    return out;
}

int ItemRules::countOf(const std::vector<int>& counts, std::string_view dataName) {
    const int id = idOf(dataName);
    // A counts list too short to hold the id reads as owning none.
    return id >= 0 && static_cast<std::size_t>(id) < counts.size() ? counts[static_cast<std::size_t>(id)] : 0;
}

bool ItemRules::complete(const ItemTables::Collection& row, const std::vector<int>& counts) {
    if (!row.usable) return false;
    for (const std::string& name : row.Item)
        if (idOf(name) < 0 || countOf(counts, name) < 1) return false;
    return true;
}

bool ItemRules::craftable(const ItemTables::Recipe& row, const std::vector<int>& counts) {
    if (!row.usable) return false;
    // The id needs its own test, since an unknown name counts as 0 and would satisfy a quantity of
    // 0. A negative quantity is refused because taking it would raise the count.
    for (std::size_t i = 0; i < row.Item.size(); ++i)
        if (idOf(row.Item[i]) < 0 || row.Quantity[i] < 0 || countOf(counts, row.Item[i]) < row.Quantity[i])
            return false;
    return true;
}

namespace {

// Takes n from the name's count, never below 0.
void take(std::vector<int>& counts, std::string_view name, int n) {
    const int id = ItemRules::idOf(name);
    // Guards the index in the same way as countOf.
    if (id < 0 || static_cast<std::size_t>(id) >= counts.size()) return;
    int& c = counts[static_cast<std::size_t>(id)];
    c = c >= n ? c - n : 0;
}

}  // namespace

bool ItemRules::claim(const ItemTables::Collection& row, std::vector<int>& counts) {
    if (!complete(row, counts)) return false;
    for (const std::string& name : row.Item) take(counts, name, 1);
    return true;
}

bool ItemRules::craft(const ItemTables::Recipe& row, std::vector<int>& counts) {
    if (!craftable(row, counts)) return false;
    for (std::size_t i = 0; i < row.Item.size(); ++i) take(counts, row.Item[i], row.Quantity[i]);
    return true;
}

}  // namespace game
