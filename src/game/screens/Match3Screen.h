#pragma once

#include "game/base/ScreenBase.h"

namespace game {

// Stands in until its own work lands: it starts, is ready at once, and is killed.
class Match3Screen : public ScreenBase {
public:
    Match3Screen();
    void Start() override;
};

}  // namespace game
