#pragma once

#include "runtime/tween/Tween.h"

#include <vector>

namespace rt {

class Timeline;
using TimelinePtr = std::shared_ptr<Timeline>;

// A sequence of tweens and calls on one clock. Build it with append (each step starts when
// the ones before it have ended, plus an offset) or insert (at a time); it plays from the
// engine's next advance. restart() plays it again from the start, also after it ended; the
// tweens keep the start values they read on their first run. Its tweens do not replace
// other tweens of their targets.
class Timeline : public Animation {
public:
    template <typename T>
    Timeline& append(std::shared_ptr<T> target, double duration, TweenVars vars, double offset = 0) {
        return insert(end() + offset, std::move(target), duration, std::move(vars));
    }
    template <typename T>
    Timeline& insert(double time, std::shared_ptr<T> target, double duration, TweenVars vars);
    Timeline& appendCall(std::function<void()> fn, double offset = 0) {
        return insertCall(end() + offset, std::move(fn));
    }
    Timeline& insertCall(double time, std::function<void()> fn);
    Timeline& appendDelay(double seconds);
    Timeline& onComplete(std::function<void()> fn) {
        m_onComplete = std::move(fn);
        return *this;
    }

    // Back to time 0 (the values of its tweens' starts shown at once) and playing.
    void restart();
    double duration() const { return end(); }
    double time() const { return m_time; }

private:
    friend class TweenEngine;
    explicit Timeline(TweenEngine& engine) : m_engine(&engine) {}
    struct Entry {
        double start;
        TweenPtr tween;
    };
    Timeline& add(double time, TweenPtr tween);
    TweenPtr makeTween(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration,
                       TweenVars&& vars);
    double end() const;
    double step(double dt) override;
    void complete() override;
    void release() override;

    TweenEngine* m_engine;
    std::vector<Entry> m_entries;
    double m_end = 0;
    double m_time = 0;
    std::function<void()> m_onComplete;
};

template <typename T>
Timeline& Timeline::insert(double time, std::shared_ptr<T> target, double duration, TweenVars vars) {
    const void* key = detail::tweenKey(target.get());
    DisplayObject* display = detail::tweenDisplay(target.get());
    return add(time,
               makeTween(std::static_pointer_cast<void>(std::move(target)), key, display, duration, std::move(vars)));
}

}  // namespace rt
