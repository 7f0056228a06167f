#pragma once

namespace rt {

// A position in some object's coordinates (which ones is the caller's to say).
struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace rt
