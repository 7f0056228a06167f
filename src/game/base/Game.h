#pragma once

#include "runtime/display/Container.h"

namespace game {

class ScreenBase;

// The root display: the layers, the gates and the screen transition.
// (Being built up: for now the layers and the open-gates test.)
class Game : public rt::Container {
public:
    static std::shared_ptr<Game> create();

    // The gates count as open exactly when the left gate is at x 0.
    bool gatesOpen() const { return !gateLeft || gateLeft->x() == 0.0f; }

    rt::DisplayObjectPtr gateLeft;
    rt::DisplayObjectPtr gateRight;

protected:
    Game() = default;
};

}  // namespace game
