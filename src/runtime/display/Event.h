#pragma once

#include <any>
#include <string>
#include <utility>

namespace rt {

class DisplayObject;

// Event types the runtime itself sends. Game code may use any other string.
namespace EventType {
inline constexpr const char* AddedToStage = "addedToStage";          // to the object and all below it
inline constexpr const char* RemovedFromStage = "removedFromStage";  // likewise, before it leaves
inline constexpr const char* EnterFrame = "enterFrame";              // EnterFrameEvent, objects on the stage
inline constexpr const char* Touch = "touch";                        // TouchEvent, bubbles
inline constexpr const char* Triggered = "triggered";                // a completed button press, bubbles
inline constexpr const char* Complete = "complete";                  // a clip reached its end
}  // namespace EventType

// An event sent through the display tree. A bubbling event visits the target and then
// every ancestor (the chain is fixed when dispatch starts); stopPropagation ends it after
// the current object's listeners, stopImmediatePropagation at once.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : m_type(std::move(type)), m_data(std::move(data)), m_bubbles(bubbles) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    // The object the event was dispatched to, and the one whose listeners run now.
    DisplayObject* target() const { return m_target; }
    DisplayObject* currentTarget() const { return m_currentTarget; }

    const std::any& data() const { return m_data; }
    // The data as T, or nullptr when it holds something else.
    template <typename T>
    const T* dataAs() const {
        return std::any_cast<T>(&m_data);
    }

    void stopPropagation() { m_stopped = true; }
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    bool propagationStopped() const { return m_stopped; }

private:
    friend class DisplayObject;
    std::string m_type;
    std::any m_data;
    DisplayObject* m_target = nullptr;
    DisplayObject* m_currentTarget = nullptr;
    bool m_bubbles = false;
    bool m_stopped = false;
    bool m_stoppedNow = false;
};

// The per-frame event; passedTime is the frame's step in seconds.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(EventType::EnterFrame), m_passedTime(passedTime) {}
    double passedTime() const { return m_passedTime; }

private:
    double m_passedTime;
};

}  // namespace rt
