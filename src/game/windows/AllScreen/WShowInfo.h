#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::AllScreen {

// A one-button message: the data's title and info, OK closes it.
class WShowInfo : public WindowContainer<WShowInfo> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WShowInfo";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::AllScreen
