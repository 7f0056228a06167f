#pragma once

namespace rt {

// Key codes the game uses: letters as their upper-case codes, digits as themselves. A plain
// enum, so the rules read keys without the input layer and compare them with an event's code.
namespace Key {
enum Code : int {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Back = 16777238,  // the phone's Back key
};
}  // namespace Key

}  // namespace rt
