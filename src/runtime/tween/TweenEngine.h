#pragma once

#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <memory>
#include <vector>

namespace rt {

// What pauseAll() paused; resumeAll(token) resumes exactly that. Move-only; resuming twice
// does nothing.
class PauseToken {
public:
    PauseToken() = default;
    PauseToken(PauseToken&&) noexcept = default;
    PauseToken& operator=(PauseToken&&) noexcept = default;
    PauseToken(const PauseToken&) = delete;
    PauseToken& operator=(const PauseToken&) = delete;
    std::size_t size() const { return m_items.size(); }

private:
    friend class TweenEngine;
    std::vector<std::weak_ptr<Animation>> m_items;
};

// The tween engine: tweens, delayed calls and timelines on one clock, advanced once a frame
// (the App's Tweens phase, with the fixed step). Whatever is made between two advances starts
// counting at the next one, so nothing completes inside the call that made it (not even a
// zero duration) and a tween made in a callback starts next frame. Completions of one advance
// run after its updates, in the order they fell due.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine the App runs (installed by DisplaySystem); asserts that one is.
    static TweenEngine& current();
    static TweenEngine* find();
    // Returns the previous one.
    static TweenEngine* setCurrent(TweenEngine* engine);

    // Tweens the target's properties to the values in vars. Replaces the target's other
    // tweens (they stop where they are, without completing) unless vars.overlap().
    template <typename T>
    TweenPtr to(std::shared_ptr<T> target, double duration, TweenVars vars) {
        return make(std::static_pointer_cast<void>(target), detail::tweenKey(target.get()),
                    detail::tweenDisplay(target.get()), duration, std::move(vars), false);
    }
    // From the values in vars to the current ones.
    template <typename T>
    TweenPtr from(std::shared_ptr<T> target, double duration, TweenVars vars) {
        return make(std::static_pointer_cast<void>(target), detail::tweenKey(target.get()),
                    detail::tweenDisplay(target.get()), duration, std::move(vars), true);
    }
    // A tween with no target: only accessor properties and paths with a point setter.
    TweenPtr tween(double duration, TweenVars vars) {
        return make(nullptr, nullptr, nullptr, duration, std::move(vars), false);
    }

    // Calls fn after `seconds` (at the earliest at the next advance). key tags it for
    // killDelayedCallsTo (an owner, or any address).
    TweenPtr delayedCall(double seconds, std::function<void()> fn, const void* key = nullptr);
    void killDelayedCallsTo(const void* key);

    // An empty timeline, run by this engine from its next advance.
    TimelinePtr timeline();

    // Kills every tween of the target (timelines' tweens included); no completion runs.
    template <typename T>
    void killTweensOf(const T* target) {
        killTweensOfKey(detail::tweenKey(target));
    }
    template <typename T>
    void killTweensOf(const std::shared_ptr<T>& target) {
        killTweensOf(target.get());
    }
    template <typename T>
    bool isTweening(const T* target) const {
        return isTweeningKey(detail::tweenKey(target));
    }
    // Kills tweens, delayed calls and timelines, except the shell's own (those that ignore
    // pauseAll): a game screen's global stop must not freeze a gate or a window mid-way.
    void killAll(bool tweens = true, bool delayedCalls = true, bool timelines = true);
    // Kills everything, the shell's own included (the engine is going away).
    void clear();

    // Pauses everything that exists now (except what ignores it); what is made later runs.
    [[nodiscard]] PauseToken pauseAll();
    void resumeAll(PauseToken& token);

    void advance(double dt);
    // Running (or waiting) tweens, calls and timelines.
    std::size_t size() const;
    // The same, by kind (a timeline's own tweens count with it).
    struct Counts {
        std::size_t tweens = 0, delayedCalls = 0, timelines = 0;
    };
    Counts counts() const;
    double time() const { return m_time; }

private:
    friend class Timeline;
    TweenPtr make(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration, TweenVars vars,
                  bool from);
    void schedule(const AnimationPtr& a);
    void killTweensOfKey(const void* key);
    bool isTweeningKey(const void* key) const;
    template <typename F>
    void forEach(F&& f) const;

    std::vector<AnimationPtr> m_active;
    std::vector<AnimationPtr> m_pending;  // made since the last advance
    double m_time = 0;
    std::uint64_t m_seq = 0;
};

}  // namespace rt
