/*
 * Reads collection and recipe rows from XML and checks them as they are read. Each row keeps the
 * first problem found, with item names checked before rewards or quantities, and is usable only if
 * there is none. Bad rows stay in the list, so later rows keep their positions, and logProblems
 * reports them afterwards.
 */
#include "game/items/ItemTables.h"

#include "game/items/ItemRules.h"
#include "game/items/RewardTerms.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <charconv>

namespace game {

namespace {

// The five `Item` children; a problem when there are not five or one names no item.
std::string readItems(const rt::XmlElement& row, std::array<std::string, 5>& items) {
    // Counts all Item children, even those past the fifth that are not stored, so the message can
    // give the real number.
    std::size_t n = 0;
    std::string problem;
    for (const rt::XmlElement& item : row.children("Item")) {
        if (n < items.size()) items[n] = std::string(rt::trim(item.text()));
        if (n < items.size() && problem.empty() && ItemRules::idOf(items[n]) < 0)
            problem = "\"" + items[n] + "\" names no item";
        ++n;
    }
    // An unknown name found earlier keeps its message. With too few children, the remaining items
    // stay empty strings.
    if (n != items.size() && problem.empty()) problem = "holds " + std::to_string(n) + " Item elements, not 5";
    return problem;
}

// Accepts a number above 0 with blanks around it and leaves out untouched otherwise. "12" passes;
// "0", "-3", "+3", "12a" and a number too big for int fail.
bool positiveWhole(std::string_view text, int& out) {
    text = rt::trim(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test refuses text left after the digits, which from_chars alone would accept.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v <= 0) return false;
    out = v;
    return true;
}

}  // namespace

std::vector<ItemTables::Collection> ItemTables::collections(const rt::XmlDocument* doc) {
    std::vector<Collection> rows;
    if (!doc) return rows;
    for (const rt::XmlElement& n : doc->root().children("ItemCollection")) {
        Collection row;
        row.problem = readItems(n, row.Item);
        row.Collection_Name = n.childText("Collection_Name");
        row.Collection_Gift = std::string(rt::trim(n.childText("Collection_Gift")));
        row.Reward = n.childText("Reward");
        const auto terms = RewardTerms::readAll(row.Reward);
        // The reward is judged only when the items were fine, but its text is stored either way.
        if (row.problem.empty() && (terms.empty() || terms.size() > 2))
            row.problem = "Reward must hold one or two terms";
        // Stops at the first unreadable term, and the message quotes the whole reward.
        for (std::size_t i = 0; i < terms.size() && row.problem.empty(); ++i)
            if (!terms[i].readable) row.problem = "the reward term \"" + row.Reward + "\" cannot be read";
        row.usable = row.problem.empty();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ItemTables::Recipe> ItemTables::recipes(const rt::XmlDocument* doc) {
    std::vector<Recipe> rows;
    if (!doc) return rows;
    for (const rt::XmlElement& n : doc->root().children("ItemCraft")) {
        Recipe row;
        row.problem = readItems(n, row.Item);
        const std::string quantity = n.childText("Quantity");  // the parts are views into it
        const auto parts = rt::split(quantity, ',');
        // Reads at most five parts; a part that fails leaves its quantity at 0.
        for (std::size_t i = 0; i < parts.size() && i < row.Quantity.size(); ++i)
            if (!positiveWhole(parts[i], row.Quantity[i]) && row.problem.empty())
                row.problem = "Quantity " + std::to_string(i + 1) + " is no positive whole number";
        // Catches both missing and surplus parts, as the loop above passes over the surplus.
        if (parts.size() != row.Quantity.size() && row.problem.empty()) row.problem = "Quantity must hold five numbers";
        row.Craft_Item = std::string(rt::trim(n.childText("Craft_Item")));
        row.Note = n.childText("Note");
        row.usable = row.problem.empty();
        rows.push_back(std::move(row));
    }
    return rows;
}

void ItemTables::logProblems(const std::vector<Collection>& rows, const std::vector<Recipe>& recipes) {
    // Row numbers in the log count from 0, matching the index in the list.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].usable)
            rt::Log::error("Item_Collection.xml row " + std::to_string(i) + ": " + rows[i].problem +
                           "; it cannot be claimed");
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (!recipes[i].usable)
            rt::Log::error("Item_Craft.xml row " + std::to_string(i) + ": " + recipes[i].problem +
                           "; it cannot be crafted");
}

}  // namespace game
