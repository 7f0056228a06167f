#include "runtime/net/HttpDate.h"

#include "runtime/core/Strings.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace rt::net {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A cursor over the text; every reader returns false and leaves the value alone on a mismatch.
struct Reader {
    std::string_view s;

    bool literal(std::string_view lit) {
        if (!s.starts_with(lit)) return false;
        s.remove_prefix(lit.size());
        return true;
    }
    bool digits(int count, int& out) {
        if (s.size() < static_cast<std::size_t>(count)) return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[static_cast<std::size_t>(i)]))) return false;
            v = v * 10 + (s[static_cast<std::size_t>(i)] - '0');
        }
        s.remove_prefix(static_cast<std::size_t>(count));
        out = v;
        return true;
    }
    template <std::size_t N>
    bool name(const std::array<std::string_view, N>& names, int& index) {
        for (std::size_t i = 0; i < N; ++i) {
            if (s.starts_with(names[i])) {
                s.remove_prefix(names[i].size());
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    bool time(int& h, int& m, int& sec) {
        return digits(2, h) && literal(":") && digits(2, m) && literal(":") && digits(2, sec);
    }
};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kLength[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<double> toEpochMs(int year, int month, int day, int h, int m, int s) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (h > 23 || m > 59 || s > 60) return std::nullopt;  // 60: a leap second
    const std::int64_t seconds = daysFromCivil(year, month, day) * 86400 + h * 3600 + m * 60 + s;
    return static_cast<double>(seconds) * 1000.0;
}

}  // namespace

std::optional<double> parseHttpDate(std::string_view text) {
    text = trim(text);
    int weekday = 0, day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;

    // Sun, 06 Nov 1994 08:49:37 GMT
    {
        Reader r{text};
        if (r.name(kDays, weekday) && r.literal(", ") && r.digits(2, day) && r.literal(" ") && r.name(kMonths, month) &&
            r.literal(" ") && r.digits(4, year) && r.literal(" ") && r.time(h, m, s) && r.literal(" GMT") &&
            r.s.empty())
            return toEpochMs(year, month + 1, day, h, m, s);
    }
    // Sunday, 06-Nov-94 08:49:37 GMT (two-digit years: 70-99 are 19xx, the rest 20xx)
    {
        Reader r{text};
        if (r.name(kLongDays, weekday) && r.literal(", ") && r.digits(2, day) && r.literal("-") &&
            r.name(kMonths, month) && r.literal("-") && r.digits(2, year) && r.literal(" ") && r.time(h, m, s) &&
            r.literal(" GMT") && r.s.empty())
            return toEpochMs(year + (year >= 70 ? 1900 : 2000), month + 1, day, h, m, s);
    }
    // Sun Nov  6 08:49:37 1994
    {
        Reader r{text};
        if (r.name(kDays, weekday) && r.literal(" ") && r.name(kMonths, month) && r.literal(" ") &&
            (r.literal(" ") ? r.digits(1, day) : r.digits(2, day)) && r.literal(" ") && r.time(h, m, s) &&
            r.literal(" ") && r.digits(4, year) && r.s.empty())
            return toEpochMs(year, month + 1, day, h, m, s);
    }
    return std::nullopt;
}

}  // namespace rt::net
