/*
 * Plays the extras menus in the real game, from the throne room to a running free play or a result
 * window. Most tests hand a body of commands to the fixture, which puts a shared opening before
 * it, runs the game once in a new home and returns exit status and output. The expectations sit
 * inside the script, so a zero status means that all of them held. The last test instead keeps a
 * game running and picks its taps from the state it reads back.
 */
#include "runtime/core/Json.h"
#include "support/CastleRun.h"
#include "support/LiveGame.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// The extras menus played through the game binary from the throne room: the routes of a
// mode button, the locked notice and the purchase, and a free play started in the
// hidden-object screen.

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;
using testsupport::LiveGame;

// A new profile that has seen the throne room, on the throne room; the extras menu open.
namespace roads = testsupport::roads;
// The order matters: the profile must exist before its field can be set, and the field must be set
// before the throne room is entered. The closing expect-window makes a run that went astray stop
// here, and not at some later line of the test's own commands.
const std::string kToExtras = roads::toMenu() + roads::newPlayer() +
                              "set-field TPlayerData.tutorialShowed [0,0,0,0,0,0,0,1]\n" + roads::toMap() +
                              roads::toThroneRoom() +
                              // The throne room's extras button, until the room has its buttons.
                              "open-window windows.DecorScreen::WShowExtras\n"
                              "wait 1\n"
                              "expect-window WShowExtras\n";

// Each test gets its own folder for scripts and homes. GoogleTest builds a new fixture object per
// test, so the run counter starts again at 0.
class ExtrasScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs on the same machine apart, and the test name keeps the
        // tests of one process apart.
        m_dir = fs::temp_directory_path() / ("castle-extras-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // This also runs after a failed ASSERT, so the scripts and homes of a failing test are gone
    // afterwards; the printed output is what remains to go by.
    void TearDown() override { fs::remove_all(m_dir); }
    // A run of its own home (a new profile each time).
    CastleRun run(const std::string& body) {
        // The counter goes up before its first use, and the home below takes the same number: the
        // first run has script-1.txt and home-1, the second script-2.txt and home-2.
        const fs::path script = m_dir / ("script-" + std::to_string(++m_runs) + ".txt");
        std::ofstream(script) << kToExtras << body;
        return castle("--platform mobile --home " + (m_dir / ("home-" + std::to_string(m_runs))).string() +
                      " --script " + script.string());
    }
    fs::path m_dir;
    int m_runs = 0;
};

// The arrows wrap around: prevArrow on page 0 leads to page 1, and nextArrow on page 1 leads back
// to 0. The labels count from 0, so searchLabel_1 is the second choice and sets mode 31, and
// difficultyLabel_2 is the third and stores 103.
TEST_F(ExtrasScenario, classic_through_search_mode_and_difficulty_starts_a_free_play) {
    const CastleRun r =
        run("expect-field WShowExtras.currentPage 0\n"
            "expect-field WShowExtras.locked.3 false\n"
            "expect-field WShowExtras.locked.4 true\n"
            "tap-name prevArrow\n"
            "expect-field WShowExtras.currentPage 1\n"
            "tap-name nextArrow\n"
            "expect-field WShowExtras.currentPage 0\n"
            "tap-text Classic\n"
            "wait 1\n"
            "expect-window WSearchMode\n"
            "tap-name searchLabel_1\n"
            "wait 1\n"
            "expect-window WShowDifficulties\n"
            "expect-field TGlobalClass.HOSearchMode 31\n"
            "tap-name difficultyLabel_2\n"
            "frames 300\n"
            "tap 512 300\n"
            "until-screen HiddenObjectScreen 20\n"
            "expect-field TGlobalClass.extrasMode true\n"
            "expect-field TGlobalClass.arcadeMode false\n"
            "expect-field TGlobalClass.HOGameMode 0\n"
            "expect-field TPlayerData.gameDifficultyExtras.0 103\n"
            "expect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// Survival opens neither the search mode nor the difficulty window; the first run goes from the
// menu straight to the level.
TEST_F(ExtrasScenario, survival_starts_at_once_and_a_saved_run_asks_first) {
    const CastleRun r =
        run("tap-text Survival\n"
            "frames 300\n"
            "tap 512 300\n"
            "until-screen HiddenObjectScreen 20\n"
            "expect-field TGlobalClass.HOGameMode 3\n"
            "expect-field TGlobalClass.extrasMode true\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // This run has a new home and knows nothing of the first, so a saved game is set up through
    // fields. The 4 stands at index 3, the same number as Survival's HOGameMode. Choosing New Game
    // must then bring survivalLevel from 4 back to 0.
    const CastleRun saved =
        run("set-field TPlayerData.currentLevelExtras [0,0,0,4,0,0,0,0,0,0,0,0,0,0,0]\n"
            "set-field TPlayerData.survivalLevel 4\n"
            "tap-text Survival\n"
            "wait 1\n"
            "expect-window WConfirmNewGameExtras\n"
            "tap-text New Game\n"
            "frames 300\n"
            "tap 512 300\n"
            "until-screen HiddenObjectScreen 20\n"
            "expect-field TPlayerData.survivalLevel 0\n");
    ASSERT_EQ(saved.status, 0) << saved.output;
}

// The profile holds exactly the price, so 500 coins become 0. The same mode has index 2 in the
// menu's locked list and index 4 in the profile's unlockedExtras, so one cannot be used for the
// other. Once bought, Mystery leads directly to the difficulties.
TEST_F(ExtrasScenario, a_locked_coin_mode_is_bought_and_the_menu_reopens_on_its_page) {
    const CastleRun r =
        run("set-field TPlayerData.totalCoins 500\n"
            "tap-name nextArrow\n"
            "tap-text Mystery\n"
            "wait 1\n"
            "expect-window WUnlockExtrasInfo\n"
            "expect-text Unlock this mode with 500 coins.\n"
            "tap-text Buy\n"
            "wait 1\n"
            "expect-window WBuyExtras\n"
            "tap-text Yes\n"
            "wait 1\n"
            "expect-window WShowExtras\n"
            "expect-field WShowExtras.currentPage 1\n"
            "expect-field WShowExtras.locked.2 false\n"
            "expect-field TPlayerData.totalCoins 0\n"
            "expect-field TPlayerData.unlockedExtras.4 true\n"
            "tap-text Mystery\n"
            "wait 1\n"
            "expect-window WShowDifficulties\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(ExtrasScenario, the_throne_room_announces_each_mode_the_story_opened_in_order) {
    // The shared opening does not fit here: currentLevelArcade has to be set before the throne
    // room is entered, and the notices must be answered before the extras menu is opened.
    const fs::path script = m_dir / "notices.txt";
    // Level 120 opens four modes at once, yet their notices come one by one. While the first is
    // showing, unlockedExtras.0 is already true and unlockedExtras.1 still false, so a mode is not
    // marked before its turn.
    std::ofstream(script) << roads::toMenu() + roads::newPlayer() +
                                 "set-field TPlayerData.tutorialShowed [0,0,0,0,0,0,0,1]\n"
                                 "set-field TPlayerData.currentLevelArcade 120\n" +
                                 roads::toMap() + roads::toThroneRoom() +
                                 "wait 1\n"
                                 "expect-window WUnlockedExtras\n"
                                 "expect-text NEGATIVE MODE\n"
                                 "expect-field TPlayerData.unlockedExtras.0 true\n"
                                 "expect-field TPlayerData.unlockedExtras.1 false\n"
                                 "tap-text OK\n"
                                 "wait 1\n"
                                 "expect-text NIGHT MODE\n"
                                 "tap-text OK\n"
                                 "wait 1\n"
                                 "expect-text MIRRORED MODE\n"
                                 "tap-text OK\n"
                                 "wait 1\n"
                                 "expect-text ANAGRAM MODE\n"
                                 "tap-text OK\n"
                                 "wait 1\n"
                                 "expect-window none\n"
                                 "expect-field TPlayerData.unlockedExtras.3 true\n"
                                 "open-window windows.DecorScreen::WShowExtras\n"
                                 "wait 1\n"
                                 "expect-field WShowExtras.locked.4 false\n"
                                 "expect-field WShowExtras.locked.5 false\n";
    const CastleRun r =
        castle("--platform mobile --home " + (m_dir / "home").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
}

// The memorise window's lone Start: it reads "Start" and ends the learning phase at once.
TEST_F(ExtrasScenario, memory_start_ends_the_memorise_phase) {
    // onMemorize is checked on both sides of the tap. Without the first check, a learning phase
    // that never began would also end with false.
    const CastleRun r =
        run("tap-text Memory\n"
            "wait 1\n"
            "expect-window WSearchMode\n"
            "tap-name searchLabel_0\n"
            "wait 1\n"
            "expect-window WShowDifficulties\n"
            "tap-name difficultyLabel_0\n"
            "frames 300\n"
            "tap 512 300\n"
            "until-screen HiddenObjectScreen 20\n"
            "wait 2\n"
            "expect-window WMemorize\n"
            "expect-field HiddenObjectScreen.onMemorize true\n"
            "tap-text Start\n"
            "wait 1\n"
            "expect-field HiddenObjectScreen.onMemorize false\n"
            "expect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// A free play driven step by step: each round taps what the slots want until the level
// ends, and the extras level's result window opens.
TEST_F(ExtrasScenario, a_classic_free_play_is_played_to_its_result_window) {
    // A fixed script cannot know which items will be asked for, so this game stays open and takes
    // its commands one at a time. The fixed seed keeps the level the same from run to run.
    LiveGame game(m_dir / "live", {"--seed", "5", "--platform", "mobile", "--script", "-"});
    ASSERT_TRUE(game.started());
    std::string lines = std::string(kToExtras) +
                        "tap-text Classic\nwait 1\ntap-name searchLabel_0\nwait 1\ntap-name difficultyLabel_0\n"
                        "frames 300\ntap 512 300\nuntil-screen HiddenObjectScreen 20\nwait 3\n";
    // Sends each line without its newline. Text after the last newline would not be sent, so the
    // string has to end with one: "a\nb\n" sends a, then b, and then find returns npos and the
    // loop ends.
    for (std::size_t at = 0, nl; (nl = lines.find('\n', at)) != std::string::npos; at = nl + 1)
        game.send(lines.substr(at, nl - at));
    // Declared outside the loop because the checks at the end read the dump on which the loop
    // stopped.
    std::optional<rt::Json> state;
    // The limit of 40 rounds keeps a level that makes no progress from holding the test forever.
    for (int round = 0; round < 40; ++round) {
        state = game.ask("dump-state -");
        ASSERT_TRUE(state) << game.errors();
        // This pointer and those below point into the current dump. The next round replaces it, so
        // none of them may be kept beyond the round.
        const rt::Json* windows = state->find("windows");
        // The level runs with no window open, so the first window in the list is taken as the end
        // of play. Which window it is gets checked after the loop.
        if (windows && windows->isArray() && !windows->asArray().empty()) break;
        const rt::Json* slots = state->path("HiddenObjectScreen.slots");
        ASSERT_TRUE(slots && slots->isArray()) << state->dump();
        for (const rt::Json& slot : slots->asArray()) {
            const rt::Json* wanted = slot.find("itemsWanted");
            // A slot may have nothing left to ask for; it is passed over, since front on an empty
            // array is not allowed. For the others only the first wanted item is tapped.
            if (wanted && wanted->isArray() && !wanted->asArray().empty())
                game.send("tap-name " + wanted->asArray().front().asString());
        }
        // Gives the taps time to take effect before the next dump, which could otherwise still
        // list items that were just tapped.
        game.send("wait 2");
    }
    ASSERT_TRUE(state);
    // If the rounds ran out without a window, there is no entry 0; the test stops here and prints
    // the state, before the next line would use a null pointer.
    ASSERT_TRUE(state->path("windows.0")) << state->dump();
    EXPECT_EQ(state->path("windows.0")->asString(), "WLevelCompleteExtras");
    EXPECT_EQ(state->path("TGlobalClass.extrasMode")->scalarText(), "true");
    // The first label, difficultyLabel_0, gives 101, just as difficultyLabel_2 gave 103 in the
    // test of the menu routes.
    EXPECT_EQ(state->path("TPlayerData.gameDifficultyExtras.0")->scalarText(), "101");
    EXPECT_GT(state->path("TPlayerData.scoreExtras.0")->asNumber(), 0);
}

}  // namespace
