#pragma once

namespace game {

class ScreenBase;

// The running screen and the target of the last accepted screen change.
class gameEngine {
public:
    static gameEngine& getInstance();
    ScreenBase* _currentScreen = nullptr;
    ScreenBase* _nextScreen = nullptr;
    static void reset();
};

}  // namespace game
