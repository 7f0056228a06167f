/*
 * Checks the hub's timing and layout rules as plain functions, with no screen built. The wait
 * tests pass in both the current time and the start time in milliseconds and get seconds back. The
 * layout test sends a player state through shownButtons and hands the result to places, so the
 * positions follow from which buttons are shown. The wheel's wait depends on the process time
 * zone, which ZoneScope sets for one test and puts back afterwards.
 */
#include "game/screens/HubLayout.h"

#include "game/TPlayerData.h"
#include "game/TutorialID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using game::HubLayout;
using game::TPlayerData;

// The process's time zone for one test.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library reread TZ, so the mktime calls that follow use the new zone.
        tzset();
    }
    ~ZoneScope() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor must restore with unsetenv and not
    // with an empty value.
    std::optional<std::string> m_old;
};

// Milliseconds since the epoch for a local date and time. The result depends on the zone in force
// at the call, so a ZoneScope must be set up first.
double localMs(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) * 1000;
}

TEST(HubLayout, the_wheel_waits_until_midnight_of_the_devices_zone) {
    // Nine hours ahead of UTC: the local day and the UTC day differ from 15:00 UTC on.
    ZoneScope zone("JST-9");
    // In a POSIX TZ string the offset counts westward, so the -9 above means nine hours ahead of
    // UTC. The spin is 30 seconds before midnight there.
    const double spin = localMs(2026, 3, 10, 23, 59, 30);
    EXPECT_EQ(HubLayout::wheelWait(spin, spin), 30);
    EXPECT_EQ(HubLayout::wheelWait(spin + 29500, spin), 1);  // milliseconds do not count
    EXPECT_EQ(HubLayout::wheelWait(spin + 30000, spin), 0) << "local midnight";
    // Spun early in the local morning (the previous UTC day): the wait runs to local midnight.
    const double morning = localMs(2026, 3, 11, 0, 30, 0);
    // Spun at 00:30 and asked at 01:30: 5400 seconds of the day are gone, which leaves 81000.
    EXPECT_EQ(HubLayout::wheelWait(morning + 3600 * 1000, morning), 24 * 3600 - 5400);
    // A new local date means no wait, whatever the hour of the spin.
    EXPECT_EQ(HubLayout::wheelWait(localMs(2026, 3, 12, 0, 0, 1), localMs(2026, 3, 11, 23, 59, 59)), 0);
    EXPECT_EQ(HubLayout::wheelWait(localMs(2026, 3, 12, 0, 0, 1), TPlayerData::defaultDate()), 0);
}

TEST(HubLayout, activity_waits_keep_fractions_and_go_negative) {
    // The first argument is in hours: one hour is 3600 seconds, less the 500 ms that have passed.
    EXPECT_DOUBLE_EQ(HubLayout::activityWait(1, 10'000'500, 10'000'000), 3599.5);
    // A quarter of an hour is 900 seconds and 1000 have passed, so the result is -100 and is not
    // cut off at zero.
    EXPECT_DOUBLE_EQ(HubLayout::activityWait(0.25, 1000 * 1000, 0), 900 - 1000);
    EXPECT_DOUBLE_EQ(HubLayout::activityWait(0, 5000, 5000), 0);
}

// With n bottom buttons shown, the row starts at 520 - 30n and its four fixed slots stand 100
// apart, whether or not their buttons show. The box takes the place of the last shown button,
// start + 100(n - 1): for n = 2 that is 460 + 100 = 560. The right column starts at 140, and a
// shown button pushes the next one down by 80, while a hidden one leaves its place to the next.
TEST(HubLayout, bottom_row_and_right_column_places) {
    struct Case {
        const char* what;
        int level;
        bool desktop;
        bool stamp, items;
        float item, stampX, wheel, extras, box;
        float material, clean, honey, rocket;
    };
    // The material button shows (its lesson was given) in every case but the last.
    const Case cases[] = {
        {"n 0", 10, false, false, false, 520, 620, 720, 820, 420, 140, 220, 220, 220},
        {"n 1: items", 10, false, false, true, 490, 590, 690, 790, 490, 140, 220, 220, 220},
        {"n 2: items, stamp", 20, false, true, true, 460, 560, 660, 760, 560, 140, 220, 300, 300},
        {"n 3: and the wheel", 25, false, true, true, 430, 530, 630, 730, 630, 140, 220, 300, 300},
        {"n 4: the box in the extras slot", 45, false, true, true, 400, 500, 600, 700, 700, 140, 220, 300, 380},
        {"n 5: with extras", 101, false, true, true, 370, 470, 570, 670, 770, 140, 220, 300, 380},
        {"desktop: no box, its place the last shown", 101, true, true, true, 400, 500, 600, 700, 700, 140, 220, 300,
         380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayerData::State p;
        p.currentLevelArcade = c.level;
        p.tutorialShowed.assign(game::TutorialID::TUTORIAL_COUNT, false);
        p.tutorialShowed[game::TutorialID::FIRST_BLUEPRINT] = true;
        p.tutorialShowed[game::TutorialID::LEVEL_COMPLETE_3] = c.items;
        p.questState.assign(40, 0);
        // Quest entry 12 decides whether the stamp button shows.
        p.questState[12] = c.stamp ? 1 : 0;
        const auto shown = HubLayout::shownButtons(p, c.desktop, !c.desktop);
        EXPECT_EQ(shown.at("mysteryBoxBtn"), !c.desktop && c.level > 40);
        EXPECT_EQ(shown.at("buyCoin"), !c.desktop);
        auto at = HubLayout::places(shown);
        EXPECT_EQ(at["itemCollectionBtn"], c.item);
        EXPECT_EQ(at["stampRewardBtn"], c.stampX);
        EXPECT_EQ(at["spinWheelBtn"], c.wheel);
        EXPECT_EQ(at["extrasBtn"], c.extras);
        EXPECT_EQ(at["mysteryBoxBtn"], c.box);
        EXPECT_EQ(at["getMaterialBtn"], c.material);
        EXPECT_EQ(at["cleanAisleBtn"], c.clean);
        EXPECT_EQ(at["collectHoneyBtn"], c.honey);
        EXPECT_EQ(at["rocketBtn"], c.rocket);
    }
    // Without the material lesson the clean aisle moves up to the top slot.
    TPlayerData::State p;
    p.currentLevelArcade = 20;
    auto at = HubLayout::places(HubLayout::shownButtons(p, false, true));
    EXPECT_EQ(at["getMaterialBtn"], 140);
    EXPECT_EQ(at["cleanAisleBtn"], 140);
}

}  // namespace
