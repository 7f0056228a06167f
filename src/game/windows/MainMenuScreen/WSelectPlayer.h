#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// The profile list: five rows (the profiles' names, then "NONE"), a row touched selects it,
// Select makes it current, Create and Delete open their windows above.
class WSelectPlayer : public WindowStatics<WSelectPlayer> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WSelectPlayer";
    // The window manager's widgets and the rows under "name0" to "name4".
    // The selected row 0 to 4, or -1.
    // What one showing holds (reset with the window's class).
    struct Shown {
        int selectedIdx = -1;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    // Draws the rows and the buttons again after a profile was created or deleted.
    static void update();
    // Makes the selected profile current and closes the list.
    static void pressedSelectButton();
    static constexpr int kRows = 5;
};

inline WSelectPlayer::Shown WSelectPlayer::shown;

}  // namespace game::windows::MainMenuScreen
