// Every option that is built from a blueprint needs some of each material: a row needing none
// of one would build with what the player does not have to gather.
#include "game/DecorIDs.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using game::DecorIDs;

TEST(BlueprintNeeds, each_blueprint_row_needs_a_positive_whole_number_of_every_material) {
    std::stringstream ss;
    ss << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "Vallor_Decor.xml").rdbuf();
    const auto doc = rt::XmlDocument::parse(ss.str());
    ASSERT_TRUE(doc);
    int blueprints = 0;
    for (int c = 0; c < DecorIDs::TOTAL_CATEGORIES; ++c) {
        if (DecorIDs::toPurchase(c)) continue;
        for (int o = 1; o <= DecorIDs::OPTIONS; ++o) {
            std::string why;
            const auto row = DecorIDs::readRow(*doc, c, o, &why);
            ASSERT_TRUE(row) << DecorIDs::getDecorNameByID(c) << " " << o << ": " << why;
            EXPECT_GT(row->wood, 0) << row->title;
            EXPECT_GT(row->nail, 0) << row->title;
            EXPECT_GT(row->stone, 0) << row->title;
            ++blueprints;
        }
    }
    EXPECT_GT(blueprints, 0);
}

}  // namespace
