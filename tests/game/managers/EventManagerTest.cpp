/*
 * Plays the story dialogs through EventManager with the real story file. checkEvent() compares a
 * trigger with the story that currentEventID names as next; taps on the dimmer or nextDialog()
 * then lead through its pieces. After the last piece the profile moves on to the next story while
 * the box shrinks and the speaker is released. The assets must be stored before init(), which
 * builds the trigger list from them. Time passes through run(), which the opening, closing and
 * speaking animations need.
 */
#include "game/managers/EventManager.h"

#include "game/GameUiFixture.h"
#include "game/TPlayerData.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/xml/XmlDocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using game::EventManager;

// A file that cannot be opened gives an empty string here and no error. The temporary stream lives
// until the end of the statement, so its buffer is still valid while it is copied.
std::string readFile(const fs::path& p) {
    std::stringstream ss;
    ss << std::ifstream(p).rdbuf();
    return ss.str();
}

// The shipped story file and speakers over the test's window atlas.
class EventManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        auto& g = game::Global::getInstance();
        // A fresh store for each test, so a story file replaced by one test does not reach the
        // next.
        g.permanentAssetManager = std::make_unique<rt::AssetStore>();
        auto atlas = gametest::testWindowAtlas();
        atlas->addRegion("textbox", {0, 0, 540, 200});
        atlas->addRegion("char_name", {0, 200, 250, 56});
        atlas->addRegion("char_name_bg", {0, 260, 290, 74});
        g.permanentAssetManager->addTextureAtlas("window", atlas);
        const fs::path data = CASTLE_DATA_DIR;
        addXml("Vallor_Events", readFile(data / "Vallor_Events.xml"));
        // The speakers' skeletons, over an atlas without their pictures (slots draw nothing).
        for (const char* who : {"willy", "edward", "eville"}) {
            g.permanentAssetManager->addTextureAtlas(who, gametest::testWindowAtlas());
            addXml(std::string(who) + "sk", readFile(data / "graphic/hd/conversation" / (std::string(who) + "sk.xml")));
        }
        auto& p = game::TPlayerData::state();
        p.playerName = "Ann";
        p.currentEventID = 0;
        events = g.eventManager;
        ASSERT_TRUE(events);
        events->init();
    }
    void addXml(const std::string& name, const std::string& text) {
        auto doc = rt::XmlDocument::parse(text);
        // A failed ASSERT leaves this helper only; the calling function goes on.
        ASSERT_TRUE(doc) << name;
        game::Global::getInstance().permanentAssetManager->addXml(
            name, std::make_shared<const rt::XmlDocument>(std::move(*doc)));
    }
    // A tap on the dimmer, wherever it is.
    void tapDimmer() {
        // The short run after the tap also counts as speaking time, which matters where a test
        // measures animations.
        tap(20, 580);
        run(0.05);
    }
    std::shared_ptr<EventManager> events;
};

// Only the next story is ever compared: later triggers wait, and nothing plays once all have.
TEST_F(EventManagerTest, only_the_next_story_plays_at_its_own_trigger) {
    ASSERT_EQ(events->eventTriggerID.size(), 12u);
    struct Case {
        int next, id;
        std::string_view kind;
        bool shows;
    };
    // Id and kind must both match: story 4 waits for 10 as HIDDEN_OBJECT and ignores 10 as QUEST.
    // Ids need not rise with the stories: story 9 waits for 53 and story 10 for 50, so a check of
    // "at least this id" would be wrong. Next values of 12 and -1 lie outside the list of 12 and
    // play nothing.
    for (const Case& c :
         {Case{0, 1, EventManager::QUEST, true}, Case{0, 4, EventManager::QUEST, false},
          Case{0, 1, EventManager::HIDDEN_OBJECT, false}, Case{4, 10, EventManager::HIDDEN_OBJECT, true},
          Case{4, 10, EventManager::QUEST, false}, Case{9, 50, EventManager::QUEST, false},
          Case{9, 53, EventManager::QUEST, true}, Case{10, 50, EventManager::QUEST, true},
          Case{12, 70, EventManager::QUEST, false}, Case{-1, 1, EventManager::QUEST, false}}) {
        // Closes what the previous case opened, so showing() answers for this case alone.
        events->hideEvent(false);
        game::TPlayerData::state().currentEventID = c.next;
        EXPECT_EQ(events->checkEvent(c.id, c.kind), c.shows) << c.next << " " << c.id << " " << c.kind;
        EXPECT_EQ(events->showing(), c.shows) << c.next << " " << c.id;
    }
}

TEST_F(EventManagerTest, three_taps_play_the_first_story_and_save_it_as_played) {
    ASSERT_TRUE(events->checkEvent(1, EventManager::QUEST));
    // The box pops in at (540, 200) over a dimmer of half black, directly above the quest letters.
    run(0.3);
    const rt::Json s = events->stateJson();
    EXPECT_EQ(s.find("box")->find("x")->asNumber(), 540);
    EXPECT_EQ(s.find("box")->find("y")->asNumber(), 200);
    EXPECT_NEAR(s.find("box")->find("scale")->asNumber(), 1, 1e-6);
    EXPECT_NEAR(s.find("dimmerAlpha")->asNumber(), 0.5, 1e-6);
    EXPECT_EQ(s.find("layerIndex")->asNumber(), s.find("questLayerIndex")->asNumber() + 1);
    EXPECT_EQ(events->charText->text(), "Edward");
    // The first "(player)" is the profile's name.
    EXPECT_EQ(events->text->text().rfind("Ah, Ann!", 0), 0u) << events->text->text();
    ASSERT_TRUE(events->avaArmature);
    // The skeleton has its own name, which need not match the name shown in the box.
    EXPECT_EQ(events->avaArmature->armatureName(), "animation edmund");
    tapDimmer();
    EXPECT_EQ(events->currentTextCounter, 1);
    tapDimmer();
    EXPECT_EQ(events->currentTextCounter, 2);
    // The story is not saved as played before its last piece is dismissed, so one broken off
    // earlier can play again.
    EXPECT_EQ(game::TPlayerData::state().currentEventID, 0);
    tapDimmer();
    // -1 means that no piece is showing; the counter went through 0, 1 and 2 for the three pieces.
    EXPECT_EQ(events->currentTextCounter, -1);
    EXPECT_EQ(game::TPlayerData::state().currentEventID, 1);
    EXPECT_FALSE(events->showing());
    // The dimmer stays while the box shrinks, then everything goes and the speaker is freed.
    EXPECT_TRUE(events->blackQuad->visible());
    // A tap during the closing animation must not count as another step, or the next story would
    // be skipped as played.
    tapDimmer();
    EXPECT_EQ(game::TPlayerData::state().currentEventID, 1);
    run(0.3);
    EXPECT_FALSE(events->blackQuad->visible());
    EXPECT_FALSE(events->avaArmature);
    // The next story waits for its own trigger.
    EXPECT_FALSE(events->checkEvent(1, EventManager::QUEST));
}

TEST_F(EventManagerTest, a_laughing_piece_hides_its_marker_and_laughs_after_the_talk) {
    game::TPlayerData::state().currentEventID = 1;
    ASSERT_TRUE(events->checkEvent(4, EventManager::QUEST));
    run(0.3);
    // Three taps lead to the fourth piece, the one with the marker.
    for (int i = 0; i < 3; ++i) tapDimmer();
    const std::string shown = events->text->text();
    EXPECT_EQ(shown.find("*laugh*"), std::string::npos) << shown;
    ASSERT_TRUE(events->avaArmature);
    EXPECT_EQ(events->avaArmature->currentAnimation(), "bicara");
    // The talking time follows from the text as shown, without the marker.
    const double talk = static_cast<double>(shown.size()) / EventManager::kCharactersPerSecond;
    // tapDimmer() has already used 0.05 s, so this stops 0.05 s before the talk ends. The next 0.2
    // s lead 0.15 s past it, into the laugh. The last two runs check the end of the laugh in the
    // same way, 0.05 s before and 0.15 s after.
    run(talk - 0.1);
    EXPECT_EQ(events->avaArmature->currentAnimation(), "bicara");
    run(0.2);
    EXPECT_EQ(events->avaArmature->currentAnimation(), "ketawa");
    run(EventManager::kLaughTime - 0.2);
    EXPECT_EQ(events->avaArmature->currentAnimation(), "ketawa");
    run(0.2);
    EXPECT_EQ(events->avaArmature->currentAnimation(), "idle");
}

TEST_F(EventManagerTest, a_story_shown_while_another_closes_replaces_it) {
    ASSERT_TRUE(events->checkEvent(1, EventManager::QUEST));
    run(0.3);
    // No time passes between these calls, so the third leaves story 1 at the very start of its
    // closing animation, with currentEventID already at 1.
    for (int i = 0; i < 3; ++i) events->nextDialog();
    // Story 2 starts while story 1 shrinks: the pending close must not hide it.
    ASSERT_TRUE(events->checkEvent(4, EventManager::QUEST));
    // Longer than the closing animation takes, so a close left pending would have hidden the new
    // story by now.
    run(0.5);
    EXPECT_TRUE(events->showing());
    EXPECT_TRUE(events->blackQuad->visible());
    EXPECT_EQ(events->charText->text(), "E. Ville");
}

TEST_F(EventManagerTest, an_event_without_an_id_is_logged_and_never_plays) {
    std::vector<std::string> logs;
    // setSink() hands back the previous sink. It is restored right after init(), because this one
    // refers to the local list of logs.
    auto sink = rt::Log::setSink([&](rt::LogLevel, std::string_view m) { logs.emplace_back(m); });
    // Replaces the story file under the same name; the next init() builds the trigger list from
    // it. The first event has no "#" and number, the second has both.
    addXml("Vallor_Events",
           "<xml><Story><Text>a\\nb</Text><Character>Willy</Character><Event>Tap Quest</Event></Story>"
           "<Story><Text>c</Text><Character>Willy</Character><Event>Tap Quest#2</Event></Story></xml>");
    events->init();
    rt::Log::setSink(std::move(sink));
    ASSERT_EQ(events->eventTriggerID.size(), 2u);
    // The story without an id keeps its place in the list with id 0, so positions still match
    // currentEventID.
    EXPECT_EQ(events->eventTriggerID[0], 0);
    EXPECT_TRUE(
        std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("#") != std::string::npos; }));
    // Id 2 belongs to the second story, but the first is still next and is the one compared, so
    // nothing plays.
    EXPECT_FALSE(events->checkEvent(2, EventManager::QUEST));
}

}  // namespace
