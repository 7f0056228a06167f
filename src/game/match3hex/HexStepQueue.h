#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace game::match3hex {

// The honey board's own clock: steps due at a board time, run in time order (ties in the
// order they were queued) as the screen advances the board. A paused game simply does not
// advance, so no step runs under the pause window.
class HexStepQueue {
public:
    using Step = std::function<void()>;
    // Steps of no tile carry this tag.
    static constexpr int kNoTag = -1;

    double now() const { return m_now; }
    // Queues a step `delay` seconds from now; `tag` lets a tile's landing be dropped again.
    void schedule(double delay, Step step, int tag = kNoTag);
    // Drops every queued step of the tag.
    void cancel(int tag);
    // Drops every queued step.
    void clear() { m_steps.clear(); }
    std::size_t pending() const { return m_steps.size(); }
    bool pending(int tag) const;
    // Moves the clock on, running each step as its time comes; steps queued by a step run in
    // the same call when they fall due within it.
    void advance(double seconds);

private:
    struct Entry {
        double at = 0;
        std::uint64_t order = 0;
        int tag = kNoTag;
        Step step;
    };
    double m_now = 0;
    std::uint64_t m_order = 0;
    std::vector<Entry> m_steps;
};

}  // namespace game::match3hex
