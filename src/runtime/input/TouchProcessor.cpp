/*
 * Turns input events into a list of current touches and sends a TouchEvent to the objects
 * concerned. handle translates an event into updates, adding a second finger when one is
 * simulated; process applies them to m_touches, takes a snapshot, drops the ended touches and
 * dispatches. A pressed touch keeps the target it began on, while a hover looks for its target
 * anew each time. Targets are held weakly, so a touch does not keep its object alive.
 */
#include "runtime/input/TouchProcessor.h"

#include "runtime/display/Stage.h"
#include "runtime/input/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace rt {

TouchProcessor::TouchProcessor(Stage& stage, std::function<double()> now) : m_stage(stage), m_now(std::move(now)) {}

TouchProcessor::~TouchProcessor() = default;

double TouchProcessor::now() const { return m_now ? m_now() : 0.0; }

TouchProcessor::State* TouchProcessor::find(int id) {
    for (auto& s : m_touches)
        if (s.id == id) return &s;
    return nullptr;
}

// The point is taken back through the stage's own matrix before the hit test, which works in the
// stage's local coordinates. Returns null where nothing is hit.
DisplayObjectPtr TouchProcessor::hit(float x, float y) {
    Point local;
    m_stage.transformationMatrix().inverted().apply(x, y, local.x, local.y);
    DisplayObject* o = m_stage.hitTest(local);
    return o ? o->self() : nullptr;
}

void TouchProcessor::setSimulateMultitouch(bool on) {
    if (m_simulate == on) return;
    m_simulate = on;
    if (!on && m_simulating) {
        // The simulated finger lifts where it is.
        if (State* s = find(kSimulatedTouchId)) process({{kSimulatedTouchId, TouchPhase::Ended, s->x, s->y}});
        m_simulating = false;
    }
}

void TouchProcessor::handle(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool mouse = e.touchId == 0;
    // Places the simulated finger from the mouse. On a 1024 by 600 stage with the mouse at (300,
    // 200) the mirror point is (724, 400); in parallel mode the finger keeps its offset from the
    // press instead.
    auto second = [&](float x, float y) -> Update {
        if (m_parallel) return {kSimulatedTouchId, TouchPhase::Moved, x + m_offsetX, y + m_offsetY};
        return {kSimulatedTouchId, TouchPhase::Moved, m_stage.stageWidth() - x, m_stage.stageHeight() - y};
    };
    switch (e.type) {
        case T::TouchBegan: {
            // The real finger goes first, because process gives the simulated one the mouse's
            // target and must find it set.
            std::vector<Update> u{{e.touchId, TouchPhase::Began, e.x, e.y}};
            if (mouse && m_simulate && !m_simulating) {
                const Modifiers m = m_modifiers ? m_modifiers() : Modifiers{};
                if (m.pinch) {
                    m_simulating = true;
                    // Cleared so that second gives the mirror point, from which the offset is
                    // taken. For the press above that is (424, 200), so a parallel finger follows
                    // a mouse at (310, 200) to (734, 400).
                    m_parallel = false;
                    Update s = second(e.x, e.y);
                    m_parallel = m.parallel;
                    m_offsetX = s.x - e.x;
                    m_offsetY = s.y - e.y;
                    s.phase = TouchPhase::Began;
                    u.push_back(s);
                }
            }
            process(u);
            break;
        }
        case T::TouchMoved: {
            std::vector<Update> u{{e.touchId, TouchPhase::Moved, e.x, e.y}};
            if (mouse && m_simulating) u.push_back(second(e.x, e.y));
            process(u);
            break;
        }
        case T::TouchEnded: {
            std::vector<Update> u{{e.touchId, TouchPhase::Ended, e.x, e.y}};
            if (mouse && m_simulating) {
                Update s = second(e.x, e.y);
                s.phase = TouchPhase::Ended;
                u.push_back(s);
                m_simulating = false;
            }
            process(u);
            break;
        }
        case T::Hover: {
            const State* s = find(0);
            if (s && s->phase != TouchPhase::Hover) break;  // a button is held: moves come as TouchMoved
            process({{0, TouchPhase::Hover, e.x, e.y}});
            break;
        }
        case T::HoverLeft: {
            const State* s = find(0);
            if (!s || s->phase != TouchPhase::Hover) break;
            // The pointer's state goes before the snapshot, so the old target gets an event with
            // no hover on it and can tell that the pointer left.
            m_touches.erase(
                std::remove_if(m_touches.begin(), m_touches.end(), [](const State& t) { return t.id == 0; }),
                m_touches.end());
            if (auto old = m_hoverTarget.lock()) {
                m_hoverTarget.reset();
                TouchEvent ev(snapshot());  // holds no touch for the old target
                DisplayObject::dispatchAlong(ev, old->bubbleChain());
            }
            break;
        }
        default: break;
    }
}

std::vector<Touch> TouchProcessor::snapshot() const {
    std::vector<Touch> list;
    list.reserve(m_touches.size());
    for (const auto& s : m_touches) {
        Touch touch;
        touch.id = s.id;
        touch.phase = s.phase;
        touch.globalX = s.x, touch.globalY = s.y;
        touch.previousGlobalX = s.px, touch.previousGlobalY = s.py;
        touch.tapCount = s.tapCount;
        touch.timestamp = s.time;
        touch.target = s.target.lock();
        list.push_back(std::move(touch));
    }
    return list;
}

void TouchProcessor::cancelTouches() {
    // Collected first, as process changes m_touches. Each held touch ends where it last was, so
    // handlers see an ordinary Ended; a hover is left alone.
    std::vector<Update> u;
    for (const auto& s : m_touches)
        if (s.phase != TouchPhase::Hover) u.push_back({s.id, TouchPhase::Ended, s.x, s.y});
    m_simulating = false;
    if (!u.empty()) process(u);
}

// Applies a batch of updates as one change with one timestamp, so two fingers moving together
// cause a single event. An update that does not fit its touch's state, such as a move without a
// press, is dropped.
void TouchProcessor::process(const std::vector<Update>& updates) {
    if (updates.empty()) return;
    // What changed last time stands still now, unless it changes again below.
    for (auto& s : m_touches)
        if (s.phase == TouchPhase::Began || s.phase == TouchPhase::Moved) s.phase = TouchPhase::Stationary;

    const double t = now();
    std::vector<DisplayObjectPtr> targets;
    std::vector<DisplayObjectPtr> leftHover;
    for (const Update& u : updates) {
        // Looked up anew for each update, since push_back below can move the states.
        State* s = find(u.id);
        switch (u.phase) {
            case TouchPhase::Began: {
                if (!s) {
                    m_touches.push_back(State{});
                    s = &m_touches.back();
                    s->id = u.id;
                }
                s->phase = TouchPhase::Began;
                s->x = s->px = u.x;
                s->y = s->py = u.y;
                // A press continues a tap series when it comes soon enough after the last lift and
                // close enough to it on both axes; the count then goes 1, 2, 3, else it restarts
                // at 1.
                const bool again = t - m_lastTapTime <= kMultiTapTime &&
                                   std::fabs(u.x - m_lastTapX) <= kMultiTapDistance &&
                                   std::fabs(u.y - m_lastTapY) <= kMultiTapDistance;
                s->tapCount = again ? m_lastTapCount + 1 : 1;
                s->target = hit(u.x, u.y);
                // The simulated finger pinches what the mouse pressed, wherever its mirror lands.
                if (u.id == kSimulatedTouchId)
                    if (const State* mouse = find(0); mouse && !mouse->target.expired()) s->target = mouse->target;
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Ended: {
                if (!s || s->phase == TouchPhase::Hover || s->phase == TouchPhase::Ended) continue;
                s->px = s->x, s->py = s->y;
                s->x = u.x, s->y = u.y;
                s->phase = u.phase;
                // The simulated finger is left out, or its lift would replace the mouse's place
                // and a second click could fail to count as a double tap.
                if (u.phase == TouchPhase::Ended && u.id != kSimulatedTouchId) {
                    m_lastTapX = u.x, m_lastTapY = u.y;
                    m_lastTapTime = t;
                    m_lastTapCount = s->tapCount;
                }
                break;
            }
            case TouchPhase::Hover: {
                if (!s) {
                    m_touches.push_back(State{});
                    s = &m_touches.back();
                    s->id = u.id;
                    s->x = u.x, s->y = u.y;
                } else if (s->phase != TouchPhase::Hover) {
                    continue;
                }
                s->px = s->x, s->py = s->y;
                s->x = u.x, s->y = u.y;
                s->phase = TouchPhase::Hover;
                s->tapCount = 0;
                s->target = hit(u.x, u.y);
                break;
            }
            case TouchPhase::Stationary: continue;
        }
        s->time = t;
        DisplayObjectPtr target = s->target.lock();
        // Only the pointer has a hover target. When it goes to another object, or to none, the old
        // one is kept for this event so it learns that the pointer left.
        if (u.id == 0 && (u.phase == TouchPhase::Hover || u.phase == TouchPhase::Began)) {
            auto old = m_hoverTarget.lock();
            if (old && old != target) leftHover.push_back(old);
            m_hoverTarget = target;
        }
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
    }

    // Taken before the ended touches are erased, so handlers still see them as Ended. Erasing
    // comes before dispatch, so a handler that calls back in does not find them again.
    std::vector<Touch> list = snapshot();
    m_touches.erase(
        std::remove_if(m_touches.begin(), m_touches.end(), [](const State& s) { return s.phase == TouchPhase::Ended; }),
        m_touches.end());

    // One event for the whole change; every object on a chain gets it once.
    TouchEvent event(std::move(list));
    std::vector<const DisplayObject*> visited;
    // Sends along the target's chain, leaving out objects already served. If A and B share the
    // parent P, A's chain serves A and P, and B's then serves B alone.
    auto send = [&](const DisplayObjectPtr& target) {
        if (std::find(visited.begin(), visited.end(), target.get()) != visited.end()) return;
        std::vector<DisplayObjectPtr> chain;
        for (auto& o : target->bubbleChain()) {
            if (!o) break;
            if (std::find(visited.begin(), visited.end(), o.get()) != visited.end()) continue;
            visited.push_back(o.get());
            chain.push_back(std::move(o));
        }
        DisplayObject::dispatchAlong(event, chain);
    };
    for (const auto& o : leftHover) send(o);
    for (const auto& o : targets) send(o);
}

}  // namespace rt
