/*
 * Runs animations on one clock: schedule() puts each new one in m_pending, and advance() moves it
 * to m_active and steps it. Lookups and kills walk both lists through forEach(), and entries are
 * erased only in advance(), so a killed animation stays listed until then. In each advance() the
 * order is step, drop what is no longer active, complete what fell due, then release what was
 * dropped.
 */
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cassert>

namespace rt {
namespace {
TweenEngine* g_current = nullptr;
}

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
    // An engine that has already been replaced through setCurrent() must not uninstall its
    // successor.
    if (g_current == this) g_current = nullptr;
    for (auto& a : m_active) a->release();
    for (auto& a : m_pending) a->release();
}

TweenEngine& TweenEngine::current() {
    assert(g_current && "no tween engine installed");
    return *g_current;
}

TweenEngine* TweenEngine::find() { return g_current; }

TweenEngine* TweenEngine::setCurrent(TweenEngine* engine) { return std::exchange(g_current, engine); }

void TweenEngine::schedule(const AnimationPtr& a) {
    // Keeps an animation from being listed, and so stepped, twice; advance() clears the flag when
    // it drops one, which lets it be scheduled again.
    if (a->m_registered) return;
    a->m_registered = true;
    a->m_seq = ++m_seq;
    m_pending.push_back(a);
}

TweenPtr TweenEngine::make(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration,
                           TweenVars vars, bool from) {
    const bool overwrite = vars.m_overwrite;
    // Must come before the new tween is scheduled, or it would match its own key and be killed
    // too. A tween without a target has a null key and replaces nothing.
    if (overwrite && key) killTweensOfKey(key);
    TweenPtr t(new Tween());
    t->bind(std::move(hold), key, display, duration, std::move(vars), from);
    schedule(t);
    return t;
}

// Built as a tween of zero duration whose delay is the waiting time. The tag goes to m_callKey and
// the target key stays null, so killing an object's tweens leaves the calls tagged with that
// object running.
TweenPtr TweenEngine::delayedCall(double seconds, std::function<void()> fn, const void* key) {
    TweenPtr t(new Tween());
    t->m_isCall = true;
    t->m_callKey = key;
    TweenVars vars;
    vars.delay(seconds).onComplete(std::move(fn));
    t->bind(nullptr, nullptr, nullptr, 0, std::move(vars), false);
    schedule(t);
    return t;
}

TimelinePtr TweenEngine::timeline() {
    TimelinePtr t(new Timeline(*this));
    schedule(t);
    return t;
}

// f runs inside range loops over both vectors, so it must not schedule or erase anything: that
// could invalidate the iterators.
template <typename F>
void TweenEngine::forEach(F&& f) const {
    for (const auto& a : m_active) f(a);
    for (const auto& a : m_pending) f(a);
}

void TweenEngine::killDelayedCallsTo(const void* key) {
    forEach([key](const AnimationPtr& a) {
        auto* t = dynamic_cast<Tween*>(a.get());
        if (t && t->m_isCall && t->m_callKey == key) t->kill();
    });
}

void TweenEngine::killTweensOfKey(const void* key) {
    // Target-less tweens carry a null key, so without this check a null argument would kill them
    // all.
    if (!key) return;
    forEach([key](const AnimationPtr& a) {
        if (auto* t = dynamic_cast<Tween*>(a.get())) {
            if (!t->m_isCall && t->m_key == key) t->kill();
        } else if (auto* tl = dynamic_cast<Timeline*>(a.get())) {
            for (auto& e : tl->m_entries)
                if (!e.tween->m_isCall && e.tween->m_key == key) e.tween->kill();
        }
    });
}

bool TweenEngine::isTweeningKey(const void* key) const {
    bool found = false;
    forEach([&](const AnimationPtr& a) {
        auto* t = dynamic_cast<Tween*>(a.get());
        if (t && t->active() && !t->m_isCall && t->m_key == key) found = true;
    });
    return found;
}

void TweenEngine::killAll(bool tweens, bool delayedCalls, bool timelines) {
    forEach([&](const AnimationPtr& a) {
        if (a->ignoresPauseAll()) return;
        if (auto* t = dynamic_cast<Tween*>(a.get())) {
            if (t->m_isCall ? delayedCalls : tweens) t->kill();
        } else if (timelines) {
            a->kill();
        }
    });
}

void TweenEngine::clear() {
    forEach([](const AnimationPtr& a) { a->kill(); });
}

PauseToken TweenEngine::pauseAll() {
    PauseToken token;
    forEach([&](const AnimationPtr& a) {
        if (!a->active() || a->ignoresPauseAll()) return;
        a->pause();
        token.m_items.push_back(a);
    });
    return token;
}

void TweenEngine::resumeAll(PauseToken& token) {
    // The token holds weak pointers, so it keeps nothing alive, and animations destroyed since the
    // pause are skipped.
    for (auto& w : token.m_items)
        if (auto a = w.lock()) a->resume();
    token.m_items.clear();
}

std::size_t TweenEngine::size() const {
    std::size_t n = 0;
    forEach([&](const AnimationPtr& a) { n += a->active() ? 1 : 0; });
    return n;
}

TweenEngine::Counts TweenEngine::counts() const {
    Counts c;
    forEach([&](const AnimationPtr& a) {
        if (!a->active()) return;
        if (auto* t = dynamic_cast<const Tween*>(a.get()))
            ++(t->m_isCall ? c.delayedCalls : c.tweens);
        else
            ++c.timelines;
    });
    return c;
}

void TweenEngine::advance(double dt) {
    const double start = m_time;
    m_time += dt;
    // Made since the last advance: they count from now.
    m_active.insert(m_active.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();

    struct Due {
        double at;
        AnimationPtr a;
    };
    std::vector<Due> due;
    // Index walk: callbacks may add (to m_pending) but never remove from m_active.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const AnimationPtr a = m_active[i];
        if (!a->active() || a->paused()) continue;
        const double offset = a->step(dt);
        // Due times are on the engine clock: with start at 10, offsets of 0.004 and 0.012 give
        // 10.004 and 10.012.
        if (offset >= 0 && a->m_finished) due.push_back({start + offset, a});
    }
    // Keeps the removed animations alive until their completions have run and release() can be
    // called.
    std::vector<AnimationPtr> dropped;
    auto gone = [&](const AnimationPtr& a) {
        if (a->active()) return false;
        a->m_registered = false;
        dropped.push_back(a);
        return true;
    };
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(), gone), m_active.end());
    // Catches animations made and killed by callbacks during this same advance. The comma
    // expression clears the flag, then yields true.
    m_pending.erase(
        std::remove_if(m_pending.begin(), m_pending.end(),
                       [](const AnimationPtr& a) { return a->killed() && (a->m_registered = false, true); }),
        m_pending.end());

    // Equal due times fall back to the order of scheduling.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& x, const Due& y) { return x.at != y.at ? x.at < y.at : x.a->m_seq < y.a->m_seq; });
    for (auto& d : due) d.a->complete();
    // Released last, since complete() may still need what release() gives up. One that a
    // completion scheduled again has its flag set and is skipped.
    for (auto& a : dropped)
        if (!a->m_registered) a->release();
}

}  // namespace rt
