/*
 * Runs ScreenBase inside a working shell: content files are written, a change of screen is
 * requested, frames are stepped, and then the layer, the log and the quit flag are inspected.
 * Control goes from fadeToScreen to the new screen, through a load that takes several frames, to
 * build, which turns layout items into children of the game layer; Kill empties all of this again.
 * The derived fixtures change only which files exist, by overriding prepareContent. A last test
 * uses a screen without files to follow its per-visit object from Start to Kill.
 */
#include "game/base/ScreenBase.h"

#include "game/base/LayoutFile.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "support/ShellFixture.h"

namespace {

using Phase = game::Game::Phase;

// A minimal screen that records clicks instead of acting on them. ready is set only after buildUI
// has returned, so a build that breaks off inside it leaves the screen unready.
class TestScreen : public game::ScreenBase {
public:
    TestScreen() : ScreenBase(game::ScreenId{6}, "TestScreen") {}
    void build() override {
        buildUI();
        ready = true;
    }
    void onButtonClicked(const std::string& name) override { clicks.push_back(name); }
    std::vector<std::string> clicks;
};

// Covers the three kinds of item and two odd cases: a lower-case prefix, which is skipped, and a
// key used twice.
const char* kLayout = R"(<xml>
  <item name="IMG_logo" texture="logo" locX="300" locY="200" scaleX="2"/>
  <item name="BTN_backButton" texture="WIN:arrow" locX="100" locY="500" btnText="Go\nBack" font="brady" size="20" color="0xFFFFFF"/>
  <item name="TXT-title" locX="512" locY="50" width="400" height="60" text="Hello" font="brady" size="30" color="0xFF0000" hAlign="left"/>
  <item name="img_skipped" texture="logo" locX="1" locY="1"/>
  <item name="IMG_dup" texture="logo" locX="10" locY="10"/>
  <item name="IMG_dup" texture="logo" locX="20" locY="20"/>
</xml>)";

class ScreenBaseTest : public testsupport::ShellFixture {
protected:
    // The file names follow from the screen's name: an atlas called TestScreen, a picture with _BG
    // added and a layout with Pos added. The layout text comes from a member, so a derived fixture
    // can replace it before calling this.
    void prepareContent() override {
        writeAtlas("graphic/hd/TestScreen", {"logo", "btn"});
        writePicture("graphic/hd/TestScreen_BG.jpg", 64, 32);
        writeText("UI/TestScreenPos.xml", layout);
    }
    void SetUp() override {
        ShellFixture::SetUp();
        // The window atlas, as the loading screen hands it over.
        auto texture = rt::Texture::fromPixels(40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255).data());
        global().windowManager->windowAtlas = rt::TextureAtlas::create(texture, {{"arrow", {0, 0, 40, 20}, {}}});
        global().windowManager->initWindow();
        game::LanguageClass::buildTable("key,value\nnow_loading,Now Loading...\n");
        // Errors are collected so that tests can check for none or read the first; lower levels
        // are dropped.
        m_oldSink = rt::Log::setSink([this](rt::LogLevel level, std::string_view m) {
            if (level >= rt::LogLevel::Error) errors.emplace_back(m);
        });
        // A change needs a screen to leave, so a probe screen is running before each test.
        home = probe(1, "Home");
        start(home.get());
    }
    void TearDown() override {
        // The sink captures this fixture, so the old one must be back before the fixture is
        // destroyed, or a later log call would reach a dead object.
        rt::Log::setSink(m_oldSink);
        ShellFixture::TearDown();
    }
    // Changes to the test screen (gates snapped both ways) and steps until the change is over.
    void enter() {
        root->fadeToScreen(&screen, 1, 1, true, true);
        // One step lets the change begin. Without it, a phase that is still Idle would end the
        // wait below at once.
        step();
        until([&] { return root->phase() == Phase::Idle; });
    }

    std::string layout = kLayout;
    TestScreen screen;
    std::unique_ptr<testsupport::ProbeScreen> home;
    std::vector<std::string> errors;
    rt::Log::Sink m_oldSink;
};

TEST_F(ScreenBaseTest, loads_its_files_and_builds_the_layout) {
    root->fadeToScreen(&screen, 1, 1, true, true);
    // Eleven frames are enough to swap the screens but not to finish the load, so the new screen
    // is already current while it is not yet ready.
    step(11);
    ASSERT_EQ(current(), &screen);
    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId{6});
    EXPECT_FALSE(screen.ready);  // the load completes in later frames
    EXPECT_EQ(root->phase(), Phase::Loading);
    until([&] { return screen.ready; });
    ASSERT_TRUE(screen.ready) << (errors.empty() ? std::string() : errors[0]);
    // The 100 % gives way to the localised "now_loading" in the same call.
    EXPECT_EQ(root->loadingText(), "Now Loading...");
    EXPECT_TRUE(errors.empty());

    auto& layer = *global()._gameS;
    // The background first, then the items in file order (both duplicates).
    ASSERT_EQ(layer.numChildren(), 6);
    ASSERT_TRUE(screen.background);
    EXPECT_EQ(layer.childAt(0), screen.background);
    EXPECT_EQ(screen.background->blendMode(), rt::BlendMode::None);
    EXPECT_FALSE(screen.background->touchable());
    ASSERT_TRUE(screen.imageAtlas);

    // Six children but four entries: the background is held apart, and the two items with the key
    // dup share one entry.
    ASSERT_EQ(screen._objects.size(), 4u);
    auto logo = std::dynamic_pointer_cast<game::cImage>(screen._objects.at("logo"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(layer.childAt(1), logo);
    EXPECT_FLOAT_EQ(logo->pivotX(), 20);
    EXPECT_FLOAT_EQ(logo->pivotY(), 10);
    EXPECT_FLOAT_EQ(logo->x(), 300);
    EXPECT_FLOAT_EQ(logo->scaleX(), 2);
    // The layout gives only scaleX; the absent scaleY stays at 1 and does not follow it.
    EXPECT_FLOAT_EQ(logo->scaleY(), 1);
    EXPECT_FALSE(logo->touchable());

    auto button = std::dynamic_pointer_cast<game::cButton>(screen._objects.at("backButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name(), "backButton");
    EXPECT_EQ(button->text(), "Go\nBack");
    // The prefix sends the lookup to the window atlas; the screen's own atlas holds just logo and
    // btn.
    EXPECT_EQ(button->upState(), global().windowManager->windowAtlas->getTexture("arrow"));
    ASSERT_EQ(screen._buttons.size(), 1u);

    auto title = std::dynamic_pointer_cast<game::cTextField>(screen._objects.at("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->hAlign(), rt::HAlign::Left);
    EXPECT_FALSE(title->touchable());
    // Half the width of 400: the pivot is in the middle, so locX 512 places the centre of the
    // field and not its left edge.
    EXPECT_FLOAT_EQ(title->pivotX(), 200);

    // Two items with one key: both shown, the later one kept.
    EXPECT_FLOAT_EQ(screen._objects.at("dup")->x(), 20);
}

TEST_F(ScreenBaseTest, a_tap_on_a_layout_button_reaches_onButtonClicked_with_its_key) {
    enter();
    // The extra frames let the gates open, and the assertion makes sure of it before the tap. The
    // tap goes to the button's own locX and locY.
    step(40);
    ASSERT_TRUE(root->gatesOpen());
    tap(100, 500);
    EXPECT_EQ(screen.clicks, (std::vector<std::string>{"backButton"}));
}

TEST_F(ScreenBaseTest, kill_empties_everything_and_is_safe_twice) {
    enter();
    ASSERT_TRUE(screen.ready);
    // A pointer of the test's own keeps the button reachable after Kill has emptied the list, so
    // that its disposal can be checked.
    auto button = screen._buttons.at(0);
    auto clock = rt::AnimationClock::find();
    ASSERT_TRUE(clock);
    // No frame is stepped between this call and Kill, so it cannot have fired; an empty clock
    // afterwards is the work of Kill.
    clock->delayedCall(10, [] {});
    // Both values differ from -1, the value expected after Kill, so the checks cannot pass by
    // chance.
    global().tutorialManager->currentDialogueID = 3;
    global().tutorialManager->dialogueCounter = 2;

    screen.Kill();
    EXPECT_FALSE(screen.ready);
    EXPECT_EQ(global()._gameS->numChildren(), 0);
    EXPECT_TRUE(screen._objects.empty());
    EXPECT_TRUE(screen._buttons.empty());
    EXPECT_FALSE(screen.background);
    EXPECT_FALSE(screen.imageAtlas);
    EXPECT_TRUE(button->disposed());
    EXPECT_EQ(clock->size(), 0u);
    // The background leaves the asset store too, not just the layer, and the next visit has to
    // load it again.
    EXPECT_FALSE(global().assetManager->getTexture("TestScreen_BG"));
    EXPECT_EQ(global().tutorialManager->currentDialogueID, -1);
    EXPECT_EQ(global().tutorialManager->dialogueCounter, -1);
    screen.Kill();
    EXPECT_EQ(global()._gameS->numChildren(), 0);

    // The next visit builds everything again.
    enter();
    EXPECT_TRUE(screen.ready);
    EXPECT_EQ(screen._objects.size(), 4u);
}

// Mistakes in a layout stop the build at the bad item: what came before stays, the screen
// never becomes ready, and the game stops with the reason, naming the file, instead of
// waiting behind shut gates for ever.
class ScreenBaseLayoutErrorTest : public ScreenBaseTest,
                                  public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    // The bad item stands between two good ones, so that a present "first" and a missing "after"
    // show where the build stopped. The text must be set before the base version writes it to
    // disk.
    void prepareContent() override {
        layout = std::string("<xml><item name=\"IMG_first\" texture=\"logo\" locX=\"1\" locY=\"1\"/>") +
                 GetParam().first + "<item name=\"IMG_after\" texture=\"logo\" locX=\"1\" locY=\"1\"/></xml>";
        ScreenBaseTest::prepareContent();
    }
};

TEST_P(ScreenBaseLayoutErrorTest, stops_the_game_with_a_clear_message) {
    root->fadeToScreen(&screen, 1, 1, true, true);
    step(11);
    // This waits for the load to end and not for ready, which never comes here. The steps after it
    // leave time for the build to run and fail.
    until([&] { return !global().assetManager->isLoading(); });
    step(5);
    EXPECT_EQ(current(), &screen);
    EXPECT_FALSE(screen.ready);
    EXPECT_EQ(screen._objects.count("first"), 1u);
    EXPECT_EQ(screen._objects.count("after"), 0u);
    ASSERT_FALSE(errors.empty());
    // The reason must appear both in the first logged error and in the app's failure text, and
    // each has to name the screen.
    EXPECT_NE(errors[0].find(GetParam().second), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("TestScreen"), std::string::npos) << errors[0];
    EXPECT_TRUE(app->quitRequested());
    EXPECT_NE(app->failure().find("the screen TestScreen"), std::string::npos) << app->failure();
    EXPECT_NE(app->failure().find(GetParam().second), std::string::npos) << app->failure();
}

// Each pair holds the XML of the bad item and a part of the message it must cause. An empty
// texture attribute gives the same message as an absent one.
INSTANTIATE_TEST_SUITE_P(
    cases, ScreenBaseLayoutErrorTest,
    testing::Values(
        std::pair{"<item name=\"IMG_bad\" locX=\"1\" locY=\"1\"/>", game::LayoutFile::kNoTextureMessage},
        std::pair{"<item name=\"BTN_bad\" texture=\"\" locX=\"1\" locY=\"1\"/>", game::LayoutFile::kNoTextureMessage},
        std::pair{
            "<item name=\"IMG_bad\" texture=\"nothing\"/>",
            "\"nothing\" of \"bad\" in data/UI/TestScreenPos.xml is not in the atlas data/graphic/hd/TestScreen.xml"},
        std::pair{"<item name=\"BTN_bad\" texture=\"WIN:nothing\"/>", "not in the window atlas"}));

// Screens without some or all of their files still become ready; a file that is there but
// does not load stops the game, named (a background is left out instead).
class ScreenBaseMissingFilesTest : public ScreenBaseTest, public testing::WithParamInterface<int> {
protected:
    // The base version is not called, so only the files of the chosen case exist. The numbers also
    // index the table of messages in the test below; a new case needs an entry there and a value
    // in the instantiation.
    void prepareContent() override {
        switch (GetParam()) {
            case 0: break;  // nothing at all
            // A text item needs no texture, so this layout works without an atlas.
            case 1:
                writeText("UI/TestScreenPos.xml", "<xml><item name=\"TXT_only\" width=\"10\" height=\"10\"/></xml>");
                break;
            case 2:  // a broken layout file
                writeAtlas("graphic/hd/TestScreen", {"logo"});
                writeText("UI/TestScreenPos.xml", "<xml><item name=\"IMG_a\"");
                break;
            case 3:  // a broken atlas picture
                // The whole atlas is written first and its picture then overwritten, which leaves
                // a valid XML file next to a picture that does not load.
                writeAtlas("graphic/hd/TestScreen", {"logo"});
                writeText("graphic/hd/TestScreen.png", "not a picture");
                break;
            case 4:  // a broken background
                writeText("graphic/hd/TestScreen_BG.jpg", "");
                break;
        }
    }
};

TEST_P(ScreenBaseMissingFilesTest, still_become_ready_or_stop_naming_the_file) {
    // An empty entry means that the screen should become ready, which holds for cases 0, 1 and 4.
    // Cases 2 and 3 must stop the game with the text given.
    const char* stops[] = {"", "", "the layout data/UI/TestScreenPos.xml does not load",
                           "the atlas data/graphic/hd/TestScreen.png with data/graphic/hd/TestScreen.xml does not load",
                           ""};
    const std::string stop = stops[GetParam()];
    if (stop.empty()) {
        enter();
        EXPECT_TRUE(screen.ready);
        EXPECT_FALSE(screen.background);
        // Case 1 is the only one of these with an item in its layout.
        EXPECT_EQ(screen._objects.size(), GetParam() == 1 ? 1u : 0u);
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(app->quitRequested());
        return;
    }
    root->fadeToScreen(&screen, 1, 1, true, true);
    step(11);
    until([&] { return !global().assetManager->isLoading(); });
    step(5);
    EXPECT_FALSE(screen.ready);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(app->failure(), "the screen TestScreen: " + stop);
}

INSTANTIATE_TEST_SUITE_P(cases, ScreenBaseMissingFilesTest, testing::Values(0, 1, 2, 3, 4));

}  // namespace

namespace {

// A screen with per-visit members of its own: a connection to a signal and a marker whose
// life shows when the visit is made and dropped.
class VisitScreen : public game::ScreenBase {
public:
    explicit VisitScreen(rt::Signal<>& signal) : ScreenBase(game::ScreenId{6}, "VisitScreen"), m_signal(signal) {}
    int frameRate() const override { return 24; }
    // The answer false leaves out the loading of files. The call also records whether a visit
    // exists at that moment, which shows where it falls in the order of the start.
    bool loadsFiles() const override {
        calls.push_back(std::string("loadAssets ") + (visitAs<Visit>() ? "in" : "out"));
        return false;
    }

    // Mutable because loadsFiles is const and still adds to it.
    mutable std::vector<std::string> calls;
    int fired = 0;  // carries over between visits
    // A weak pointer does not keep the marker alive, so it expires as soon as the visit that owns
    // it is destroyed.
    std::weak_ptr<int> marker;

protected:
    void onStart() override {
        calls.emplace_back("onStart");
        // Dereferenced without a check: the visit is made before onStart runs.
        Visit& v = *visitAs<Visit>();
        marker = v.marker;
        // The connection is stored in the visit and ends with it, so the captured this is not
        // called through the signal after Kill.
        v.link = m_signal.connect([this] { ++fired; });
    }
    void onKill() override { calls.emplace_back(std::string("onKill ") + (visitAs<Visit>() ? "in" : "out")); }

private:
    struct Visit : ScreenBase::Visit {
        std::shared_ptr<int> marker = std::make_shared<int>(0);
        rt::Connection link;
    };
    // The base class holds the object as its own Visit type, and visitAs gives the derived type
    // back.
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override { return std::make_shared<Visit>(); }
    rt::Signal<>& m_signal;
};

class ScreenLifeCycleTest : public testsupport::ShellFixture {};

TEST_F(ScreenLifeCycleTest, start_makes_the_visit_and_kill_drops_it_with_its_connections) {
    // Declared before the screen, which keeps a reference to it, so the signal is destroyed after
    // the screen.
    rt::Signal<> signal;
    VisitScreen screen(signal);
    screen.Start();
    EXPECT_EQ(current(), &screen);
    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId{6});
    EXPECT_EQ(app->frameRate(), 24);
    // onStart comes before the question about files, and the visit already exists by then.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"onStart", "loadAssets in"}));
    ASSERT_FALSE(screen.marker.expired());
    signal.emit();
    EXPECT_EQ(screen.fired, 1);

    screen.Kill();
    EXPECT_TRUE(screen.marker.expired());
    signal.emit();  // the visit's connection went with it
    EXPECT_EQ(screen.fired, 1);
    screen.Kill();  // a second Kill runs no onKill
    // The entry "onKill in" shows that the hook ran while the visit was still there, so onKill may
    // use its members.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"onStart", "loadAssets in", "onKill in"}));

    // The next visit is a new one; what stands outside the visit carried over.
    screen.Start();
    signal.emit();
    // The count rises by exactly one; if the first visit's connection had survived, both would
    // have fired and it would be 3.
    EXPECT_EQ(screen.fired, 2);
    EXPECT_FALSE(screen.marker.expired());
    screen.Kill();
}

}  // namespace
