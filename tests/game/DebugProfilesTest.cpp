/*
 * Checks how a setting of two comma-separated names picks the debug profiles and what each kind
 * changes. DebugProfiles::configure() takes the names, kind() matches a player name against them,
 * and loading a matching profile applies short waits or cheat targets to the shared state of
 * TGlobalClass and Achievement.
 */
#include "game/DebugProfiles.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"

namespace game::test {
namespace {

using DebugProfilesTest = SaveFixture;
using Kind = DebugProfiles::Kind;

TEST_F(DebugProfilesTest, setting_names_the_two_profiles_or_switches_them_off) {
    struct Case {
        const char* setting;
        const char* name;
        Kind kind;
    };
    // The first name gets ShortWaits and the second CheatTargets, matched by exact case and with
    // the spaces around a name ignored. A single name leaves the second kind unassigned, and an
    // empty player name matches nothing, even when the setting is just a comma.
    const Case cases[] = {
        {"GrAbEvErY,PaNtHeRkItEs", "GrAbEvErY", Kind::ShortWaits},
        {"GrAbEvErY,PaNtHeRkItEs", "PaNtHeRkItEs", Kind::CheatTargets},
        {"GrAbEvErY,PaNtHeRkItEs", "GRABEVERY", Kind::None},
        {"GrAbEvErY,PaNtHeRkItEs", "", Kind::None},
        {" Dev1 , Dev2 ", "Dev2", Kind::CheatTargets},
        {"Dev1", "Dev1", Kind::ShortWaits},
        {"Dev1", "PaNtHeRkItEs", Kind::None},
        {"", "GrAbEvErY", Kind::None},
        {",", "", Kind::None},
    };
    for (const Case& c : cases) {
        DebugProfiles::configure(c.setting);
        EXPECT_EQ(DebugProfiles::kind(c.name), c.kind) << c.setting << " / " << c.name;
    }
    DebugProfiles::reset();
    EXPECT_EQ(DebugProfiles::kind("GrAbEvErY"), Kind::ShortWaits);
}

TEST_F(DebugProfilesTest, switched_off_setting_makes_a_reserved_name_an_ordinary_profile) {
    // Set before the profile is created, so that creation already treats the name as ordinary.
    DebugProfiles::configure("");
    start();
    ASSERT_EQ(PlayerProfiles::create("GrAbEvErY"), PlayerProfiles::CreateResult::Created);
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    EXPECT_EQ(TPlayerData::state().currentLevelArcade, 0);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().CleanAisleCooldown, 12);
}

TEST_F(DebugProfilesTest, debug_rules_take_effect_from_the_next_load_and_waits_stay_for_the_run) {
    start(/*desktop=*/true);
    ASSERT_EQ(PlayerProfiles::create("GrAbEvErY"), PlayerProfiles::CreateResult::Created);
    // Creating the profile does not shorten the wait, which is still 2 here; choosing profile 0
    // loads it and brings the wait to 0.
    EXPECT_DOUBLE_EQ(TGlobalClass::state().CleanAisleCooldown, 2);
    ASSERT_EQ(PlayerProfiles::create("PaNtHeRkItEs"), PlayerProfiles::CreateResult::Created);
    ASSERT_TRUE(PlayerProfiles::choose(0));
    EXPECT_DOUBLE_EQ(TGlobalClass::state().CleanAisleCooldown, 0);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().GetMaterialCooldown, 0);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().EnergyRefillCooldown, 0.1);
    EXPECT_EQ(Achievement::state().ALL_TARGET, Achievement::state().ALL_TARGET_NORMAL);

    ASSERT_TRUE(PlayerProfiles::choose(1));
    EXPECT_EQ(Achievement::state().ALL_TARGET, Achievement::ALL_TARGET_CHEAT);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().CleanAisleCooldown, 0);  // until the program ends
}

}  // namespace
}  // namespace game::test
