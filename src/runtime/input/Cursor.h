#pragma once

#include <functional>

namespace rt {

// The pointer shape: the hand over things that act, else the default arrow. The window
// installs the hook (rt::Window::setCursorHand); without one only the state is kept.
class Cursor {
public:
    static void setHand(bool hand);
    static bool isHand();
    // Installs the hook; returns the previous one. An empty hook removes it.
    static std::function<void(bool)> setHook(std::function<void(bool)> hook);
};

}  // namespace rt
