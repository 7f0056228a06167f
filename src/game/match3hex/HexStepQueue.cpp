/*
 * Keeps the steps unsorted and picks the earliest due one afresh on each turn of advance(), so a
 * step may queue or cancel others while the clock moves.
 */
#include "game/match3hex/HexStepQueue.h"

#include <algorithm>

namespace game::match3hex {

void HexStepQueue::schedule(double delay, Step step, int tag) {
    m_steps.push_back({m_now + std::max(0.0, delay), m_order++, tag, std::move(step)});
}

void HexStepQueue::cancel(int tag) {
    std::erase_if(m_steps, [tag](const Entry& e) { return e.tag == tag; });
}

bool HexStepQueue::pending(int tag) const {
    return std::any_of(m_steps.begin(), m_steps.end(), [tag](const Entry& e) { return e.tag == tag; });
}

void HexStepQueue::advance(double seconds) {
    const double end = m_now + std::max(0.0, seconds);
    for (;;) {
        auto next = m_steps.end();
        for (auto it = m_steps.begin(); it != m_steps.end(); ++it)
            if (it->at <= end &&
                (next == m_steps.end() || it->at < next->at || (it->at == next->at && it->order < next->order)))
                next = it;
        if (next == m_steps.end()) break;
        // The step leaves the queue before it runs, because it may call schedule() or cancel() and
        // so invalidate the iterator.
        Step step = std::move(next->step);
        // A delay queued inside the step counts from this due time, not from the end of the
        // advance.
        m_now = std::max(m_now, next->at);
        m_steps.erase(next);
        step();
    }
    m_now = end;
}

}  // namespace game::match3hex
