#pragma once

// The hidden-object windows on the headless stage of GameUiFixture, with a saved profile
// ("Ann") in a private storage folder and the English table loaded.

#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "runtime/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gametest {

class HOWindowFixture : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        for (const char* t : {"purple_button_small", "button", "gray_star", "gold_star", "found_BG", "coins", "gems",
                              "full_potion", "energy"})
            wm->windowAtlas->addRegion(t, {0, 400, 40, 40});
        std::stringstream table;
        table << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "EnglishText.csv").rdbuf();
        game::LanguageClass::buildTable(table.str());
        std::string pattern = (std::filesystem::temp_directory_path() / "castle-howin-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        logSink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        ASSERT_TRUE(game::Global::getInstance().initSaves(dir));
        ASSERT_EQ(game::PlayerProfiles::create("Ann"), game::PlayerProfiles::CreateResult::Created);
    }
    void TearDown() override {
        if (wm) wm->hideAllWindow();
        GameUiFixture::TearDown();
        rt::Log::setSink(logSink);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Stores the profile as it is now, so that a revert comes back to it.
    static void saveProfile() {
        for (const char* f : {"totalCoins", "totalGems", "currentLevelArcade", "currentAmulet", "energy"})
            game::TPlayerData::saveVariable(f);
    }

    std::filesystem::path dir;
    rt::Log::Sink logSink;
};

}  // namespace gametest
