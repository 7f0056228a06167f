/*
 * Names the touch phases and searches an event's touches by target, phase and id.
 */
#include "runtime/input/TouchEvent.h"

namespace rt {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Hover: return "hover";
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
    }
    return "?";
}

// An empty phase or a negative id matches any, and a null target matches nothing. The result
// points into this event's own list, so it must not be kept longer than the event.
const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const auto& t : m_touches)
        if (t.isTouching(target) && (!phase || t.phase == *phase) && (id < 0 || t.id == id)) return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const auto& t : m_touches)
        if (t.isTouching(target) && (!phase || t.phase == *phase)) out.push_back(&t);
    return out;
}

}  // namespace rt
