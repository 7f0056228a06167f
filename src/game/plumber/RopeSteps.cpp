/*
 * Keeps delayed steps sorted by due time and runs them as the clock is advanced. Negative delays
 * and negative advances count as zero, so time does not run backwards.
 */
#include "game/plumber/RopeSteps.h"

#include <algorithm>

namespace game::plumber {

void RopeSteps::schedule(double delay, Step step, Tag tag) {
    Entry e{m_now + std::max(0.0, delay), m_order++, tag, std::move(step)};
    const auto at = std::upper_bound(m_steps.begin(), m_steps.end(), e, [](const Entry& a, const Entry& b) {
        return a.at < b.at || (a.at == b.at && a.order < b.order);
    });
    m_steps.insert(at, std::move(e));
}

void RopeSteps::cancel(Tag tag) {
    std::erase_if(m_steps, [tag](const Entry& e) { return e.tag == tag; });
}

void RopeSteps::advance(double seconds) {
    const double end = m_now + std::max(0.0, seconds);
    while (!m_steps.empty() && m_steps.front().at <= end) {
        // Taken out of the queue before it runs, because the step may itself queue, cancel or
        // clear entries.
        Entry e = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        // The clock stands at the step's due time while it runs: in advance(0.35) from 0, a step
        // at 0.1 that queues another 0.1 later puts it at 0.2, within the same call.
        m_now = std::max(m_now, e.at);
        e.step();
    }
    m_now = end;
}

}  // namespace game::plumber
