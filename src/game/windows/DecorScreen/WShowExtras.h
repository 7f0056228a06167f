#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Json;
class Container;
class Quad;
}  // namespace rt

namespace game {
class cButton;
class cTextField;
}  // namespace game

namespace game::windows::DecorScreen {

// The extras menu: twelve free-play modes on two pages of six; a locked mode shows red.
class WShowExtras : public WindowStatics<WShowExtras> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WShowExtras";
    // What one showing holds (reset with the window's class).
    struct Shown {
        int currentPage = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;
    static inline std::array<std::shared_ptr<cButton>, 6> modeBtnAr;
    static inline std::shared_ptr<cButton> prevArrow, nextArrow;
    static const std::array<std::string, 12>& modeAr();
    // Routes the mode in TGlobalClass.HOGameMode.
    static void checkSavedExtras();
    static void checkShowedExtras();
    static void checkPages();

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Its state section.
    static rt::Json stateJson();
    static void kill();
};

inline WShowExtras::Shown WShowExtras::shown;

}  // namespace game::windows::DecorScreen
