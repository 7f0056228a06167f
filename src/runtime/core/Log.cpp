/*
 * Sends each message, under one mutex, either to the installed sink or to standard error; the sink
 * and the minimum level share one state built on first use.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <mutex>

namespace rt {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minLevel = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The sink gets every level, since the minimum applies only to standard error. It runs with
    // the mutex held, so it must not call Log itself.
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    if (level < s.minLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // After the swap the parameter holds the previous sink, which the caller can put back later.
    std::swap(s.sink, sink);
    return sink;
}

void Log::setMinLevel(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

}  // namespace rt
