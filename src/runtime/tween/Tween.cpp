/*
 * Moves properties, and optionally a point along a path, from start to goal over time. bind()
 * turns the TweenVars into getter and setter pairs, and start() reads the current values at the
 * first render after the delay. step() adds up time and passes it to renderAt(), which works out
 * the loop and direction, calls apply() to write the values, and reports how long ago the tween
 * ended. Timeline skips step() and calls renderAt() with its own clock. The completion callback is
 * run separately through complete().
 */
#include "runtime/tween/Tween.h"

#include "runtime/core/Log.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Tolerance for summed frame times, so that an end missed by a rounding error still counts as
// reached.
constexpr double kEps = 1e-9;

// Fills get and set for a property known by name; for an unknown name it returns false and leaves
// both untouched. The accessors hold the raw pointer, so the object must outlive them.
bool namedAccessor(DisplayObject* d, const std::string& name, std::function<float()>& get,
                   std::function<void(float)>& set) {
    struct Named {
        const char* name;
        float (*get)(DisplayObject*);
        void (*set)(DisplayObject*, float);
    };
    static const Named table[] = {
        {"x", [](DisplayObject* o) { return o->x(); }, [](DisplayObject* o, float v) { o->setX(v); }},
        {"y", [](DisplayObject* o) { return o->y(); }, [](DisplayObject* o, float v) { o->setY(v); }},
        {"alpha", [](DisplayObject* o) { return o->alpha(); }, [](DisplayObject* o, float v) { o->setAlpha(v); }},
        {"scaleX", [](DisplayObject* o) { return o->scaleX(); }, [](DisplayObject* o, float v) { o->setScaleX(v); }},
        {"scaleY", [](DisplayObject* o) { return o->scaleY(); }, [](DisplayObject* o, float v) { o->setScaleY(v); }},
        {"scale", [](DisplayObject* o) { return o->scaleX(); }, [](DisplayObject* o, float v) { o->setScale(v); }},
        {"rotation", [](DisplayObject* o) { return o->rotation(); },
         [](DisplayObject* o, float v) { o->setRotation(v); }},
        {"skewX", [](DisplayObject* o) { return o->skewX(); }, [](DisplayObject* o, float v) { o->setSkewX(v); }},
        {"skewY", [](DisplayObject* o) { return o->skewY(); }, [](DisplayObject* o, float v) { o->setSkewY(v); }},
        {"pivotX", [](DisplayObject* o) { return o->pivotX(); }, [](DisplayObject* o, float v) { o->setPivotX(v); }},
        {"pivotY", [](DisplayObject* o) { return o->pivotY(); }, [](DisplayObject* o, float v) { o->setPivotY(v); }},
        {"width", [](DisplayObject* o) { return o->width(); }, [](DisplayObject* o, float v) { o->setWidth(v); }},
        {"height", [](DisplayObject* o) { return o->height(); }, [](DisplayObject* o, float v) { o->setHeight(v); }},
    };
    for (const auto& n : table) {
        if (name != n.name) continue;
        get = [d, g = n.get] { return g(d); };
        set = [d, s = n.set](float v) { s(d, v); };
        return true;
    }
    return false;
}

// A smooth curve through every point. Each segment gets an equal share of e, whatever its length:
// with 3 points, e = 0.75 gives s = 1.5, so i = 1 and u = 0.5, halfway through the second segment.
// Values of e outside 0..1 stick to the end points, so overshooting eases do not leave the path.
Point catmullRom(const std::vector<Point>& pts, float e) {
    const int segments = static_cast<int>(pts.size()) - 1;
    if (segments <= 0) return pts.empty() ? Point{} : pts.front();
    if (e >= 1.0f) return pts.back();
    const float s = std::max(0.0f, e) * static_cast<float>(segments);
    // The min covers an e just below 1 whose product rounds up to the number of segments.
    const int i = std::min(segments - 1, static_cast<int>(s));
    const float u = s - static_cast<float>(i);
    const Point& p1 = pts[static_cast<std::size_t>(i)];
    const Point& p2 = pts[static_cast<std::size_t>(i + 1)];
    // The first and last segments lack an outer neighbour and use their own end point twice.
    const Point& p0 = i > 0 ? pts[static_cast<std::size_t>(i - 1)] : p1;
    const Point& p3 = i + 2 <= segments ? pts[static_cast<std::size_t>(i + 2)] : p2;
    auto axis = [u](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u * u * u);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

void Tween::bind(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration, TweenVars&& vars,
                 bool from) {
    m_hold = std::move(hold);
    m_key = key;
    m_display = display;
    m_duration = std::max(0.0, duration);
    m_delay = std::max(0.0, vars.m_delay);
    m_ease = vars.m_ease ? vars.m_ease : Ease::quadOut;
    m_onComplete = std::move(vars.m_onComplete);
    m_onUpdate = std::move(vars.m_onUpdate);
    m_repeat = vars.m_repeat;
    m_yoyo = vars.m_yoyo;
    m_reversed = from;
    for (auto& p : vars.m_props) {
        Prop prop;
        prop.to = p.value;
        if (!p.name.empty()) {
            if (!display || !namedAccessor(display, p.name, prop.get, prop.set)) {
                // Only this property is dropped; the others still run.
                Log::warning("tween: no property \"" + p.name + "\" on this target");
                continue;
            }
        } else {
            if (!p.get || !p.set) continue;
            prop.get = std::move(p.get);
            prop.set = std::move(p.set);
        }
        m_props.push_back(std::move(prop));
    }
    m_path = vars.m_path;
    if (m_path != TweenVars::Path::None) {
        m_points = std::move(vars.m_points);
        m_centre = vars.m_centre;
        m_radiusX = vars.m_radiusX;
        m_radiusY = vars.m_radiusY;
        m_fromAngle = vars.m_fromAngle;
        m_toAngle = vars.m_toAngle;
        m_pointGet = std::move(vars.m_pointGet);
        m_pointSet = std::move(vars.m_pointSet);
        // Without an accessor of its own, a path moves the display object's position. If there is
        // no display object either, the path is switched off below, so apply() can call m_pointSet
        // unchecked.
        if (!m_pointSet && display) {
            m_pointGet = [display] { return Point{display->x(), display->y()}; };
            m_pointSet = [display](Point p) { display->setPosition(p.x, p.y); };
        }
        if (!m_pointSet) m_path = TweenVars::Path::None;
    }
}

// Only display objects can be gone this way: m_hold may keep one in memory after it has been
// disposed.
bool Tween::targetGone() const { return m_display && m_display->disposed(); }

void Tween::start() {
    for (auto& p : m_props) {
        const float current = p.get();
        // A reversed tween runs from the given value to the current one: with x at 50 and 0 given,
        // it goes from 0 to 50.
        if (m_reversed) {
            p.from = p.to;
            p.to = current;
        } else {
            p.from = current;
        }
    }
    // The path begins where the target is now. This must happen only once, or every run would add
    // another point; m_started sees to that.
    if (m_path == TweenVars::Path::Bezier) m_points.insert(m_points.begin(), m_pointGet ? m_pointGet() : Point{});
}

void Tween::apply(float p) {
    const float e = p <= 0.0f ? 0.0f : p >= 1.0f ? 1.0f : m_ease(p);
    for (auto& prop : m_props) {
        // The ends are written as stored, since from + (to - from) may be off by a rounding error.
        if (p >= 1.0f)
            prop.set(prop.to);
        else if (p <= 0.0f)
            prop.set(prop.from);
        else
            prop.set(prop.from + (prop.to - prop.from) * e);
    }
    if (m_path == TweenVars::Path::Bezier) {
        m_pointSet(catmullRom(m_points, e));
    } else if (m_path == TweenVars::Path::Circle) {
        // Here e is not clamped, so an overshooting ease swings past the end angle. The angles are
        // in radians.
        const float a = m_fromAngle + (m_toAngle - m_fromAngle) * e;
        m_pointSet({m_centre.x + m_radiusX * std::cos(a), m_centre.y + m_radiusY * std::sin(a)});
    }
}

// Takes the time since the delay ended. Returns a negative number while the tween waits or runs,
// else the seconds since its end.
double Tween::renderAt(double local, bool callbacks) {
    if (local < -kEps) return -1;
    if (!m_started) {
        m_started = true;
        start();
    }
    // A call has nothing to write; its function runs as the completion callback.
    if (m_isCall) {
        m_progress = 1;
        return std::max(0.0, local);
    }
    const double d = m_duration;
    double result = -1;
    // Handled apart because the loop maths below divides by the duration. Even an endless repeat
    // ends at once here.
    if (d <= kEps) {
        apply(m_yoyo && m_repeat % 2 == 1 ? 0.0f : 1.0f);
        m_progress = 1;
        result = std::max(0.0, local);
    } else if (m_repeat < 0 || local < d * (m_repeat + 1) - kEps) {
        // With d = 2, one repeat and yoyo, local 3.5 gives loop 1 and t = 0.75. That pass runs
        // backwards, so apply() gets 0.25.
        const double loop = std::floor(std::max(0.0, local) / d);
        const double t = std::clamp((local - loop * d) / d, 0.0, 1.0);
        const bool back = m_yoyo && static_cast<long long>(loop) % 2 == 1;
        m_progress = static_cast<float>(t);
        apply(static_cast<float>(back ? 1.0 - t : t));
    } else {
        // An odd number of yoyo repeats ends on a backward pass, so the tween rests at its start
        // value.
        apply(m_yoyo && m_repeat % 2 == 1 ? 0.0f : 1.0f);
        m_progress = 1;
        result = std::max(0.0, local - d * (m_repeat + 1));
    }
    // Runs after the values and the progress are set, on the last frame too.
    if (callbacks && m_onUpdate) m_onUpdate();
    return result;
}

double Tween::step(double dt) {
    if (targetGone()) {
        m_killed = true;
        return -1;
    }
    m_elapsed += dt;
    const double past = renderAt(m_elapsed - m_delay, true);
    // The update callback may have killed the tween, in which case it must not count as finished.
    if (m_killed || past < 0) return -1;
    m_finished = true;
    // With delay 0.5, duration 1 and dt 0.2 reaching 1.6 in total, past is 0.1 and the end lies
    // 0.1 into this step.
    return std::clamp(dt - past, 0.0, dt);
}

void Tween::complete() {
    // Checked again because the tween may be killed or its target disposed between its last step
    // and this call.
    if (m_killed || targetGone()) return;
    // The copy keeps the function alive if the callback leads to m_onComplete being cleared or
    // replaced.
    if (auto f = m_onComplete) f();
}

// Leaves m_started set, so the next run reuses the start values and path points already read.
void Tween::rewind() {
    m_elapsed = 0;
    m_finished = false;
    m_progress = 0;
}

// Dropping the callbacks and the hold also breaks ownership cycles, such as a callback that
// captures the tween's own pointer. A path tween must not be rendered after this, since m_path
// stays set while its setter is gone.
void Tween::release() {
    m_onComplete = nullptr;
    m_onUpdate = nullptr;
    m_props.clear();
    m_pointGet = nullptr;
    m_pointSet = nullptr;
    m_display = nullptr;
    m_hold.reset();
}

}  // namespace rt
