#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class TextInput;
}  // namespace rt

namespace game::windows::MainMenuScreen {

// The name entry: a native text input over the stage (letters, digits and blanks, at most
// 15), OK enabled while the trimmed name is not empty; OK or Enter creates the profile.
class WCreatePlayer : public WindowStatics<WCreatePlayer> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WCreatePlayer";
    // The name input while the window is open (named "inputName").
    static inline std::shared_ptr<rt::TextInput> input;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Creates the profile from the typed name.
    static void done();
    // The window finished closing: the focus call is cancelled, the input goes.
    static void kill();
    // Shows the input again and gives it the focus after `delay` seconds (the warning above
    // closed).
    static void restoreInput(double delay);

    static constexpr double kFocusDelay = 0.5;
};

}  // namespace game::windows::MainMenuScreen
