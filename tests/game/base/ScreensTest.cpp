/*
 * Checks that the screen registry agrees with the table it is built from, entry by entry and in
 * the same order. The table gives the expected id and class name; the registry is then asked by
 * position, by id and by type. The registry is shared state, so the test resets it before reading
 * and again at the end.
 */
#include "game/base/Screens.h"

#include "game/base/ScreenBase.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/dumLoading.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Screens, the_table_builds_every_screen_once_under_its_id_and_class_name) {
    game::Screens::reset();
    const auto table = game::screenTable();
    const auto& screens = game::Screens::getInstance();
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(screens.all().size(), table.size());
    std::set<int> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const game::ScreenClass& line = table[i];
        SCOPED_TRACE(std::string(line.className));
        game::ScreenBase* s = screens.all()[i].get();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->id, line.id);
        EXPECT_EQ(s->className(), line.className);
        EXPECT_EQ(screens.byId(line.id), s);
        // insert reports false in second when the value is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(ids.insert(game::toInt(line.id)).second) << "two screens of one id";
        EXPECT_TRUE(names.insert(s->className()).second) << "two screens of one class name";
    }
    // Every id has its screen.
    for (game::ScreenId id :
         {game::ScreenId::LOADINGSCREEN_ID, game::ScreenId::MAINMENUSCREEN_ID, game::ScreenId::HIDDENOBJECT_ID,
          game::ScreenId::MATCH3SCREEN_ID, game::ScreenId::DECORSCREEN_ID, game::ScreenId::ACHIEVEMENTSCREEN_ID,
          game::ScreenId::MATCH3HEXSCREEN_ID, game::ScreenId::LEVELSCREEN_ID, game::ScreenId::PLUMBERSCREEN_ID})
        EXPECT_TRUE(screens.byId(id)) << game::toInt(id);
    // An id without a screen gives null rather than an error.
    EXPECT_EQ(screens.byId(game::ScreenId{6}), nullptr);
    EXPECT_EQ(&screens.get<game::HiddenObjectScreen>(), screens.byId(game::Screens::HIDDENOBJECT_ID));
    EXPECT_EQ(screens.get<game::dumLoading>().className(), "dumLoading");
    EXPECT_EQ(screens.get<game::MainMenuScreen>().frameRate(), 60);
    EXPECT_EQ(screens.get<game::dumLoading>().frameRate(), 30);
    game::Screens::reset();
}

}  // namespace
