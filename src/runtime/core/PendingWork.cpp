/*
 * Keeps one mutex-guarded count of the held tokens: building one adds to it, destroying one takes
 * away, and the drop to zero wakes the waiters. Move construction hands the hold over without
 * touching the count.
 */
#include "runtime/core/PendingWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace rt {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

PendingWork::Token::Token() : m_held(true) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    ++s.count;
}

PendingWork::Token::~Token() {
    if (!m_held) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (--s.count == 0) s.idle.notify_all();
}

PendingWork::Token::Token(Token&& o) noexcept : m_held(std::exchange(o.m_held, false)) {}

PendingWork::Token& PendingWork::Token::operator=(Token&& o) noexcept {
    if (this != &o) {
        // The old hold moves into a local that releases it at the end of this block, once the new
        // one is taken over.
        Token old(std::move(*this));
        m_held = std::exchange(o.m_held, false);
    }
    return *this;
}

int PendingWork::count() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.count;
}

bool PendingWork::waitIdle(double maxSeconds) {
    auto& s = state();
    std::unique_lock lock(s.mutex);
    return s.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return s.count == 0; });
}

}  // namespace rt
