#pragma once

#include <string>

namespace game {

// The facade to the platform services (advertising, purchases, sharing). With the
// publisher "NONE" every service is off.
class WrapperClass {
public:
    static inline std::string Publisher;
    static inline bool testingMode = false;
    static inline bool debugMode = false;

    // Always yes: the game may start at once.
    static bool IsGameReady() { return true; }
    // Starts the platform services for the publisher set above.
    static void Initialize();
    static bool initialized() { return s_initialized; }
    // Analytics and log lines record nothing here.
    static void LogEvent(const std::string&) {}
    static void Log(const std::string&) {}
    // The platform's more-games page; nothing under the publisher "NONE".
    static void ShowMoreGames();
    static void reset();

private:
    static inline bool s_initialized = false;
};

}  // namespace game
