#include "ScenePlaces.h"

#include <algorithm>

namespace contentgen {

namespace {

// A floor or lawn, a wall or rack things hang on, foliage, a table top seen from above.
ScenePlace floor(double x0, double y0, double x1, double y1, double far, double near) {
    return {x0, y0, x1, y1, far, near, false, 'f'};
}
ScenePlace wall(double x0, double y0, double x1, double y1, double far, double near) {
    return {x0, y0, x1, y1, far, near, false, 'w'};
}
ScenePlace foliage(double x0, double y0, double x1, double y1, double far, double near) {
    return {x0, y0, x1, y1, far, near, false, 'l'};
}
ScenePlace top(double x0, double y0, double x1, double y1, double far, double near) {
    return {x0, y0, x1, y1, far, near, false, 's'};
}
ScenePlace surface(double x0, double x1, double y, double scale) { return {x0, y - 1, x1, y, scale, scale, true, 's'}; }

std::vector<ScenePlace> shelves(double x0, double x1, std::initializer_list<double> ys, double scale) {
    std::vector<ScenePlace> v;
    for (double y : ys) v.push_back(surface(x0, x1, y, scale));
    return v;
}

std::vector<ScenePlace> join(std::initializer_list<std::vector<ScenePlace>> parts) {
    std::vector<ScenePlace> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace

const std::vector<ScenePlace>& scenePlaces(int scene) {
    static const std::vector<ScenePlace> places[15] = {
        // Road To Castle: the grass and the road, the two tree crowns, the fence.
        {floor(212, 345, 1012, 585, 0.7, 1.1), floor(212, 345, 1012, 585, 0.7, 1.1),
         foliage(218, 130, 345, 285, 0.8, 0.8), foliage(885, 150, 1008, 310, 0.8, 0.8),
         floor(772, 425, 990, 470, 0.85, 0.85)},
        // Castle Gate: the stone yard, the wall beside the gate, the banners.
        {floor(212, 455, 1012, 585, 0.8, 1.1), floor(212, 455, 1012, 585, 0.8, 1.1),
         wall(395, 150, 555, 420, 0.75, 0.8), wall(772, 160, 1010, 420, 0.75, 0.8)},
        // Hallway: the flagstones and the rug, the wall between and inside the arches.
        {floor(212, 445, 1012, 585, 0.8, 1.1), floor(212, 445, 1012, 585, 0.8, 1.1),
         wall(212, 60, 1012, 415, 0.75, 0.8)},
        // Book Shelves: the shelves of the three cases among the books, the table, the floor.
        join({shelves(234, 456, {109, 190, 272, 353}, 0.75),
              shelves(501, 723, {109, 190, 272, 353}, 0.75),
              shelves(768, 990, {109, 190, 272, 353}, 0.75),
              {surface(472, 748, 505, 0.85), floor(212, 470, 1012, 585, 0.85, 1.1)}}),
        // Queen Desk: the desk top, the shelf above it, the window sill, the wall and the floor.
        {top(216, 305, 650, 362, 0.8, 0.9), top(216, 305, 650, 362, 0.8, 0.9), surface(330, 612, 150, 0.75),
         surface(745, 945, 308, 0.75), wall(220, 30, 700, 130, 0.7, 0.75), floor(672, 452, 1012, 585, 0.9, 1.1)},
        // Weapon Room: hung on the two racks, on the table, on the flagstones.
        {wall(250, 140, 462, 400, 0.8, 0.85), wall(770, 140, 982, 400, 0.8, 0.85), top(494, 352, 736, 386, 0.8, 0.85),
         floor(212, 462, 1012, 585, 0.85, 1.1), floor(212, 462, 1012, 585, 0.85, 1.1)},
        // Wizard Desk: the bookcase shelves, the desk top, the candle shelf, the floor.
        join({shelves(772, 988, {97, 176, 256, 335}, 0.7),
              {top(276, 276, 704, 334, 0.8, 0.9), top(276, 276, 704, 334, 0.8, 0.9), surface(404, 455, 190, 0.7),
               floor(212, 445, 1012, 585, 0.85, 1.1)}}),
        // Royal Kitchen: the two wall shelves, the mantel, the wall, the table top, the floor.
        {surface(246, 634, 120, 0.75), surface(246, 634, 250, 0.75), surface(732, 978, 110, 0.75),
         wall(214, 270, 700, 405, 0.75, 0.8), top(280, 436, 760, 486, 0.85, 0.9),
         floor(212, 520, 1012, 588, 0.95, 1.1)},
        // Wizard Room: the bookcase, the window sills, the table, the floor.
        join({shelves(474, 616, {132, 226, 320}, 0.7),
              {surface(264, 426, 298, 0.7), surface(804, 966, 298, 0.7), top(716, 333, 934, 366, 0.8, 0.85),
               floor(212, 452, 1012, 585, 0.85, 1.1), floor(212, 452, 1012, 585, 0.85, 1.1)}}),
        // Reading Room: the two bookcases, the armchair, the floor and the rug.
        join({shelves(234, 426, {142, 236, 330}, 0.7),
              shelves(804, 996, {142, 236, 330}, 0.7),
              {top(478, 422, 618, 478, 0.85, 0.9), floor(212, 452, 1012, 585, 0.85, 1.1),
               floor(212, 452, 1012, 585, 0.85, 1.1)}}),
        // Gazebo: the lawn, the gazebo's floor and railing, the tree crown.
        {floor(212, 372, 1012, 585, 0.7, 1.1), floor(212, 372, 1012, 585, 0.7, 1.1), top(736, 300, 934, 372, 0.75, 0.8),
         foliage(216, 120, 360, 280, 0.75, 0.75)},
        // Tower: the lower stairs, the walls beside the window, the crate, the table, the floor.
        {surface(204, 392, 420, 0.8), surface(204, 380, 375, 0.8), surface(204, 368, 330, 0.75),
         surface(204, 356, 285, 0.75), wall(420, 70, 520, 300, 0.7, 0.75), wall(700, 70, 1010, 300, 0.7, 0.75),
         surface(850, 960, 330, 0.8), top(516, 383, 744, 416, 0.8, 0.85), floor(212, 462, 1012, 585, 0.85, 1.1),
         floor(212, 462, 1012, 585, 0.85, 1.1)},
        // Secret Garden: the lawn, the wall's top, the tree crowns, the hedges.
        {floor(212, 338, 1012, 585, 0.7, 1.1), floor(212, 338, 1012, 585, 0.7, 1.1), surface(360, 860, 152, 0.65),
         foliage(216, 100, 380, 255, 0.7, 0.75), foliage(842, 100, 1010, 255, 0.7, 0.75),
         foliage(262, 262, 440, 326, 0.7, 0.75), foliage(582, 262, 760, 326, 0.7, 0.75)},
        // Storage Room: the two shelves, the crate tops, the floor.
        {surface(626, 996, 120, 0.75), surface(626, 996, 250, 0.75), surface(236, 374, 330, 0.8),
         surface(266, 364, 230, 0.75), floor(212, 457, 1012, 585, 0.85, 1.1), floor(212, 457, 1012, 585, 0.85, 1.1)},
        // King And Queen Bedroom: the bed cover, the wall, the floor and the rug.
        {top(582, 322, 938, 440, 0.8, 0.9), top(582, 322, 938, 440, 0.8, 0.9), wall(660, 50, 1012, 280, 0.7, 0.75),
         floor(212, 462, 1012, 585, 0.85, 1.1), floor(212, 462, 1012, 585, 0.85, 1.1)},
    };
    return places[std::clamp(scene, 0, 14)];
}

}  // namespace contentgen
