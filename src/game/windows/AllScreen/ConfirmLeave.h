#pragma once

#include "game/base/ScreenId.h"
#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::AllScreen {

// The body of the confirmations that leave a play (to the level map, to the throne room):
// "Are you sure?" over the window's own question; Yes drops the play's unsaved profile
// changes and changes screen, once; No goes back to the window below.
class ConfirmLeave {
public:
    struct Shown {
        // Yes was pressed: a second Yes during the screen change would reload the profile over
        // the next screen.
        bool leaving = false;
        bool operator==(const Shown&) const = default;
    };
    static void show(std::string_view infoKey);
    static void handleButton(const std::string& id, Shown& shown, ScreenId target);
};

// A confirmation W names its question (kInfoKey) and where Yes goes (kTarget).
template <typename W>
class ConfirmLeaveWindow : public WindowContainer<W> {
public:
    static inline ConfirmLeave::Shown shown;

    static void show(const WindowData*) {
        shown = {};
        ConfirmLeave::show(W::kInfoKey);
    }
    static void handleButton(const std::string& id) { ConfirmLeave::handleButton(id, shown, W::kTarget); }
    static void kill() {}
    static void reset() { shown = {}; }
};

}  // namespace game::windows::AllScreen
