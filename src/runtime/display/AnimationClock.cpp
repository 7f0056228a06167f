/*
 * Steps registered animations once per frame and runs delayed calls, which are themselves
 * Animatables kept in the same list. advance() walks a copy of that list, so callbacks may add,
 * remove or purge while it runs, and a removal counter tells it when the copy may be out of date.
 * Finished objects leave the list at the end of the pass. One global pointer names the installed
 * clock without owning it.
 */
#include "runtime/display/AnimationClock.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace rt {
namespace {
AnimationClock* g_current = nullptr;
}

void AnimationClock::Call::advanceTime(double seconds) {
    if (!m_fn) return;
    m_left -= seconds;
    // The tolerance absorbs rounding: a delay of 1.0 less ten steps of 0.1 leaves about 1e-16,
    // which still fires on the tenth step.
    if (m_left > 1e-9) return;
    // Emptied before the call, so this object already counts as done while fn runs, and a kill()
    // from inside fn cannot destroy the function being executed.
    auto fn = std::exchange(m_fn, nullptr);
    fn();
}

AnimationClock::~AnimationClock() {
    if (g_current == this) g_current = nullptr;
}

AnimationClock& AnimationClock::current() {
    assert(g_current && "no animation clock installed");
    return *g_current;
}

AnimationClock* AnimationClock::find() { return g_current; }

// Hands back the previous clock, so a caller can restore it later.
AnimationClock* AnimationClock::setCurrent(AnimationClock* clock) { return std::exchange(g_current, clock); }

void AnimationClock::add(AnimatablePtr object) {
    if (!object || contains(object.get())) return;
    m_objects.push_back(std::move(object));
}

void AnimationClock::remove(const Animatable* object) {
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [object](const AnimatablePtr& o) { return o.get() == object; }),
                    m_objects.end());
    ++m_removals;
}

bool AnimationClock::contains(const Animatable* object) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const AnimatablePtr& o) { return o.get() == object; });
}

AnimationClock::CallPtr AnimationClock::delayedCall(double seconds, std::function<void()> fn) {
    auto call = std::make_shared<Call>();
    call->m_left = seconds;
    call->m_fn = std::move(fn);
    add(call);
    return call;
}

void AnimationClock::purge() {
    m_objects.clear();
    ++m_removals;
}

void AnimationClock::advance(double seconds) {
    if (m_stopped) return;
    m_elapsed += seconds;
    // A snapshot: what is added now waits for the next advance, what is removed is skipped.
    const std::vector<AnimatablePtr> snapshot = m_objects;
    const std::uint64_t removals = m_removals;
    for (const auto& o : snapshot) {
        // contains() is a linear search, so it is made only once something was removed during this
        // pass.
        if (o->animationDone() || (m_removals != removals && !contains(o.get()))) continue;
        o->advanceTime(seconds);
    }
    m_objects.erase(
        std::remove_if(m_objects.begin(), m_objects.end(), [](const AnimatablePtr& o) { return o->animationDone(); }),
        m_objects.end());
}

}  // namespace rt
