#pragma once

#include "game/base/ScreenBase.h"

namespace game {

// Stands in until its own work lands: it starts, is ready at once, and is killed.
class AchievementScreen : public ScreenBase {
public:
    AchievementScreen();
    void Start() override;
};

}  // namespace game
