#pragma once

namespace game {

// The screen ids, under the game's own constant names (Screens::MATCH3SCREEN_ID and
// ScreenId::MATCH3SCREEN_ID are the same value). The numbers are the game's own: they are
// compared, stored in currentSceneID and shown by the harness.
enum class ScreenId : int {
    LOADINGSCREEN_ID = 0,
    MAINMENUSCREEN_ID = 1,
    HIDDENOBJECT_ID = 2,
    MATCH3SCREEN_ID = 3,
    DECORSCREEN_ID = 4,
    ACHIEVEMENTSCREEN_ID = 5,
    MATCH3HEXSCREEN_ID = 7,
    LEVELSCREEN_ID = 8,
    PLUMBERSCREEN_ID = 9,
};

constexpr int toInt(ScreenId id) { return static_cast<int>(id); }

}  // namespace game
