#include "game/base/MaxCrypto.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace game {
namespace {

TEST(MaxCrypto, symbols_are_ten_distinct_characters) {
    std::set<char> symbols(MaxCrypto::kSymbols.begin(), MaxCrypto::kSymbols.end());
    EXPECT_EQ(symbols.size(), 10u);
}

TEST(MaxCrypto, code_round_trips_every_magnitude) {
    for (std::int32_t n : {0, 1, 9, 10, 99, 1500, 1234567, 999999999, 1000000000, INT_MAX}) {
        std::string code = MaxCrypto::ITS(n);
        EXPECT_EQ(MaxCrypto::STI(code), n) << n;
        EXPECT_EQ(code.find_first_of("0123456789"), std::string::npos) << code;
    }
    for (std::int32_t n = 0; n < 100000; n += 7) ASSERT_EQ(MaxCrypto::STI(MaxCrypto::ITS(n)), n);
    EXPECT_EQ(MaxCrypto::ITS(0), std::string(1, MaxCrypto::kSymbols[0]));
    EXPECT_EQ(MaxCrypto::ITS(10).size(), 2u);
}

TEST(MaxCrypto, add_and_its_edges) {
    std::string code = MaxCrypto::ITS(1500);
    EXPECT_EQ(MaxCrypto::add(code, 0), code);
    EXPECT_EQ(MaxCrypto::STI(MaxCrypto::add(code, 250)), 1750);
    EXPECT_EQ(MaxCrypto::add(code, -2000), "");  // below 0 codes as nothing
    EXPECT_EQ(MaxCrypto::STI(MaxCrypto::add(code, -2000)), 0);
    EXPECT_EQ(MaxCrypto::STI(""), 0);
    // Stray characters are skipped.
    EXPECT_EQ(MaxCrypto::STI("?" + MaxCrypto::ITS(42) + "7!"), 42);
}

TEST(MaxCrypto, reading_wraps_like_32_bit_integers) {
    // Eleven nines: 99999999999 mod 2^32 = 1215752191 as a signed 32-bit number.
    std::string nines(11, MaxCrypto::kSymbols[9]);
    EXPECT_EQ(MaxCrypto::STI(nines), 1215752191);
    // INT_MAX + 1 wraps to INT_MIN, which codes as nothing.
    EXPECT_EQ(MaxCrypto::add(MaxCrypto::ITS(INT_MAX), 1), "");
    // Ten digits just above the range: 2147483648 reads back as INT_MIN.
    std::string above;
    for (char d : std::string("2147483648")) above += MaxCrypto::kSymbols[static_cast<std::size_t>(d - '0')];
    EXPECT_EQ(MaxCrypto::STI(above), INT_MIN);
}

}  // namespace
}  // namespace game
