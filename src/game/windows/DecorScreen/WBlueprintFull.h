#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// The notice the decor shop shows instead of selling a fourth pending blueprint: a title, a
// line and OK, no close button. Nothing has been bought.
class WBlueprintFull : public WindowStatics<WBlueprintFull> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WBlueprintFull";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
