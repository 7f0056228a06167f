/*
 * Checks the text helpers at their edges, and a fixed table that maps enum values to names and
 * back.
 */
#include "runtime/core/EnumNames.h"
#include "runtime/core/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Strings, trim_split_and_case_folding) {
    EXPECT_EQ(rt::trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(rt::trim(" \n\t "), "");
    EXPECT_EQ(rt::trim(""), "");

    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(rt::split("a,,b", ','), (Parts{"a", "", "b"}));
    // There is one part more than there are separators, so empty text gives a single empty part
    // and a trailing comma an empty last one.
    EXPECT_EQ(rt::split("", ','), (Parts{""}));
    EXPECT_EQ(rt::split("1,2,", ','), (Parts{"1", "2", ""}));

    EXPECT_EQ(rt::toLower("Hint 3 \xC3\x89"), "hint 3 \xC3\x89");  // bytes past ASCII unchanged
    EXPECT_EQ(rt::toUpper("gate_close"), "GATE_CLOSE");
    EXPECT_TRUE(rt::equalsIgnoreCase("Logo.PNG", "logo.png"));
    EXPECT_FALSE(rt::equalsIgnoreCase("logo", "logos"));
    EXPECT_TRUE(rt::endsWith("splash.jpg", ".jpg"));
    EXPECT_FALSE(rt::endsWith("jpg", ".jpg"));
}

enum class Light { Red, Amber, Green };
constexpr rt::EnumNames<Light, 3> kLightNames{{{Light::Red, "red"}, {Light::Amber, "amber"}, {Light::Green, "green"}}};

TEST(EnumNames, names_values_both_ways) {
    // The lookup also has to work at compile time.
    static_assert(kLightNames.name(Light::Amber) == "amber");
    EXPECT_EQ(kLightNames.value("green"), Light::Green);
    EXPECT_EQ(kLightNames.value("blue"), std::nullopt);
    // 7 is not in the table. An unknown value still gets a printable name, while an unknown name
    // gives an empty optional.
    EXPECT_EQ(kLightNames.name(static_cast<Light>(7)), "?");
}

}  // namespace
