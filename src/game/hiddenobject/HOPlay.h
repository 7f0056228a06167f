#pragma once

#include "game/hiddenobject/HOPlayRules.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// What starts a hidden-object play: its kind and what the opener chose. Left empty, a field
// keeps what the play context holds (the map's mode code, the extras menu's modes) and the
// screen chooses the scene and pack itself.
struct HOPlay {
    HOPlayRules::Kind kind = HOPlayRules::Kind::Story;
    // A level-map mode code ("CP", "A", ...) for setGameMode.
    std::string modeCode;
    // Game and search mode numbers (extras, a quest's game task).
    std::optional<int> gameMode, searchMode;
    std::optional<int> scene;
    std::string pack;
    std::string questName;

    static HOPlay story(std::string modeCode = {}, std::optional<int> scene = {}) {
        HOPlay p;
        p.modeCode = std::move(modeCode);
        p.scene = scene;
        return p;
    }
    static HOPlay extras(std::optional<int> gameMode = {}, std::optional<int> searchMode = {}) {
        HOPlay p;
        p.kind = HOPlayRules::Kind::Extras;
        p.gameMode = gameMode;
        p.searchMode = searchMode;
        return p;
    }
    static HOPlay quest(std::string questName) {
        HOPlay p;
        p.kind = HOPlayRules::Kind::Quest;
        p.questName = std::move(questName);
        return p;
    }
};

}  // namespace game
