#pragma once

// The roads a player takes through the game, as pieces of harness script to join: from the
// title screen to the menu, a new player, the map, a level and the throne room. A scenario
// puts its own lines between them; each road starts where the one before it ends.

#include <string>
#include <vector>

namespace testsupport::roads {

// The title screen until the main menu has settled.
inline std::string toMenu() { return "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\n"; }

// From the main menu of a game with no player: the story button asks for a name, the player
// is made and selected; back on the main menu.
inline std::string newPlayer(const std::string& name = "Ann") {
    return "tap-name story\nexpect-window WCreatePlayer\nwait 1\ntype " + name +
           "\ntap-text OK\nwait 1\ntap-text Select\nwait 1\n";
}

// From the main menu with a player: the story button to the map, its opening still waiting.
inline std::string toMapOpening() { return "tap-name story\nuntil-screen LevelSelectScreen 10\n"; }

// From the main menu with a player: on the map with its opening tapped away.
inline std::string toMap() { return toMapOpening() + "tap 512 400\nwait 2\n"; }

// From the map: the scene's dot, its window's Play button, the loading tap, into the level.
inline std::string toLevel(int scene = 0) {
    return "tap-name dot_" + std::to_string(scene) +
           "\nwait 1\nexpect-window WLevelInfo\ntap-name buttonLeft\nwait 5\ntap 512 300\n"
           "until-screen HiddenObjectScreen 20\n";
}

// From the map of a player who has seen the throne room's tutorial: its back button.
inline std::string toThroneRoom() { return "tap-name backBtn\nuntil-screen DecorScreen 10\n"; }

// The common start: the menu, a new player and the map.
inline std::string newPlayerOnMap(const std::string& name = "Ann") { return toMenu() + newPlayer(name) + toMap(); }

// A road as the commands of a live pipe, one a line.
inline std::vector<std::string> lines(const std::string& script) {
    std::vector<std::string> out;
    for (std::size_t at = 0, nl; (nl = script.find('\n', at)) != std::string::npos; at = nl + 1)
        out.push_back(script.substr(at, nl - at));
    return out;
}

}  // namespace testsupport::roads
