#pragma once

#include "runtime/display/Animatable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

// The display framework's animation clock: advances frame clips, particle systems and its
// own delayed calls once a frame (the App's Animation phase). purge() drops everything (a
// screen change). It stands still while rendering is stopped; the tween engine does not.
class AnimationClock {
public:
    // A call made by delayedCall; kill() cancels it.
    class Call : public Animatable {
    public:
        void kill() { m_fn = nullptr; }
        bool pending() const { return static_cast<bool>(m_fn); }
        void advanceTime(double seconds) override;
        bool animationDone() const override { return !m_fn; }

    private:
        friend class AnimationClock;
        double m_left = 0;
        std::function<void()> m_fn;
    };
    using CallPtr = std::shared_ptr<Call>;

    AnimationClock() = default;
    ~AnimationClock();
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // The clock the App runs (installed by DisplaySystem); asserts that one is.
    static AnimationClock& current();
    static AnimationClock* find();
    static AnimationClock* setCurrent(AnimationClock* clock);

    // Adding twice does nothing. Things added during an advance start with the next one.
    void add(AnimatablePtr object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Calls fn after `seconds` of this clock (never inside this call).
    CallPtr delayedCall(double seconds, std::function<void()> fn);
    // Drops every clip, system and call.
    void purge();

    void setStopped(bool stopped) { m_stopped = stopped; }
    bool stopped() const { return m_stopped; }

    void advance(double seconds);
    std::size_t size() const { return m_objects.size(); }
    double elapsed() const { return m_elapsed; }

private:
    std::vector<AnimatablePtr> m_objects;
    double m_elapsed = 0;
    std::uint64_t m_removals = 0;
    bool m_stopped = false;
};

}  // namespace rt
