/*
 * Keeps the current pointer shape in one shared state and tells the hook about changes only.
 */
#include "runtime/input/Cursor.h"

namespace rt {
namespace {

struct CursorState {
    bool hand = false;
    std::function<void(bool)> hook;
};

CursorState& state() {
    static CursorState s;
    return s;
}

}  // namespace

void Cursor::setHand(bool hand) {
    auto& s = state();
    if (s.hand == hand) return;
    // Stored before the hook runs, so a hook that asks isHand gets the new value.
    s.hand = hand;
    if (s.hook) s.hook(hand);
}

bool Cursor::isHand() { return state().hand; }

std::function<void(bool)> Cursor::setHook(std::function<void(bool)> hook) {
    auto old = std::move(state().hook);
    state().hook = std::move(hook);
    return old;
}

}  // namespace rt
