#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// The hint purchase offered when a hint button has none left (its price and purchase come with the pause and hint windows).
class WBuyHint {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WBuyHint";
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::HiddenObjectScreen
