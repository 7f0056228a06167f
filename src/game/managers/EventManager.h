#pragma once

#include "runtime/display/Container.h"

namespace game {

// The story events' layer. Until story events are built it shows none.
class EventManager : public rt::Container {
public:
    static std::shared_ptr<EventManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    void init() {}

protected:
    EventManager() = default;
};

}  // namespace game
