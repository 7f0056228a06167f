#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace game::plumber {

// The fireworks play's own clock: steps due at a play time, run in time order (ties in the
// order queued) as the screen advances it. A paused play does not advance, so the burn, the
// falls, the lightings and the trails all stand still together.
class RopeSteps {
public:
    using Step = std::function<void()>;
    enum class Tag { Other, Lighting };

    double now() const { return m_now; }
    void schedule(double delay, Step step, Tag tag = Tag::Other);
    // Drops every queued step of the tag (a tap on a marked piece drops the lightings).
    void cancel(Tag tag);
    void clear() { m_steps.clear(); }
    std::size_t pending() const { return m_steps.size(); }
    // Moves the clock on; a step queued by a step runs in the same call when it falls due in it.
    void advance(double seconds);

private:
    struct Entry {
        double at = 0;
        std::uint64_t order = 0;
        Tag tag = Tag::Other;
        Step step;
    };
    double m_now = 0;
    std::uint64_t m_order = 0;
    // Kept sorted by (at, order).
    std::vector<Entry> m_steps;
};

}  // namespace game::plumber
