#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class HiddenObjectScreen : public PlayScreenStandIn {
public:
    HiddenObjectScreen();
    // The memorise phase of a level is running (the play resumes on focus return).
    bool onMemorize = false;

};

}  // namespace game
