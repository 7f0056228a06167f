#pragma once

#include "runtime/display/Event.h"
#include "runtime/input/Touch.h"

#include <optional>
#include <vector>

namespace rt {

// "touch": sent to the target of each touch that changed (and to a hover target the pointer
// left), bubbling. It carries every current touch, so a handler sees the other fingers too
// (unchanged ones as Stationary). An object is sent one event per change, however many of
// its touches changed.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(EventType::Touch, true), m_touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return m_touches; }
    // The first touch concerning `target` (of that phase, with that id), or nullptr.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}, int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    std::vector<Touch> m_touches;
};

}  // namespace rt
