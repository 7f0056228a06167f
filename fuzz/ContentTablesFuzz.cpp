// The item and decor tables: any bytes, read the way the game reads its collections, recipes,
// reward terms and catalogue rows.
#include "FuzzSupport.h"
#include "game/DecorIDs.h"
#include "game/items/ItemTables.h"
#include "game/items/RewardTerms.h"
#include "runtime/xml/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    auto doc = rt::XmlDocument::parse(fuzz::text(data, size), 1 << 20);
    if (!doc) return 0;
    const auto collections = game::ItemTables::collections(&*doc);
    const auto recipes = game::ItemTables::recipes(&*doc);
    for (const auto& row : collections) (void)game::RewardTerms::readAll(row.Reward);
    game::ItemTables::logProblems(collections, recipes);
    for (int category = 0; category < game::DecorIDs::TOTAL_CATEGORIES; ++category)
        for (int option = 1; option <= 3; ++option) {
            std::string why;
            (void)game::DecorIDs::readRow(*doc, category, option, &why);
        }
    return 0;
}
