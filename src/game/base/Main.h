#pragma once

namespace game {

// The application's entry: parses the options, opens the window (or the headless
// surface), starts the game and runs the loop, the frame count or the script.
class Main {
public:
    static int run(int argc, char** argv);
};

}  // namespace game
