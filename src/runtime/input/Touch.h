#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One finger (or the mouse, id 0) as a touch event sees it. Positions are stage units.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    float globalX = 0, globalY = 0;
    float previousGlobalX = 0, previousGlobalY = 0;
    int tapCount = 0;      // 1 for a single tap, 2 for a double tap, ...
    double timestamp = 0;  // seconds of the touch clock at the last change
    // Fixed when the touch began (a hover: the object under the pointer). May be null.
    DisplayObjectPtr target;

    // Position in `space`'s coordinates.
    Point getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }
    Point getPreviousLocation(const DisplayObject& space) const {
        return space.globalToLocal({previousGlobalX, previousGlobalY});
    }
    // Movement since the previous position, in `space`'s coordinates.
    Point getMovement(const DisplayObject& space) const {
        const Point a = getLocation(space), b = getPreviousLocation(space);
        return {a.x - b.x, a.y - b.y};
    }
    // Whether the touch concerns `object`: its target is that object or below it.
    bool isTouching(const DisplayObject* object) const {
        return object && target && object->isAncestorOf(target.get());
    }
};

const char* toString(TouchPhase phase);

}  // namespace rt
