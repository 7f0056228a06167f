#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Json;
}  // namespace rt

namespace game::windows::DecorScreen {

// After a snapshot of the room: where the picture went, OK, and Share where the device can
// offer the picture to other apps.
class WScreenshotSaved : public WindowStatics<WScreenshotSaved> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WScreenshotSaved";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static rt::Json stateJson();

    // The gallery folder as the notice writes it (forward slashes).
    static std::string galleryPath();
    // Whether the notice offers Share.
    static bool shareShown();
};

}  // namespace game::windows::DecorScreen
