/*
 * Exercises the JSON value from both ends: objects built by hand are printed, and text is parsed
 * into values that are walked by path, compared or refused. Parsing returns an optional, so a
 * refusal is an empty result, and the reason goes to a string the caller may pass in.
 */
#include "runtime/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace rt {
namespace {

TEST(core_Json, prints_objects_in_order_and_whole_numbers_without_a_fraction) {
    Json j = Json::object();
    j.set("b", 2);
    j.set("a", Json::array());
    j.set("x", 0.25);
    // Whole numbers this large switch to exponent form, 1e+15, while 2 prints plainly. NaN has no
    // JSON form and becomes null.
    j.set("big", 1e15);
    j.set("none", std::numeric_limits<double>::quiet_NaN());
    j.set("text", "tab\there \"q\"");
    EXPECT_EQ(j.dump(), R"({"b":2,"a":[],"x":0.25,"big":1e+15,"none":null,"text":"tab\there \"q\""})");
    EXPECT_EQ(Json(5.0).scalarText(), "5");
    EXPECT_EQ(Json(0.1).scalarText(), "0.1");
}

TEST(core_Json, text_that_is_not_utf8_prints_with_replacement_characters) {
    Json j = Json::object();
    // The literal is split so that the hex escape ends at ff; joined, the following f and e would
    // be read as part of it.
    j.set("name", std::string("ca\xff"
                              "fe"));
    EXPECT_EQ(j.dump(),
              "{\"name\":\"ca\xef\xbf\xbd"
              "fe\"}");
}

TEST(core_Json, reads_back_what_it_prints) {
    const std::string text = R"({"s":{"n":-1.5,"list":[true,false,null,"\u00e9\ud83d\ude00"]},"k":3})";
    const auto j = Json::parse(text);
    ASSERT_TRUE(j);
    // A number in the path indexes the array, so 3 picks the fourth item. The surrogate pair
    // becomes one four-byte character.
    EXPECT_EQ(j->path("s.list.3")->asString(), "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(j->path("s.n")->asNumber(), -1.5);
    EXPECT_EQ(Json::parse(j->dump()), j);
}

TEST(core_Json, refuses_what_is_not_json) {
    const char* bad[] = {"",   "nan",   "0x10",    "[1,]",    "{\"a\" 1}", "\"\\ud800\"",
                         "01", "[1] 2", "{\"a\":", "\"\\q\"", "infinity",  "'x'"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(Json::parse(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Nesting is bounded: a hostile document is refused, never a stack overflow.
    EXPECT_EQ(Json::parse(std::string(100000, '[') + std::string(100000, ']')), std::nullopt);
    // With this, the depth limit is known to lie at 150 or above.
    EXPECT_TRUE(Json::parse(std::string(150, '[') + std::string(150, ']')));
}

}  // namespace
}  // namespace rt
