#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Json;
}  // namespace rt

namespace game {
class cImage;
}

namespace game::windows::DecorScreen {

// The notice of a crafted amulet (data {amuletID: recipe row}): a letter unrolls between two
// rolls in front of a turning light and shows the amulet's name, picture and effect. The
// amulet is already in the inventory when it opens; OK (pressable once the letter is open,
// 1.3 s in) or Back closes it.
class WItemCrafted : public WindowStatics<WItemCrafted> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WItemCrafted";
    struct Shown {
        int amuletID = -1;
        std::string item;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    // The window's own pieces while it is open.
    static inline std::shared_ptr<cImage> light, itemImg, leftScroll, rightScroll;
    static inline std::shared_ptr<rt::Container> scrollMask;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Stops every tween and delayed call of the game first (the light and the timeline among
    // them), then reports "tap_close_button", so a lesson step it starts keeps its animations;
    // the pooled background goes back with its ordinary picture.
    static void kill();
    static void reset();
    static rt::Json stateJson();
};

inline WItemCrafted::Shown WItemCrafted::shown;

}  // namespace game::windows::DecorScreen
