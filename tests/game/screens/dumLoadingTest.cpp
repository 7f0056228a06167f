/*
 * Runs the loading screen inside the whole shell, from its first frame to the main menu. The base
 * fixture writes a small content folder, and each test begins the screen, steps frames and watches
 * the stage move from Logo through Loading to Done, with a Splash stage first on desktop. During
 * loading the files go to the managers, screens and global tables that own them, in a fixed order,
 * and then the gates cover the change to the menu. Derived fixtures alter the platform or the
 * content before the screen starts, because what it shows depends on what it finds there.
 */
#include "game/screens/dumLoading.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/TGlobalClass.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/sound/SoundBank.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LogoClip.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/xml/XmlDocument.h"
#include "support/ShellFixture.h"

namespace {

using game::dumLoading;
using Phase = game::Game::Phase;

class LoadingTest : public testsupport::ShellFixture {
protected:
    // The smallest content the loading screen hands over: two sounds, the window atlas, the
    // gate picture, the tables (each variant marked by its root's name) and the localisation.
    void prepareContent() override {
        writeWav("sounds/gate_open.wav", 100);
        writeWav("sounds/Click.wav", 100);
        writeWav("sounds/BGM_Menu.wav", 100);
        writeAtlas("graphic/hd/window", {"blue_button", "arrow"});
        writePicture("graphic/hd/gate_BG.jpg", 96, 60);
        writePicture("graphic/hd/logo.png", 32, 20);
        for (const char* t : {"Vallor_Decor", "DecorPos", "Level_Reward", "Trade", "Vallor_Events"})
            writeText(std::string(t) + ".xml", std::string("<") + t + "/>");
        writeText("SceneInfo.xml", "<xml><Info><Scene>Gate</Scene><Item_Drop>Ruby,Pear</Item_Drop></Info></xml>");
        writeText("Achievements.xml",
                  "<xml><Info><Name>First</Name><Info>Do it</Info><Target>1,2,3</Target></Info></xml>");
        writeText("Item_Collection.xml", "<xml><ItemCollection><Item>A</Item><Item>B</Item></ItemCollection></xml>");
        writeText("Item_Craft.xml", "<xml><ItemCraft><Item>A</Item><Quantity>2,1</Quantity></ItemCraft></xml>");
        // Both variants are written for every test, so choosing the wrong one shows as a wrong
        // root name or tip text and not merely as a missing file.
        for (const std::string s : {"", "_PC"}) {
            writeText("Vallor_Quests" + s + ".xml", "<quests" + s + "/>");
            writeText("Vallor_Dialogs" + s + ".xml", "<dialogs" + s + "/>");
            writeText("Vallor_TipsFacts" + s + ".xml",
                      "<xml><TipsAndFacts><Category>Tips</Category><Comments/><Text>tip" + s +
                          "</Text></TipsAndFacts></xml>");
        }
        writeText("EnglishText.csv", "key,value\nPlay,Play\nnow_loading,Now Loading...\n");
        writeText("UI/MainMenuScreenPos.xml", "<xml/>");  // the menu goes nowhere without one
    }
    // Both pointers refer to screens held by the Screens singleton, so the fixture doesn't own
    // them. They are fetched after the base set-up and before begin(), which needs the loading
    // screen.
    void SetUp() override {
        ShellFixture::SetUp();
        loading = &game::Screens::getInstance().get<game::dumLoading>();
        menu = &game::Screens::getInstance().get<game::MainMenuScreen>();
    }
    void begin() { start(loading); }
    dumLoading* loading = nullptr;
    game::MainMenuScreen* menu = nullptr;
};

TEST_F(LoadingTest, mobile_logo_then_files_then_the_main_menu) {
    begin();
    EXPECT_EQ(app->frameRate(), 30);
    EXPECT_EQ(loading->stage(), dumLoading::Stage::Logo);  // no splashes on mobile
    ASSERT_TRUE(loading->logoClip());
    EXPECT_EQ(loading->logoClip()->currentFrame(), 1);
    // The logo shows its 89 frames, then the files load.
    step(88);
    EXPECT_EQ(loading->logoClip()->currentFrame(), 89);
    EXPECT_EQ(loading->stage(), dumLoading::Stage::Logo);
    step();
    EXPECT_EQ(loading->stage(), dumLoading::Stage::Loading);
    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId::LOADINGSCREEN_ID);

    until([&] { return loading->stage() == dumLoading::Stage::Done; });
    // The gates snap shut without a sound, and the menu comes 11 frames later.
    EXPECT_EQ(root->phase(), Phase::FadeOut);
    // 512 is the middle of the 1024 wide stage, where the left gate stands when shut.
    EXPECT_FLOAT_EQ(root->gateLeft->x(), 512);
    EXPECT_EQ(played("gate_close"), 0);
    EXPECT_EQ(current(), loading);
    // The request's own frame is the first of the 11 fade-out frames.
    step(9);
    EXPECT_EQ(current(), loading);
    step();
    EXPECT_EQ(current(), menu);
    EXPECT_EQ(app->frameRate(), 60);
    // The phase, the open flag and the position are awaited together, so the checks below see the
    // menu with the gates fully out of the way.
    until([&] { return root->phase() == Phase::Idle && root->gatesOpen() && root->gateRight->x() == 1024; });
    EXPECT_TRUE(menu->ready);
    EXPECT_EQ(played("gate_open"), 1);
    EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId::MAINMENUSCREEN_ID);
    EXPECT_EQ(game::ButtonID::PLAY_BUTTON, "Play");  // the table was in before any caption

    // The first start of the menu started the local clock: one second more every second.
    ASSERT_TRUE(game::TGlobalClass::state().localTime);
    // The value counts milliseconds. The menu runs at 60 frames a second, so 120 steps are two
    // seconds and add 2000.
    const double t0 = *game::TGlobalClass::state().localTime;
    step(120);
    EXPECT_DOUBLE_EQ(*game::TGlobalClass::state().localTime, t0 + 2000);
}

// The logo fills the window, each axis on its own, whatever shape the window takes.
TEST_F(LoadingTest, the_logo_stretches_with_the_window) {
    begin();
    struct Case {
        int width, height;
        float sx, sy;
    } cases[] = {{1024, 600, 1, 1}, {2048, 600, 2, 1}, {512, 1200, 0.5f, 2}};
    for (const auto& c : cases) {
        rt::InputEvent e;
        e.type = rt::InputEvent::Type::Resize;
        e.width = c.width;
        e.height = c.height;
        app->injectInput(e);
        // The injected resize is seen on the next frame. Three cases use only three of the logo's
        // 89 frames, so the clip still exists at each check.
        step();
        ASSERT_TRUE(loading->logoClip());
        EXPECT_FLOAT_EQ(loading->logoClip()->scaleX(), c.sx) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(loading->logoClip()->scaleY(), c.sy) << c.width << "x" << c.height;
    }
}

TEST_F(LoadingTest, hands_every_file_to_its_owner_in_order) {
    begin();
    until([&] { return loading->stage() == dumLoading::Stage::Done; });
    // The order is part of the contract: captions need the localisation before the button ids are
    // fixed, and the fade to the menu comes last, once the rest has been handed over.
    EXPECT_EQ(loading->handOverOrder(),
              (std::vector<std::string>{"localisation", "sounds", "tutorialManager", "windowManager", "tables",
                                        "variant", "eventManager", "gates", "fadeToScreen"}));
    auto& g = global();
    auto& s = game::Screens::getInstance();
    // Localisation first: the ids took their captions from it.
    EXPECT_TRUE(game::ButtonID::fixed());
    EXPECT_EQ(game::ButtonID::PLAY_BUTTON, "Play");
    EXPECT_TRUE(sound().bank().Find("click"));  // names compare without regard to case
    EXPECT_TRUE(sound().bank().Find("gate_open"));
    // Effects come decoded from the loader thread; music streams.
    const auto* click = sound().bank().Find("click");
    const auto* music = sound().bank().Find("BGM_Menu");
    ASSERT_TRUE(click && music);
    EXPECT_FALSE(click->sample->sound->isNull());
    EXPECT_FALSE(click->sample->sound->streamed());
    EXPECT_TRUE(music->sample->sound->streamed());
    // Both files were written with the same length, so a streamed sound has to report its duration
    // just as a decoded one does.
    EXPECT_DOUBLE_EQ(music->sample->sound->lengthMs(), click->sample->sound->lengthMs());
    ASSERT_TRUE(g.windowManager->windowAtlas);
    // The tutorial shares the window manager's atlas instead of holding a second copy.
    EXPECT_EQ(g.tutorialManager->atlas, g.windowManager->windowAtlas);
    EXPECT_TRUE(g.windowManager->initialised());
    EXPECT_TRUE(s.get<game::DecorScreen>().decorXML && s.get<game::DecorScreen>().collectionXML &&
                s.get<game::DecorScreen>().craftXML && s.get<game::DecorScreen>().decorPosXML);
    ASSERT_TRUE(s.get<game::AchievementScreen>().xml);
    EXPECT_EQ(game::Achievement::state().TITLE.at(0), "First");
    // The comma separated text "1,2,3" arrives as three numbers, one target for each level of the
    // achievement at the same index.
    EXPECT_EQ(game::Achievement::state().ALL_TARGET.at(0), (std::vector<int>{1, 2, 3}));
    // Mobile variant.
    ASSERT_TRUE(g.questManager->questXML);
    EXPECT_EQ(g.questManager->questXML->root().name(), "quests");
    EXPECT_EQ(g.tutorialManager->dialogueXML->root().name(), "dialogs");
    const auto& content = game::TGlobalClass::state().content;
    ASSERT_EQ(content.tips.size(), 1u);
    EXPECT_EQ(content.tips[0].Text, "tip");
    ASSERT_EQ(content.sceneInfo.size(), 1u);
    EXPECT_EQ(content.sceneInfo[0].Item_Drop, "Ruby,Pear");
    ASSERT_EQ(content.recipes.size(), 1u);
    // "2,1" is split in the same way, so the first quantity is 2.
    EXPECT_EQ(content.recipes[0].Quantity[0], 2);
    EXPECT_EQ(content.collections.at(0).Item[1], "B");
    // The gates show their picture at its size.
    EXPECT_EQ(root->gateLeft->texture(), g.permanentAssetManager->getTexture("gate_BG"));
    EXPECT_FLOAT_EQ(root->gateRight->imageWidth(), 96);
}

// Lost content must not stall the start: the sounds, the gate picture and the localisation are
// removed before the screen begins. A caption without a translation falls back to its key in
// brackets, here "[Play]".
TEST_F(LoadingTest, missing_files_are_skipped_and_the_menu_still_comes) {
    std::filesystem::remove_all(content / "sounds");
    std::filesystem::remove(content / "graphic/hd/gate_BG.jpg");
    std::filesystem::remove(content / "EnglishText.csv");
    begin();
    until([&] { return current() == menu && menu->ready && root->phase() == Phase::Idle; });
    EXPECT_FALSE(sound().bank().Find("click"));
    EXPECT_FLOAT_EQ(root->gateLeft->imageWidth(), 1);  // still the empty texture
    EXPECT_EQ(game::ButtonID::PLAY_BUTTON, "[Play]");
}

TEST_F(LoadingTest, sounds_come_from_the_bin_folder_when_the_usual_one_is_missing) {
    // The parent folder has to exist before the rename, which moves the sounds and so leaves
    // nothing at the usual place.
    std::filesystem::create_directories(content / "bin/data");
    std::filesystem::rename(content / "sounds", content / "bin/data/sounds");
    begin();
    until([&] { return loading->stage() == dumLoading::Stage::Done; });
    EXPECT_TRUE(sound().bank().Find("click"));
}

class DesktopLoadingTest : public LoadingTest {
protected:
    std::string platform() const override { return "desktop"; }
    void prepareContent() override {
        LoadingTest::prepareContent();
        // Shown in name order ignoring case: A, b, c; other files and folders are not.
        writePicture("branding/b.png", 200, 100);
        writePicture("branding/A.PNG", 200, 100);
        writePicture("branding/c.jpg", 200, 100);
        writeText("branding/notes.txt", "not a picture");
        // A folder whose name ends like a picture checks that the extension alone doesn't make a
        // splash.
        std::filesystem::create_directories(content / "branding/d.png");
    }
    float alpha(int i) const { return loading->splashAr.at(static_cast<std::size_t>(i))->alpha(); }
};

// A branding folder of hundreds of pictures shows only the first the splash can show.
class CrowdedBrandingTest : public DesktopLoadingTest {
protected:
    // Calls the LoadingTest version directly, skipping the three desktop pictures, which would
    // otherwise take up places within the limit and shift the last name. Numbers starting at 100
    // keep name order equal to numeric order while they have three digits.
    void prepareContent() override {
        LoadingTest::prepareContent();
        for (int i = 0; i < dumLoading::kMaxSplashes + 5; ++i)
            writePicture("branding/s" + std::to_string(100 + i) + ".png", 8, 8);
    }
};

TEST_F(CrowdedBrandingTest, shows_no_more_splashes_than_its_limit) {
    begin();
    until([&] { return loading->ready; });
    EXPECT_EQ(loading->loadedCount, dumLoading::kMaxSplashes);
    ASSERT_EQ(loading->splashAr.size(), static_cast<std::size_t>(dumLoading::kMaxSplashes));
    // Counting starts at s100, so the last splash shown carries 100 + limit - 1, and the five
    // pictures after it are left out.
    EXPECT_EQ(loading->splashAr.back()->textureName(), "s" + std::to_string(100 + dumLoading::kMaxSplashes - 1));
}

TEST_F(DesktopLoadingTest, splashes_one_after_another_then_the_logo) {
    begin();
    EXPECT_EQ(loading->stage(), dumLoading::Stage::Splash);
    // The progress callback is set only while the pictures load; it is cleared by the time the
    // screen is ready.
    EXPECT_TRUE(loading->onLoadProgress);
    until([&] { return loading->ready; });
    EXPECT_FALSE(loading->onLoadProgress);
    ASSERT_EQ(loading->loadedCount, 3);
    std::vector<std::string> names;
    for (const auto& s : loading->splashAr) names.push_back(s->textureName());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c"}));
    const auto& first = loading->splashAr[0];
    // Half of the 1024 wide stage and half of the 200 wide picture: position and pivot together
    // centre the splash.
    EXPECT_FLOAT_EQ(first->x(), 512);
    EXPECT_FLOAT_EQ(first->pivotX(), 100);
    EXPECT_TRUE(first->touchable());
    // Only the splash being shown takes touches, so a tap can't reach one still waiting its turn.
    EXPECT_FALSE(loading->splashAr[1]->touchable());

    // 30 frames a second: 1 s in, 3 s shown, 1 s out, for each.
    step(30);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    // Frame 119 in all, just before the fade out is due at 30 + 90 = 120. Two more steps pass that
    // point, and the 30 after them end at 151, with the second splash already coming in.
    step(89);
    EXPECT_FLOAT_EQ(alpha(0), 1);
    step(2);
    EXPECT_LT(alpha(0), 1);
    step(30);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    EXPECT_GT(alpha(1), 0);
    const int rest = until([&] { return loading->stage() == dumLoading::Stage::Logo; });
    // Three splashes of 150 frames make 450, of which 30 + 89 + 2 + 30 = 151 are spent, leaving
    // 299. The tolerance of 3 allows for the frames on which one splash hands over to the next.
    EXPECT_NEAR(rest, 2 * 150 - 1, 3);
    EXPECT_EQ(loading->showCount, 3);
    // Then the logo, the files and the desktop tables.
    until([&] { return loading->stage() == dumLoading::Stage::Done; });
    EXPECT_EQ(global().questManager->questXML->root().name(), "quests_PC");
    EXPECT_EQ(game::TGlobalClass::state().content.tips.at(0).Text, "tip_PC");
}

TEST_F(DesktopLoadingTest, a_tap_on_the_shown_splash_starts_its_fade_out_at_once) {
    begin();
    until([&] { return loading->ready; });
    // At frame 60 the splash is fully visible and would stay so until frame 120, so any fade seen
    // after the tap comes from the tap.
    step(60);
    ASSERT_FLOAT_EQ(alpha(0), 1);
    tap(512, 300);
    EXPECT_LT(alpha(0), 1);
    EXPECT_FALSE(loading->splashAr[0]->touchable());
    // The tap already used the first frame of the fade, and 29 more complete its 30.
    step(29);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    EXPECT_GT(alpha(1), 0);
    EXPECT_TRUE(loading->splashAr[1]->touchable());
}

}  // namespace
