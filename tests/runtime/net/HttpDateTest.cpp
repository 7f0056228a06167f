/*
 * Checks the HTTP date parser against a table of header texts, each paired with its epoch
 * milliseconds or with nullopt where the text must be refused. One parameterised test runs the
 * whole table; inputs that a C string cannot carry or that are awkward to list are tested
 * separately.
 */
#include "runtime/net/HttpDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rt::net {
namespace {

struct DateCase {
    const char* text;
    std::optional<double> ms;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DateCase's namespace;
// failures then show the header text.
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class HttpDate : public ::testing::TestWithParam<DateCase> {};

// Exact comparison works because whole milliseconds of this size fit a double without rounding.
TEST_P(HttpDate, parses_to_epoch_ms_or_refuses) { EXPECT_EQ(parseHttpDate(GetParam().text), GetParam().ms); }

constexpr double k1994 = 784111777000.0;  // 1994-11-06 08:49:37 UTC

INSTANTIATE_TEST_SUITE_P(
    Forms, HttpDate,
    ::testing::Values(
        DateCase{"Sun, 06 Nov 1994 08:49:37 GMT", k1994}, DateCase{"  Sun, 06 Nov 1994 08:49:37 GMT\r\n", k1994},
        DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", k1994}, DateCase{"Sun Nov  6 08:49:37 1994", k1994},
        DateCase{"Sun Nov 06 08:49:37 1994", k1994}, DateCase{"Thu, 01 Jan 1970 00:00:00 GMT", 0.0},
        DateCase{"Thu, 01 Jan 2026 00:00:00 GMT", 1767225600000.0},
        DateCase{"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199000.0},
        DateCase{"Tuesday, 01-Jan-30 00:00:00 GMT", 1893456000000.0},  // two-digit years below 70 are 20xx
        // Looser forms servers send are read too.
        DateCase{"Sun, 06 Nov 1994 08:49:37 UTC", k1994}, DateCase{"Sun, 6 Nov 1994 08:49:37 GMT", k1994},
        // Refused: impossible times, unknown words, other layouts, junk, a NUL, an endless header.
        DateCase{"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        DateCase{"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
        DateCase{"Xyz, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        DateCase{"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt}, DateCase{"1994-11-06T08:49:37Z", std::nullopt},
        DateCase{"keep-alive", std::nullopt}, DateCase{"garbled", std::nullopt}, DateCase{"", std::nullopt}));

TEST(HttpDateInput, a_nul_or_an_overlong_header_is_no_date) {
    using namespace std::string_literals;
    // The s suffix keeps the full length; a plain C string would end at the NUL.
    EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994\0 08:49:37 GMT"s), std::nullopt);
    // Two leading spaces are accepted in the table above, so here it is the length that refuses an
    // otherwise good date.
    EXPECT_EQ(parseHttpDate(std::string(100000, ' ') + "Sun, 06 Nov 1994 08:49:37 GMT"), std::nullopt);
}

}  // namespace
}  // namespace rt::net
