#pragma once

#include <cstdint>
#include <memory>

namespace rt {

class TweenEngine;

// Something the tween engine runs: a tween, a delayed call or a timeline. Its completion
// runs from the engine's advance, never inside the call that made it.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Stops it for good: no further updates and no completion.
    void kill() { m_killed = true; }
    bool killed() const { return m_killed; }
    // Ran to its end (its completion has run or is about to).
    bool finished() const { return m_finished; }
    bool active() const { return !m_killed && !m_finished; }
    // Pauses nest: each pause needs its resume.
    void pause() { ++m_pauses; }
    void resume() {
        if (m_pauses > 0) --m_pauses;
    }
    bool paused() const { return m_pauses > 0; }
    // Left running by pauseAll and spared by killAll: the shell's own animations (gates,
    // window open and close, the loading line), so a paused or stopped game screen can
    // never freeze a screen change or its pause window.
    void setIgnoresPauseAll(bool on = true) { m_ignoresPauseAll = on; }
    bool ignoresPauseAll() const { return m_ignoresPauseAll; }

protected:
    Animation() = default;
    friend class TweenEngine;
    friend class Timeline;
    // Advances by dt seconds. Returns the offset into dt at which it finished, or a negative
    // number while it runs on.
    virtual double step(double dt) = 0;
    // The completion callback (the engine calls it in due order after the frame's updates).
    virtual void complete() = 0;
    // Drops the target and callbacks once the engine lets go of it for good.
    virtual void release() {}

    bool m_registered = false;  // in the engine's lists
    bool m_killed = false;
    bool m_finished = false;
    int m_pauses = 0;
    bool m_ignoresPauseAll = false;
    std::uint64_t m_seq = 0;  // creation order, for completions due at the same moment
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace rt
