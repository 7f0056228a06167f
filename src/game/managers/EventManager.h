#pragma once

#include "runtime/display/Container.h"

#include <string_view>

namespace game {

// The story events' layer. Until story events are built it shows none.
class EventManager : public rt::Container {
public:
    static constexpr std::string_view HIDDEN_OBJECT = "H";
    static constexpr std::string_view QUEST = "Q";

    static std::shared_ptr<EventManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    void init() {}
    // Shows the next story when it waits for exactly this trigger and answers true; with no
    // stories yet, none ever does.
    bool checkEvent(int id, std::string_view kind) { return false; }

protected:
    EventManager() = default;
};

}  // namespace game
