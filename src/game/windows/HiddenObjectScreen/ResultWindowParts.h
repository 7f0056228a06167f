#pragma once

#include "game/base/ScreenId.h"
#include "game/managers/WindowClass.h"

#include <memory>
#include <string>

namespace rt {
class Container;
class Texture;
class TextField;
}  // namespace rt

namespace game {
class cTextField;
class HiddenObjectScreen;
class WindowManager;
}  // namespace game

namespace game::windows::HiddenObjectScreen {

// What the hidden-object screen's windows share: the window layer, the screen, the screen
// change of their buttons and the parts of the small result windows (tip, entrance).
class ResultWindowParts {
public:
    static WindowManager* windows();
    static std::shared_ptr<rt::Texture> windowTexture(const std::string& name);
    // The hidden-object screen object (it exists whether or not it is current).
    static game::HiddenObjectScreen* hoScreen();
    // The level's money: the screen's shown score, 0 without a score counter.
    static int levelMoney(int fallback = 0);
    // Game.fadeToScreen with the screen of that id.
    static void fadeTo(ScreenId id);

    // A random tip (the first thirty only when asked) centred at (512, 300), width wide,
    // 150 high, font "amble" 20, not touchable, named "tip"; the window's own object.
    static std::shared_ptr<cTextField> addTip(rt::Container& window, float width, bool firstThirty);
    // The entrance of a small result: the title zooms in after 0.25 s, the text drops in line
    // by line from 1 s, then the tip zooms in. Any of them may be null.
    static void animateEntrance(const ObjectsDictionary& dict, const std::shared_ptr<cTextField>& tip);
    // Stops the tweens of the window's own widgets (they go back to the pools on close).
    static void stopTweens(const ObjectsDictionary& dict, const std::shared_ptr<rt::Container>& window);

    static std::shared_ptr<cTextField> text(const ObjectsDictionary& dict, const char* key);
};

}  // namespace game::windows::HiddenObjectScreen
