#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// An easing curve: progress 0..1 in, eased progress out (0 -> 0, 1 -> 1; back and elastic
// overshoot in between). Plain functions, so an ease is a value.
using EaseFn = float (*)(float);

namespace Ease {
float linear(float t);
float quadIn(float t);
float quadOut(float t);  // the default
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quartIn(float t);
float quartOut(float t);
float quartInOut(float t);
float quintIn(float t);
float quintOut(float t);
float quintInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);
float circIn(float t);
float circOut(float t);
float circInOut(float t);
// Overshoot 1.70158.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t);
float elasticOut(float t);
float elasticInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Every curve by name ("quadOut", "expoInOut", ...).
const std::vector<std::pair<std::string_view, EaseFn>>& table();
// nullptr for an unknown name.
EaseFn byName(std::string_view name);
}  // namespace Ease

}  // namespace rt
