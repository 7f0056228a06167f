#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// The profile list: five rows (the profiles' names, then "NONE"), a row touched selects it,
// Select makes it current, Create and Delete open their windows above.
class WSelectPlayer {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WSelectPlayer";
    static inline std::shared_ptr<rt::Container> container;
    // The window manager's widgets and the rows under "name0" to "name4".
    static inline ObjectsDictionary objectsDictionary;
    // The selected row 0 to 4, or -1.
    static inline int selectedIdx = -1;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    // Draws the rows and the buttons again after a profile was created or deleted.
    static void update();
    // Makes the selected profile current and closes the list.
    static void pressedSelectButton();
    static constexpr int kRows = 5;
};

}  // namespace game::windows::MainMenuScreen
