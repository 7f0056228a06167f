#pragma once

#include <array>
#include <string>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// The rows of data/Item_Collection.xml and data/Item_Craft.xml, read in place as loaded. A row
// that names an unknown item, lacks a quantity or holds a reward term nobody can read is kept
// (rows are identified by position) but not usable: it shows, and can never be claimed.
class ItemTables {
public:
    struct Collection {
        std::array<std::string, 5> Item;
        std::string Collection_Name = {}, Collection_Gift = {}, Reward = {};
        bool usable = true;
        std::string problem = {};  // why the row is not usable
    };
    struct Recipe {
        std::array<std::string, 5> Item;
        std::array<int, 5> Quantity{};
        std::string Craft_Item = {}, Note = {};
        bool usable = true;
        std::string problem = {};
    };

    // The rows of the root's `ItemCollection` / `ItemCraft` children, in file order; none
    // without a document.
    static std::vector<Collection> collections(const rt::XmlDocument* doc);
    static std::vector<Recipe> recipes(const rt::XmlDocument* doc);
    // Logs each unusable row once, naming the file, the row and the rule.
    static void logProblems(const std::vector<Collection>& rows, const std::vector<Recipe>& recipes);
};

}  // namespace game
