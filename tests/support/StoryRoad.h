#pragma once

// The story road's driver on a live pipe, shared by the scenarios that play the story.

#include "runtime/core/Json.h"

#include "support/LiveGame.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One road through the game on a live pipe: the driver reads the wanted items from the
// state and taps them by name, so every play is won the way a player wins it.
class StoryRoad {
public:
    explicit StoryRoad(const std::filesystem::path& home)
        : game(home, {"--seed", "7", "--clock", "1767225600000", "--platform", "mobile"}), home(home.string()) {}

    // Runs commands, then answers the state (nullopt when a command failed and the run ended).
    std::optional<rt::Json> after(const std::vector<std::string>& commands) {
        for (const auto& c : commands) {
            game.send(c);
            log += c + "\n";
        }
        game.send("dump-state -");
        auto line = game.readLine();
        if (!line) return std::nullopt;
        auto j = rt::Json::parse(*line);
        log += (j ? j->dump() : "not a state: " + *line) + "\n";
        return j;
    }
    std::optional<rt::Json> save() {
        auto j = game.ask("dump-save -");
        if (j) log += j->dump() + "\n";
        return j;
    }
    static bool windowOpen(const rt::Json& s, const std::string& name) {
        if (const rt::Json* w = s.find("windows"); w && w->isArray())
            for (const auto& n : w->asArray())
                if (n.asString() == name) return true;
        return false;
    }
    // Taps the wanted items until the result window opens; false when it never does.
    bool findEverything(rt::Json& state) {
        for (int round = 0; round < 40; ++round) {
            if (windowOpen(state, "WLevelComplete")) return true;
            std::vector<std::string> taps;
            if (const rt::Json* slots = state.path("HiddenObjectScreen.slots"); slots && slots->isArray())
                for (const auto& slot : slots->asArray())
                    if (const rt::Json* wanted = slot.find("itemsWanted");
                        wanted && wanted->isArray() && !wanted->asArray().empty())
                        taps.push_back("tap-name " + wanted->asArray().front().asString());
            taps.push_back("wait 2");
            auto next = after(taps);
            if (!next) return false;
            state = *next;
        }
        return windowOpen(state, "WLevelComplete");
    }
    // From the map: the scene's window, Play, the tip, and the play's first state.
    std::optional<rt::Json> play(int scene) {
        return after({"tap-name dot_" + std::to_string(scene), "wait 1", "expect-window WLevelInfo",
                      "tap-name buttonLeft", "wait 5", "tap 512 300", "until-screen HiddenObjectScreen 20", "wait 3"});
    }
    // The result window's figures before Accept (in `result`), then Accept and the way
    // back: Map, or after the third story level the throne room, whose Back leads to the main
    // menu once its pickups are in (a tap sends them), whose story button leads to the map
    // (the map's opening tutorial not yet shown). The pickups land and any level-up window
    // is closed.
    std::optional<rt::Json> backToTheMap(rt::Json& result) {
        auto r = after({"wait 4"});
        if (!r) return r;
        result = *r;
        std::optional<rt::Json> m;
        if (number(result, "TPlayerData.currentLevelArcade") == 4)
            m = after({"tap-text Accept", "wait 3", "tap-text Throne Room", "until-screen DecorScreen 20", "wait 1",
                       "tap 512 300", "wait 4", "key Escape", "until-screen MainMenuScreen 20", "wait 5",
                       "tap-name story", "until-screen LevelSelectScreen 20"});
        else
            m = after({"tap-text Accept", "wait 3", "tap-text Map", "until-screen LevelSelectScreen 20"});
        if (m && text(*m, "LevelSelectScreen.opening") != "final") m = after({"tap 512 400"});
        if (m) m = after({"wait 8"});
        for (int i = 0; m && windowOpen(*m, "WLevelUp") && i < 3; ++i) m = after({"tap-text OK", "wait 3"});
        return m;
    }
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v ? v->asNumber() : -1;
    }
    static std::string text(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v ? v->asString() : std::string("<none>");
    }
    // Every command and answer, the home folder written as HOME, to compare two runs.
    std::string normalisedLog() const {
        std::string out = log;
        for (std::size_t at = out.find(home); !home.empty() && at != std::string::npos; at = out.find(home, at))
            out.replace(at, home.size(), "HOME");
        return out;
    }

    testsupport::LiveGame game;
    std::string home;
    std::string log;
};

}  // namespace testsupport
