/*
 * Checks how text becomes a number: a strict reader with bounds and a reason, a whole-number
 * variant, a more lenient content reader, and the XML attribute readers that log a refusal and
 * return the caller's fallback. The second test swaps the shared log sink for one that fills a
 * vector, then reads attributes from a real file and compares the messages by position.
 */
#include "runtime/core/Numbers.h"

#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace rt {
namespace {

// One reader for every number from content and scripts: a value it gives is finite and in
// the caller's range; anything else is refused with the reason.
TEST(Numbers, reads_whole_finite_numbers_in_range_and_refuses_the_rest_with_a_reason) {
    struct Case {
        const char* text;
        // Empty when the text must be refused; only then is why looked for, as a part of the
        // reason given.
        std::optional<double> value;
        const char* why;
    } cases[] = {
        {"12", 12, ""},
        {" -3.25\n", -3.25, ""},
        {"+7", 7, ""},
        {"1e1", 10, ""},
        {"100", 100, ""},  // the top of the range is in it
        {"", std::nullopt, "not a number"},
        {"  ", std::nullopt, "not a number"},
        {"7up", std::nullopt, "not a number"},
        {"0x10", std::nullopt, "not a number"},
        {"1,5", std::nullopt, "not a number"},
        {"--1", std::nullopt, "not a number"},
        {"+-1", std::nullopt, "not a number"},
        {"nan", std::nullopt, "not finite"},
        {"-NaN", std::nullopt, "not finite"},
        {"inf", std::nullopt, "not finite"},
        {"-infinity", std::nullopt, "not finite"},
        {"1e400", std::nullopt, "past the range of a number"},
        {"100.5", std::nullopt, "out of range"},
        {"-101", std::nullopt, "out of range"},
        {"1e30", std::nullopt, "out of range"},
    };
    for (const Case& c : cases) {
        std::string why;
        // Both bounds are inclusive. 1e400 does not fit a double and fails with its own reason,
        // while 1e30 is a valid double that merely lies above 100.
        const auto v = numbers::read(c.text, -100, 100, &why);
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        if (!c.value) {
            EXPECT_NE(why.find(c.why), std::string::npos) << '"' << c.text << "\": " << why;
        }
    }

    std::string why;
    EXPECT_EQ(numbers::readWhole("42", 0, 100, &why), 42);
    // Wholeness is judged by value and not by spelling: 1e2 is 100 and passes, 4.5 does not.
    EXPECT_EQ(numbers::readWhole("1e2", 0, 100, &why), 100);
    EXPECT_FALSE(numbers::readWhole("4.5", 0, 100, &why));
    EXPECT_EQ(why, "not a whole number");
    EXPECT_FALSE(numbers::readWhole("99999999999", 0, std::numeric_limits<int>::max(), &why));
    EXPECT_NE(why.find("out of range"), std::string::npos);

    // The fraction is cut toward zero: -12.9 gives -12, where rounding down would give -13. Empty
    // text gives the fallback, 5.
    EXPECT_EQ(numbers::contentInt("12.9", "f.xml", "k"), 12);
    EXPECT_EQ(numbers::contentInt("-12.9", "f.xml", "k"), -12);
    EXPECT_EQ(numbers::contentInt("", "f.xml", "k", 5), 5);
}

// A content number that is refused says so with the file, the element, the key and the value,
// and its reader keeps the fallback.
TEST(Numbers, refused_content_numbers_are_logged_with_the_file_key_and_value) {
    std::vector<std::string> lines;
    auto old = Log::setSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("numbers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "layout.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load opens the file.
    std::ofstream(file) << R"(<xml><item locX="1e30" locY="nan" size="12" count="4.5" big="3e9"/></xml>)";
    auto doc = XmlDocument::load(file);
    ASSERT_TRUE(doc);
    const XmlElement item = doc->root().child("item");
    EXPECT_EQ(item.source(), file.string());
    EXPECT_EQ(item.attributeNumber("locX", 7), 7);
    EXPECT_EQ(item.attributeNumber("locY", 8), 8);
    EXPECT_EQ(item.attributeNumber("size", 0), 12);
    // Unlike contentInt, this reader refuses 4.5 instead of cutting it to 4, so the fallback comes
    // back.
    EXPECT_EQ(item.attributeInt("count", 3), 3);
    EXPECT_EQ(item.attributeInt("big", 2), 2);
    EXPECT_EQ(item.attributeInt("missing", 9), 9);
    EXPECT_FALSE(item.attributeNumberIn("size", 0, 10));
    Log::setSink(old);
    // Messages arrive in reading order: index 0 is locX, 1 locY, 2 count and 3 big. The good size
    // read after locY adds no line between them.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find(file.string() + ": <item> locX=\"1e30\" refused (out of range"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("locY=\"nan\" refused (not finite)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("count refused (not a whole number)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("big=\"3e9\" refused (out of range"), std::string::npos) << lines[3];
    // A document parsed from text has no file.
    auto text = XmlDocument::parse("<a n=\"x\"/>");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->root().source(), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rt
