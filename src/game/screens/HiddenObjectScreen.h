#pragma once

#include "game/base/ScreenBase.h"

namespace game {

// Stands in until its own work lands: it starts, is ready at once, and is killed.
class HiddenObjectScreen : public ScreenBase {
public:
    HiddenObjectScreen();
    void Start() override;
};

}  // namespace game
