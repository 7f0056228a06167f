#pragma once

#include <vector>

namespace contentgen {

// Where findable objects lie in a scene, in stage units: on a surface (a shelf, a table top,
// a step; the object's bottom rests on y1 anywhere between x0 and x1) or within an area (a
// floor, a wall, foliage; its centre anywhere inside). Sizes follow the depth: an object
// drawn at the top of an area is scaled by nearScale... farScale from y0 (far) to y1 (near).
struct ScenePlace {
    double x0, y0, x1, y1;
    double farScale, nearScale;
    bool surface;
    char kind;  // 'f' floor, 's' shelf or table top, 'w' wall, 'l' foliage
};

// The places of scene 0..14, matching what SceneArt paints there.
const std::vector<ScenePlace>& scenePlaces(int scene);

}  // namespace contentgen
