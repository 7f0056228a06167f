#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class Match3HexScreen : public PlayScreenStandIn {
public:
    Match3HexScreen();
};

}  // namespace game
