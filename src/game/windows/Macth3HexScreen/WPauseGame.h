#pragma once

#include "game/windows/Match3Screen/PuzzlePause.h"

#include <string_view>

namespace game::windows::Macth3HexScreen {

// The honey pause window (the folder keeps the game's own spelling).
class WPauseGame : public Match3Screen::PuzzlePauseWindow<WPauseGame> {
public:
    static constexpr std::string_view qualifiedName = "windows.Macth3HexScreen::WPauseGame";
    static constexpr bool kLocalisedTexts = true;
    static PlayScreen* screen();
};

}  // namespace game::windows::Macth3HexScreen
