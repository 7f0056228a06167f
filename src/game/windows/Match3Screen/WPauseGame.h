#pragma once

#include "game/windows/Match3Screen/PuzzlePause.h"

#include <string_view>

namespace game::windows::Match3Screen {

// The match-3 pause window: its labels and switch captions stay English under every language.
class WPauseGame : public PuzzlePauseWindow<WPauseGame> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WPauseGame";
    static constexpr bool kLocalisedTexts = false;
    static PlayScreen* screen();
};

}  // namespace game::windows::Match3Screen
