#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class PlumberScreen : public PlayScreenStandIn {
public:
    PlumberScreen();
};

}  // namespace game
