#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Json;
}

namespace game {
class cButton;
class cImage;
class cTextField;
}  // namespace game

namespace game::windows::DecorScreen {

// The build window of a pending blueprint: the option's picture, what it needs of lumber,
// nails and bricks against what is held, Get Materials with the material game's wait, and
// Build, which reads Can't Afford (and offers the missing units) while anything is short.
// The option is the decor shop's selection, or {category, option} when the data names one.
class WBuildDecor : public WindowStatics<WBuildDecor> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WBuildDecor";

    // Kept while this window and the buy-material window above it are open.
    static inline int category = 0, option = 1;
    static inline int lumberNeeded = 0, nailNeeded = 0, brickNeeded = 0;
    static inline int lumberMissing = 0, nailMissing = 0, brickMissing = 0;
    static inline std::shared_ptr<cButton> getMaterialButton, buildButton;
    static inline std::shared_ptr<cTextField> materialTimerText;
    static inline double materialTimeLeft = 0;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Computes the material wait and (re)starts the countdown on Get Materials; the hub calls
    // it again while the window is open when the server time comes or a wait was reset.
    static void setTimeLeft();
    // One second of that countdown; nothing once the window has closed.
    static void updateMaterialText();
    // Completes the build of the selection: the room shows the option 0.5 s later, every
    // window closes and so does the shop. Build and the buy-material window call it.
    static void buildDecor();
    static void kill();
    static void reset();
    static rt::Json stateJson();
};

}  // namespace game::windows::DecorScreen
