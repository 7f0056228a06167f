#pragma once

#include "runtime/tween/Animation.h"
#include "runtime/tween/TweenVars.h"

#include "runtime/display/DisplayObject.h"

#include <memory>
#include <type_traits>

namespace rt {

namespace detail {
// One identity per object whatever pointer type reaches it.
template <typename T>
const void* tweenKey(const T* p) {
    if constexpr (std::is_base_of_v<DisplayObject, T>)
        return static_cast<const void*>(static_cast<const DisplayObject*>(p));
    else
        return static_cast<const void*>(p);
}
template <typename T>
DisplayObject* tweenDisplay(T* p) {
    if constexpr (std::is_base_of_v<DisplayObject, T>)
        return p;
    else
        return nullptr;
}
}  // namespace detail

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// One tween of numeric properties (or a path) of a target, or a delayed call (no
// properties, its delay is its time). Made by TweenEngine (to, from, delayedCall) or a
// Timeline. The start values are read when the delay is over. A tween holds its target;
// a display-object target that is disposed ends the tween silently.
class Tween : public Animation {
public:
    double duration() const { return m_duration; }
    double delay() const { return m_delay; }
    // The identity used by overwrite and killTweensOf (null for a target-less tween).
    const void* target() const { return m_key; }
    const void* callKey() const { return m_callKey; }
    bool isDelayedCall() const { return m_isCall; }
    // Progress of the current run, 0..1, before easing.
    float progress() const { return m_progress; }

private:
    friend class TweenEngine;
    friend class Timeline;
    struct Prop {
        std::function<float()> get;
        std::function<void(float)> set;
        float from = 0, to = 0;
    };
    Tween() = default;
    // Binds the options to the target (named properties are resolved here).
    void bind(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration, TweenVars&& vars,
              bool from);
    double step(double dt) override;
    void complete() override;
    void release() override;
    // Renders the tween at `local` seconds after its delay; returns the offset past the end
    // (>= 0) once it has ended, else a negative number.
    double renderAt(double local, bool callbacks);
    void start();
    void apply(float p);
    // Back to the state before its first step (timeline restart); the start values stay.
    void rewind();
    bool targetGone() const;

    std::shared_ptr<void> m_hold;
    const void* m_key = nullptr;
    const void* m_callKey = nullptr;
    DisplayObject* m_display = nullptr;
    std::vector<Prop> m_props;
    TweenVars::Path m_path = TweenVars::Path::None;
    std::vector<Point> m_points;  // bezier: start + the points
    Point m_centre;
    float m_radiusX = 0, m_radiusY = 0, m_fromAngle = 0, m_toAngle = 0;
    std::function<Point()> m_pointGet;
    std::function<void(Point)> m_pointSet;
    double m_duration = 0;
    double m_delay = 0;
    double m_elapsed = 0;
    EaseFn m_ease = Ease::quadOut;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    int m_repeat = 0;
    bool m_yoyo = false;
    bool m_reversed = false;  // from(): the given values are the start
    bool m_started = false;
    bool m_isCall = false;
    float m_progress = 0;
};

}  // namespace rt
