/*
 * Drives the save commands through the script harness on a headless app. A script is parsed and
 * run as a whole, and its result is 0 when it went through and 1 in the refused cases tested here.
 * The tests then look at the state dump, which shows values in memory, or at the dump-save file,
 * which shows values on disk. SaveFixture lies beneath the app and the harness, so it is set up
 * first and taken down last.
 */
#include "game/base/SaveHarness.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"
#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"

namespace game::test {
namespace {

class SaveHarnessTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        rt::Options options;
        options.headless = true;
        m_app = std::make_unique<rt::App>(options);
        m_harness = std::make_unique<rt::harness::Harness>(*m_app);
        installSaveHarness(*m_harness);
        start();
    }
    void TearDown() override {
        // The harness was built on a reference to the app, so it has to go before the app does.
        m_harness.reset();
        m_app.reset();
        SaveFixture::TearDown();
    }
    int run(const std::string& script) { return m_harness->runCommands(rt::harness::parseScript(script), "test"); }
    std::unique_ptr<rt::App> m_app;
    std::unique_ptr<rt::harness::Harness> m_harness;
};

TEST_F(SaveHarnessTest, scripts_create_and_choose_profiles_and_read_fields) {
    // Rows count from 0 in order of creation, so row 0 is Ann Lee although Bob was made later. The
    // quotes keep a name with a space as one argument; expect-field takes its value without them.
    EXPECT_EQ(run("profile-create \"Ann Lee\"\nprofile-create Bob\nprofile-choose 0\n"
                  "expect-field TPlayerData.playerName Ann Lee\nexpect-field TSaveData.lastPlayer 1\n"
                  "expect-field TPlayerData.energy 100\nexpect-field TGlobalClass.energyCost 10\n"),
              0);
    // Each refused command is a script of its own, because one result covers a whole script.
    EXPECT_EQ(run("profile-create Bob\n"), 1);  // the name is taken
    EXPECT_EQ(run("profile-choose 5\n"), 1);    // no such row
    EXPECT_EQ(run("profile-create a/b\n"), 1);  // not a valid name

    rt::Json state = m_harness->stateDump();
    // The lookup can come back empty, so this stops the test before the next line dereferences it.
    ASSERT_TRUE(state.path("TPlayerData.sceneUnlocked"));
    EXPECT_EQ(state.path("TPlayerData.sceneUnlocked")->asArray().size(), 15u);
    // These sizes pin the dump as a whole: adding or removing a field changes the count and must
    // be matched here.
    EXPECT_EQ(state.path("TPlayerData")->asObject().size(), 63u);
    EXPECT_EQ(state.path("TSaveData")->asObject().size(), 7u);
    EXPECT_TRUE(state.path("TGlobalClass.EnablePurchaseCoins")->asBool());
}

TEST_F(SaveHarnessTest, save_dump_shows_what_is_on_disk_not_in_memory) {
    ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    // 40 reaches the disk through save, and 90 is set afterwards without another save. A dump of
    // 40 therefore proves that the file was read; 90 would mean that memory was.
    TPlayerData::state().totalCoins = 40;
    TPlayerData::save();
    TPlayerData::state().totalCoins = 90;
    TPlayerData::saveVariable("totalCoins");  // in the store's memory only

    auto file = m_dir / "save.json";
    ASSERT_EQ(run("dump-save " + file.string() + "\n"), 0);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto dump = rt::Json::parse(text);
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->path("profile.totalCoins")->asNumber(), 40);
    EXPECT_EQ(dump->path("profile.playerName")->asString(), "Ann");
    EXPECT_EQ(dump->path("universal.playerNames")->asArray().size(), 1u);
    EXPECT_EQ(dump->path("profileSlot")->asNumber(), 0);
}

}  // namespace
}  // namespace game::test
