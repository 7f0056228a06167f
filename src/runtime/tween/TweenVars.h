#pragma once

#include "runtime/display/Point.h"
#include "runtime/tween/Ease.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

// The options of one tween, built fluently:
//   TweenVars().prop("x", 512).ease(Ease::expoInOut).onComplete([this] { closed(); })
// Named properties ("x", "y", "alpha", "scaleX", "scaleY", "scale", "rotation", "skewX", "skewY", "pivotX",
// "pivotY", "width", "height") apply to display-object targets; any other number goes
// through a getter and setter, or a pointer to the field (kept alive by the target).
class TweenVars {
public:
    struct Property {
        std::string name;            // named property, or empty
        std::function<float()> get;  // accessor form
        std::function<void(float)> set;
        float value = 0;  // the end (or, for from(), the start)
    };
    enum class Path { None, Bezier, Circle };

    TweenVars& prop(std::string name, float to) {
        m_props.push_back({std::move(name), nullptr, nullptr, to});
        return *this;
    }
    TweenVars& prop(std::function<float()> get, std::function<void(float)> set, float to) {
        m_props.push_back({{}, std::move(get), std::move(set), to});
        return *this;
    }
    template <typename N>
    requires(std::is_arithmetic_v<N> && !std::is_const_v<N>) TweenVars& prop(N* field, float to) {
        return prop([field] { return static_cast<float>(*field); }, [field](float v) { *field = static_cast<N>(v); },
                    to);
    }
    TweenVars& delay(double seconds) {
        m_delay = seconds;
        return *this;
    }
    TweenVars& ease(EaseFn e) {
        m_ease = e ? e : Ease::quadOut;
        return *this;
    }
    TweenVars& onComplete(std::function<void()> f) {
        m_onComplete = std::move(f);
        return *this;
    }
    // After every change of the values (the last one included).
    TweenVars& onUpdate(std::function<void()> f) {
        m_onUpdate = std::move(f);
        return *this;
    }
    // Extra runs after the first (-1: for ever); yoyo runs every other one backwards.
    TweenVars& repeat(int count) {
        m_repeat = count;
        return *this;
    }
    TweenVars& yoyo(bool on = true) {
        m_yoyo = on;
        return *this;
    }
    // By default a new tween of a target kills the target's other tweens (without completing
    // them); overlap(true) lets them run side by side.
    TweenVars& overlap(bool on = true) {
        m_overwrite = !on;
        return *this;
    }
    // Moves the target's point from where it is through each of `points` in turn (a smooth
    // curve that passes through every one), ending on the last.
    TweenVars& bezierThrough(std::vector<Point> points) {
        m_path = Path::Bezier;
        m_points = std::move(points);
        return *this;
    }
    // Moves the target's point along an ellipse: (cx + rx cos a, cy + ry sin a) with the angle a
    // going from `fromAngle` to `toAngle` (radians; y points down, so growing angles turn clockwise).
    TweenVars& circle(Point centre, float radiusX, float radiusY, float fromAngle, float toAngle) {
        m_path = Path::Circle;
        m_centre = centre;
        m_radiusX = radiusX;
        m_radiusY = radiusY;
        m_fromAngle = fromAngle;
        m_toAngle = toAngle;
        return *this;
    }
    // The point a path moves, for targets that are not display objects (which use x and y).
    TweenVars& point(std::function<Point()> get, std::function<void(Point)> set) {
        m_pointGet = std::move(get);
        m_pointSet = std::move(set);
        return *this;
    }

private:
    friend class Tween;
    friend class TweenEngine;
    std::vector<Property> m_props;
    double m_delay = 0;
    EaseFn m_ease = Ease::quadOut;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    int m_repeat = 0;
    bool m_yoyo = false;
    bool m_overwrite = true;
    Path m_path = Path::None;
    std::vector<Point> m_points;
    Point m_centre;
    float m_radiusX = 0, m_radiusY = 0, m_fromAngle = 0, m_toAngle = 0;
    std::function<Point()> m_pointGet;
    std::function<void(Point)> m_pointSet;
};

}  // namespace rt
