#pragma once

#include "runtime/input/InputEvent.h"
#include "runtime/input/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Stage;

// Turns OS touch and mouse input (InputEvent, stage units) into touch events on the display
// tree. The mouse is touch 0 (Hover while no button is held). The target of a touch is the
// top-most visible, touchable object under it when it begins, and keeps every move and the
// end even outside its bounds. When the hover target changes, the old target gets an event
// that holds no touch for it.
//
// Two-finger simulation (off by default): while it is on and the pinch modifier is held when
// the mouse goes down, a second touch follows the mouse mirrored about the stage centre;
// with the parallel modifier as well it keeps its offset instead. Its target is the mouse's.
class TouchProcessor {
public:
    struct Modifiers {
        bool pinch = false;     // Ctrl on the desktop
        bool parallel = false;  // Shift on the desktop
    };
    static constexpr int kSimulatedTouchId = 1000001;
    // Taps closer than this in time and distance count up tapCount.
    static constexpr double kMultiTapTime = 0.3;
    static constexpr float kMultiTapDistance = 25.0f;

    // now: the touch clock in seconds (the App's game time); null counts from 0.
    explicit TouchProcessor(Stage& stage, std::function<double()> now = nullptr);
    ~TouchProcessor();
    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    // Touch, Hover and HoverLeft events are used; the others are ignored.
    void handle(const InputEvent& event);

    void setSimulateMultitouch(bool on);
    bool simulateMultitouch() const { return m_simulate; }
    // Which modifier keys are held now (the desktop glue reads the keyboard).
    void setModifierQuery(std::function<Modifiers()> query) { m_modifiers = std::move(query); }

    // Ends every touch at its place (focus loss); targets get their Ended phase.
    void cancelTouches();
    // Current touches, hover included.
    int numTouches() const { return static_cast<int>(m_touches.size()); }

private:
    struct State {
        int id = 0;
        TouchPhase phase = TouchPhase::Hover;
        float x = 0, y = 0, px = 0, py = 0;
        int tapCount = 0;
        double time = 0;
        std::weak_ptr<DisplayObject> target;
    };
    struct Update {
        int id;
        TouchPhase phase;
        float x, y;
    };
    void process(const std::vector<Update>& updates);
    std::vector<Touch> snapshot() const;
    State* find(int id);
    DisplayObjectPtr hit(float x, float y);
    double now() const;

    Stage& m_stage;
    std::function<double()> m_now;
    std::function<Modifiers()> m_modifiers;
    std::vector<State> m_touches;
    std::weak_ptr<DisplayObject> m_hoverTarget;
    // The last ended touch, for tap counting.
    float m_lastTapX = 0, m_lastTapY = 0;
    double m_lastTapTime = -1e9;
    int m_lastTapCount = 0;
    bool m_simulate = false;
    bool m_simulating = false;  // the second touch is down
    bool m_parallel = false;
    float m_offsetX = 0, m_offsetY = 0;
};

}  // namespace rt
