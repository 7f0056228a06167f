/*
 * Configures the shared puzzle pause window for the fireworks game; the base template receives
 * this class as its argument, with localised texts on.
 */
#pragma once

#include "game/windows/Match3Screen/PuzzlePause.h"

#include <string_view>

namespace game::windows::PlumberScreen {

// The fireworks pause window.
class WPauseGame : public Match3Screen::PuzzlePauseWindow<WPauseGame> {
public:
    static constexpr std::string_view qualifiedName = "windows.PlumberScreen::WPauseGame";
    static constexpr bool kLocalisedTexts = true;
    static PlayScreen* screen();
};

}  // namespace game::windows::PlumberScreen
