#pragma once

#include "runtime/core/KeyCode.h"

#include <cstdint>
#include <string>

namespace rt {

// One OS input event in our own terms; positions are already in stage units.
struct InputEvent {
    enum class Type {
        FocusLost,
        FocusGained,
        Activate,    // application restored from the background
        Deactivate,  // application minimised / sent to the background
        KeyDown,
        KeyUp,
        Text,  // native text input (UTF-8)
        TouchBegan,
        TouchMoved,
        TouchEnded,
        Hover,      // mouse moved with no button held
        HoverLeft,  // mouse left the window
        Resize,     // native window size changed (width, height in pixels)
        Quit,
    };

    Type type = Type::Quit;
    int touchId = 0;  // 0 is the mouse
    float x = 0;      // stage units
    float y = 0;
    int keyCode = 0;
    std::string text;
    int width = 0;  // Resize
    int height = 0;

    bool isFocus() const {
        return type == Type::FocusLost || type == Type::FocusGained || type == Type::Activate ||
               type == Type::Deactivate;
    }
};

}  // namespace rt
