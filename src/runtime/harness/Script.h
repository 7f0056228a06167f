#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::harness {

// One line of a harness script: a command name and its words. `rest` is the text after
// the name, as written (for commands whose argument may hold blanks, like tap-text).
struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;
};

// Splits a script into commands; blank lines and lines starting with '#' are skipped.
// Words may be "double quoted" to hold blanks.
std::vector<Command> parseScript(std::string_view text);

}  // namespace rt::harness
