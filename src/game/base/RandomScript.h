#pragma once

#include "game/TGlobalClass.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::harness {
class Harness;
}

namespace game {

// The harness's `random-script`: lays the answers of the game's next RandomRange calls.
// A token is a whole number, `min` or `max` (the asked range's ends), or `N*A,B,...` (the
// list A, B, ... N times over). A laid number outside the range it answers fails the script.
class RandomScript {
public:
    // The draws of the tokens in order; an empty result with *error set when one is malformed.
    static std::vector<TGlobalClass::ScriptedDraw> parse(const std::vector<std::string>& tokens, std::string* error);
    // Registers the command and the check that fails a command whose draws left their range.
    static void install(rt::harness::Harness& harness);
};

}  // namespace game
