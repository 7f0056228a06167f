#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class Match3Screen : public PlayScreenStandIn {
public:
    Match3Screen();
};

}  // namespace game
