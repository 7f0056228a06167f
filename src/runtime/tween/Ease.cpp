/*
 * Computes easing curves as stateless functions of progress t and lets callers look them up by
 * name. Most families come as an In form, an Out form and an InOut form, whose two halves meet at
 * 0.5 when t is 0.5. Curves whose formula misses 0 or 1 at an end return that end outright, so a
 * tween starts and lands on its values. table() pairs each function with its name and byName()
 * searches it, so a new curve needs an entry there to be found by name.
 */
#include "runtime/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::Ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// With this factor backIn dips to about -0.1 near t = 0.42 before it rises.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of 10t: one swing takes 3 units, or 0.3 of the progress.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// Used with 20t, so one swing takes 4.5 units, or 0.225 of the progress.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
}  // namespace

float linear(float t) { return t; }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return t * (2.0f - t); }
// Both halves give 0.5 at t = 0.5; at 0.75 the second gives -1 + 2.5 * 0.75 = 0.875.
float quadInOut(float t) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float cubicInOut(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    // Maps the second half to u = -1..0, so t = 0.75 gives u = -0.5 and 0.5 * -0.125 + 1 = 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float quartIn(float t) { return t * t * t * t; }
float quartOut(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float quartInOut(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    // The factor 8 makes the halves meet: at t = 0.5, u is -0.5 and 1 - 8 * 0.0625 = 0.5.
    return 1.0f - 8.0f * u * u * u * u;
}

float quintIn(float t) { return t * t * t * t * t; }
float quintOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}
float quintInOut(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f + 16.0f * u * u * u * u * u;
}

float sineIn(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f); }
float sineOut(float t) { return std::sin(t * kPi / 2.0f); }
float sineInOut(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// The power is still 2^-10, about 0.001, at t = 0, so 0 is returned outright. expoOut has the same
// gap at t = 1.
float expoIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float expoOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float expoInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps the root's argument from going negative for t a little above 1, which would yield
// NaN.
float circIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float circOut(float t) {
    const float u = t - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}
float circInOut(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f;
    const float u = -2.0f * t + 2.0f;
    return (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f) / 2.0f;
}

float backIn(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float backOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
}
float backInOut(float t) {
    const float u = 2.0f * t;
    // The first half is backIn at double speed and half height, with the larger factor; the second
    // half mirrors it around (0.5, 0.5).
    if (u < 1.0f) return (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)) / 2.0f;
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

float elasticIn(float t) {
    // The formula gives about -0.0005 at t = 0, so both ends are returned outright.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float elasticOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // The 0.75 shift puts the sine at -1 for t = 0, which cancels the + 1. At t = 1 a remainder of
    // about 0.0005 is left, hence the check above.
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float elasticInOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // At t = 0.5 the angle is -1.125 * 80 degrees = -90, so s is -1 and both branches give 0.5.
    const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// bounceOut turned around in both directions: t = 0.5 gives 1 - 0.765625 = 0.234375.
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }
float bounceInOut(float t) {
    return t < 0.5f ? (1.0f - bounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + bounceOut(2.0f * t - 1.0f)) / 2.0f;
}

const std::vector<std::pair<std::string_view, EaseFn>>& table() {
    // Built once on the first call. The views point at string literals, so they stay valid for the
    // whole run.
    static const std::vector<std::pair<std::string_view, EaseFn>> t = {
        {"linear", linear},           {"quadIn", quadIn},
        {"quadOut", quadOut},         {"quadInOut", quadInOut},
        {"cubicIn", cubicIn},         {"cubicOut", cubicOut},
        {"cubicInOut", cubicInOut},   {"quartIn", quartIn},
        {"quartOut", quartOut},       {"quartInOut", quartInOut},
        {"quintIn", quintIn},         {"quintOut", quintOut},
        {"quintInOut", quintInOut},   {"sineIn", sineIn},
        {"sineOut", sineOut},         {"sineInOut", sineInOut},
        {"expoIn", expoIn},           {"expoOut", expoOut},
        {"expoInOut", expoInOut},     {"circIn", circIn},
        {"circOut", circOut},         {"circInOut", circInOut},
        {"backIn", backIn},           {"backOut", backOut},
        {"backInOut", backInOut},     {"elasticIn", elasticIn},
        {"elasticOut", elasticOut},   {"elasticInOut", elasticInOut},
        {"bounceIn", bounceIn},       {"bounceOut", bounceOut},
        {"bounceInOut", bounceInOut},
    };
    return t;
}

EaseFn byName(std::string_view name) {
    // The match is exact, including upper and lower case.
    for (const auto& [n, f] : table())
        if (n == name) return f;
    return nullptr;
}

}  // namespace rt::Ease
