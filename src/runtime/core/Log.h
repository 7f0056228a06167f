#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Debug, Info, Warning, Error };

// The one log sink. Tests redirect it with a ScopedLogCapture or setSink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view m) { write(LogLevel::Debug, m); }
    static void info(std::string_view m) { write(LogLevel::Info, m); }
    static void warning(std::string_view m) { write(LogLevel::Warning, m); }
    static void error(std::string_view m) { write(LogLevel::Error, m); }

    // Replaces the sink; an empty sink restores the default (standard error, Info and above).
    static Sink setSink(Sink sink);
    static void setMinLevel(LogLevel level);
};

}  // namespace rt
