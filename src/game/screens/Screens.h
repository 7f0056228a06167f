#pragma once

#include <memory>

namespace game {

class dumLoading;
class MainMenuScreen;
class DecorScreen;
class HiddenObjectScreen;
class Match3Screen;
class AchievementScreen;
class LevelSelectScreen;
class Match3HexScreen;
class PlumberScreen;
class ScreenBase;

// The one long-lived instance of each screen, and the screen ids.
class Screens {
public:
    static constexpr int MAINMENUSCREEN_ID = 1;
    static constexpr int DECORSCREEN_ID = 4;
    static constexpr int HIDDENOBJECT_ID = 2;
    static constexpr int MATCH3SCREEN_ID = 3;
    static constexpr int ACHIEVEMENTSCREEN_ID = 5;
    static constexpr int LEVELSCREEN_ID = 8;
    static constexpr int MATCH3HEXSCREEN_ID = 7;
    static constexpr int PLUMBERSCREEN_ID = 9;

    static Screens& getInstance();
    // Drops the screens (tests).
    static void reset();
    ~Screens();

    // The id of the screen most recently started (0 while the loading screen runs).
    static inline int currentSceneID = 0;

    std::unique_ptr<dumLoading> _dumLoadingScreen;
    std::unique_ptr<MainMenuScreen> _mainMenuScreen;
    std::unique_ptr<DecorScreen> _decorScreen;
    std::unique_ptr<HiddenObjectScreen> _hoScreen;
    std::unique_ptr<Match3Screen> _match3Screen;
    std::unique_ptr<AchievementScreen> _achievementScreen;
    std::unique_ptr<LevelSelectScreen> _levelScreen;
    std::unique_ptr<Match3HexScreen> _match3HexScreen;
    std::unique_ptr<PlumberScreen> _plumberScreen;

    // The screen of that id, or nullptr.
    ScreenBase* byId(int id) const;

private:
    Screens();
};

}  // namespace game
