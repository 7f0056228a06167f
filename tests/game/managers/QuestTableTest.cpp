/*
 * Small XML texts are turned into a QuestTable, and the rows, task pairs and rewards that come out
 * are compared with what the text says. Each test goes through read(), which parses the text and
 * can collect the table's warnings. Bad values don't stop the reading: they become fallbacks, each
 * with a warning.
 */
#include "game/managers/QuestTable.h"

#include "game/DecorIDs.h"
#include "game/QuestID.h"
#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Returns an empty table when the XML doesn't parse. The check is an EXPECT because an ASSERT
// can't be used in a function that returns a value.
QuestTable read(const std::string& xml, std::vector<std::string>* warnings = nullptr) {
    auto doc = rt::XmlDocument::parse(xml);
    EXPECT_TRUE(doc) << xml;
    return doc ? QuestTable(doc->root(), warnings) : QuestTable();
}

TEST(QuestTable, reads_rows_by_position_with_their_tasks) {
    const QuestTable t = read(
        "<xml><Quest><No>7</No><Quest_Name>A &amp; B</Quest_Name><Char>Edward</Char><Req_Quest> 1,4 </Req_Quest>"
        "<Req_Level>2</Req_Level><Reward>MONEY:10</Reward><Task_1>Play</Task_1><Task_1_Label>DECOR_SET</Task_1_Label>"
        "<Task_1_Value>DESK</Task_1_Value><Task_2>Find</Task_2><Task_2_Label>HO_FOUND</Task_2_Label>"
        "<Task_2_Value>20</Task_2_Value><Task_3/></Quest><Quest/></xml>");
    ASSERT_EQ(t.size(), 2);
    // The row is found at 0 although its No says 7, so only the order in the file counts.
    const QuestTable::Row& r = *t.row(0);
    EXPECT_EQ(r.name, "A & B");
    EXPECT_EQ(r.reqQuest, "1,4");
    EXPECT_EQ(r.reward.kind, "MONEY");
    EXPECT_EQ(r.reward.amount, 10);
    // Pairs of id and target, with a decor name resolved to its category. The empty third task
    // adds no pair.
    EXPECT_EQ(r.taskPairs(), (std::vector<int>{QuestID::DECOR_SET, DecorIDs::DESK, QuestID::HO_FOUND, 20}));
    EXPECT_TRUE(t.row(1)->taskPairs().empty());
    EXPECT_EQ(t.row(2), nullptr);
    EXPECT_EQ(t.row(-1), nullptr);
}

TEST(QuestTable, a_broken_file_keeps_the_quiet_fallbacks_and_says_so) {
    // Silences the warnings this test causes. setSink() returns the former sink, which is put back
    // before the first ASSERT so that an early exit can't leave the log silent.
    auto sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
    std::vector<std::string> warnings;
    const QuestTable t = read(
        "<xml><Quest><Reward>MATERIALS:-5</Reward><Task_1_Label>NO_SUCH_TASK</Task_1_Label><Task_1_Value>3</"
        "Task_1_Value>"
        "<Task_2_Label>HO_FOUND</Task_2_Label><Task_2_Value>x</Task_2_Value></Quest>"
        "<Quest><Reward>GEM:99999999999</Reward><Task_1_Label>DECOR_BUY</Task_1_Label>"
        "<Task_1_Value>SOFA</Task_1_Value></Quest><Quest><Reward>MONEY</Reward></Quest></xml>",
        &warnings);
    rt::Log::setSink(sink);
    ASSERT_EQ(t.size(), 3);
    // An unknown label becomes HO_LOCATION but keeps its value of 3, while an unreadable value
    // becomes 0.
    EXPECT_EQ(t.row(0)->taskPairs(), (std::vector<int>{QuestID::HO_LOCATION, 3, QuestID::HO_FOUND, 0}));
    EXPECT_EQ(t.row(0)->reward.amount, 0);
    // The raw text stays available even though the amount was refused.
    EXPECT_EQ(t.row(0)->reward.value, "-5");
    // 99999999999 doesn't fit an int and gives 0, not a truncated number.
    EXPECT_EQ(t.row(1)->reward.amount, 0);
    EXPECT_EQ(t.row(1)->taskPairs(), (std::vector<int>{QuestID::DECOR_BUY, 0}));
    EXPECT_EQ(t.row(2)->reward.amount, 0);
    // Three from the first row (reward, label, value), two from the second (reward, decor name)
    // and one from the reward without an amount.
    EXPECT_EQ(warnings.size(), 6u);
}

TEST(QuestTable, a_file_without_rows_is_empty) {
    EXPECT_EQ(read("<xml/>").size(), 0);
    EXPECT_EQ(read("<xml><Other/></xml>").size(), 0);
}

}  // namespace
}  // namespace game
