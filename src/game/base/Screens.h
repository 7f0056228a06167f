#pragma once

#include "game/base/ScreenClass.h"
#include "game/base/ScreenId.h"

#include <memory>
#include <span>
#include <vector>

namespace game {

class ScreenBase;

// Every screen of the game, one line each: made in screens/ScreenTable.cpp, the only file
// that knows every screen class. A new screen is a new line there.
std::span<const ScreenClass> screenTable();

// The registry: the one long-lived instance of each screen of the table, made in table
// order by the first getInstance(), and the id of the screen last started.
class Screens {
public:
    using enum ScreenId;

    static Screens& getInstance();
    // Drops the screens (tests, the end of the run).
    static void reset();
    ~Screens();

    // The id of the screen most recently started (the loading screen's while it runs).
    static inline ScreenId currentSceneID = ScreenId::LOADINGSCREEN_ID;

    // The screen of that id, or nullptr.
    ScreenBase* byId(ScreenId id) const;
    // The one instance of a screen class of the table.
    template <typename S>
    S& get() const {
        return static_cast<S&>(*byId(S::kId));
    }
    const std::vector<std::unique_ptr<ScreenBase>>& all() const { return m_screens; }

private:
    Screens();
    std::vector<std::unique_ptr<ScreenBase>> m_screens;
};

}  // namespace game
