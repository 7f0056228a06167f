#pragma once

#include "game/hiddenobject/HOImage.h"

#include <vector>

namespace game {

// The record of one base name: its instances in file order (a found instance leaves after
// its flight) and its HOObjectType.
class HOObject {
public:
    std::vector<HOImagePtr> items;
    int type = 0;

    // Removes and frees every instance.
    void dispose();
};

}  // namespace game
