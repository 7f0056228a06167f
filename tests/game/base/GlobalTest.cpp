/*
 * Checks that the one-time set-up of Global derives its paths, file extensions and store scale
 * from two flags. The objects involved are singletons that outlive a test, so the shell is reset
 * around the test and once more for each table row; without that, the first row's values would
 * stick and the later rows would compare against them. Each row then calls init twice and reads
 * the result from Global, from the two asset stores and from the engine and loading screen.
 */
#include "game/base/Global.h"

#include "game/TSaveData.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/gameEngine.h"
#include "game/base/sound/SoundLib.h"
#include "game/screens/dumLoading.h"
#include "runtime/assets/AssetStore.h"

#include <gtest/gtest.h>

namespace {

void resetShell() {
    game::Screens::reset();
    game::gameEngine::reset();
    game::Global::reset();
    game::SoundLib::reset();
    game::TSaveData::reset();
}

class GlobalTest : public testing::Test {
protected:
    void SetUp() override { resetShell(); }
    void TearDown() override { resetShell(); }
};

// Paths, extensions and store scale follow the texture size and the cipher choice; a
// second call, whatever its arguments, changes nothing.
TEST_F(GlobalTest, init_runs_once_with_the_paths_of_its_first_call) {
    struct Case {
        bool hd, encrypt;
        const char* graphics;
        float scale;
        const char *png, *jpg;
    } cases[] = {
        {true, false, "data/graphic/hd/", 1.0f, ".png", ".jpg"},
        {false, false, "data/graphic/sd/", 0.8f, ".png", ".jpg"},
        {true, true, "data/graphic/hd/", 1.0f, ".ean", ".eag"},
        {false, true, "data/graphic/sd/", 0.8f, ".ean", ".eag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.graphics) + c.png);
        resetShell();
        auto& g = game::Global::getInstance();
        EXPECT_FALSE(g.firstInit);
        g.init(c.hd, c.encrypt);
        // Both flags are inverted, so a second call that took effect would show: in the first row
        // the path would become data/graphic/sd/, the scale 0.8 and the extension .ean.
        g.init(!c.hd, !c.encrypt);
        EXPECT_TRUE(g.firstInit);
        EXPECT_EQ(g.graphicsPath, c.graphics);
        EXPECT_EQ(g.soundsPath, "data/sounds/");
        EXPECT_EQ(g.pngExtension, c.png);
        EXPECT_EQ(g.jpgExtension, c.jpg);
        EXPECT_FLOAT_EQ(g.scale, c.scale);
        // This has to stop the test on failure, because the next lines dereference both stores.
        ASSERT_TRUE(g.assetManager && g.permanentAssetManager);
        EXPECT_FLOAT_EQ(g.assetManager->scale(), c.scale);
        EXPECT_FLOAT_EQ(g.permanentAssetManager->scale(), c.scale);
        EXPECT_FALSE(g._onFade());
        EXPECT_EQ(g._gameEngine, &game::gameEngine::getInstance());
        // The loading screen is current but not started.
        auto* loading = &game::Screens::getInstance().get<game::dumLoading>();
        EXPECT_EQ(game::gameEngine::getInstance()._currentScreen, loading);
        EXPECT_EQ(loading->stage(), game::dumLoading::Stage::Idle);
        EXPECT_EQ(game::Screens::currentSceneID, game::ScreenId::LOADINGSCREEN_ID);
    }
}

}  // namespace
