#pragma once

#include "game/managers/WindowStatics.h"
#include "game/minigames/SpinningWheel.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Json;
}

namespace game::windows::DecorScreen {

// The daily lucky wheel's window: its Spin / Stop button and the close lock while the light
// runs. The wheel itself (drawing, run, credit) is the SpinningWheel it holds.
class WSpinningWheel : public WindowStatics<WSpinningWheel> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WSpinningWheel";

    static inline std::unique_ptr<SpinningWheel> spw;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset();
    static rt::Json stateJson();
};

}  // namespace game::windows::DecorScreen
