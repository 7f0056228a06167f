/*
 * Plays a seeded stream of random input into the app and counts what it did. For each event, run
 * notes the screen, rebuilds the forbidden boxes, picks a kind by weight, plays it and lets some
 * frames pass. The choices come from m_random, so the order and number of draws are part of what a
 * seed means: adding, dropping or moving one shifts what follows. Totals outlive a run and are
 * read back through report.
 */
#include "runtime/harness/Monkey.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt::harness {
namespace {

// Taps land this far around a forbidden button's box, as a finger is not a point.
constexpr float kForbiddenMargin = 16.0f;
constexpr double kDaySeconds = 24.0 * 60.0 * 60.0;

// What a player types: mostly letters, some digits, blanks and characters of other scripts.
const char* const kTyped[] = {"a",
                              "b",
                              "e",
                              "k",
                              "m",
                              "o",
                              "r",
                              "s",
                              "t",
                              "z",
                              "A",
                              "Q",
                              "0",
                              "7",
                              " ",
                              "-",
                              "_",
                              "!",
                              "\xc3\xa9",
                              "\xc3\xbc",
                              "\xe4\xb8\xad",
                              "\xf0\x9f\x98\x80"};

// Holds the kind as an int because Monkey::Kind is private and cannot be named outside the class.
struct Weighted {
    int kind;
    int weight;
};

}  // namespace

const char* Monkey::kindName(Kind k) {
    switch (k) {
        case Kind::Tap: return "tap";
        case Kind::Button: return "button";
        case Kind::Drag: return "drag";
        case Kind::Pinch: return "pinch";
        case Kind::Back: return "back";
        case Kind::Escape: return "escape";
        case Kind::Enter: return "enter";
        case Kind::Type: return "type";
        case Kind::Focus: return "focus";
        case Kind::Clock: return "clock";
        case Kind::Idle: return "idle";
    }
    return "?";
}

std::vector<MonkeyTarget> Monkey::targets() const {
    std::vector<MonkeyTarget> out;
    for (const auto& source : m_sources) source(out);
    return out;
}

// Draws r below the sum of the weights, 97, and walks the table, taking weights off until r falls
// inside an entry. With r = 60, Tap leaves 30 and Button leaves 6, which is below 14, so the
// result is Drag. Changing a weight or the order of rows changes what a seed plays.
Monkey::Kind Monkey::pick() {
    static const Weighted table[] = {
        {static_cast<int>(Kind::Tap), 30},  {static_cast<int>(Kind::Button), 24}, {static_cast<int>(Kind::Drag), 14},
        {static_cast<int>(Kind::Pinch), 4}, {static_cast<int>(Kind::Back), 4},    {static_cast<int>(Kind::Escape), 4},
        {static_cast<int>(Kind::Enter), 2}, {static_cast<int>(Kind::Type), 6},    {static_cast<int>(Kind::Focus), 3},
        {static_cast<int>(Kind::Clock), 2}, {static_cast<int>(Kind::Idle), 4},
    };
    int total = 0;
    for (const auto& w : table) total += w.weight;
    int r = m_random.range(0, total - 1);
    for (const auto& w : table) {
        if (r < w.weight) return static_cast<Kind>(w.kind);
        r -= w.weight;
    }
    return Kind::Idle;
}

// Refuses a point inside a forbidden box widened by the margin, edges included: a box from 100
// with width 50 refuses x from 84 to 166. The boxes are those run gathered before the event.
bool Monkey::allowed(float x, float y) const {
    for (const auto& t : m_forbidden)
        if (x >= t.x - kForbiddenMargin && x <= t.x + t.width + kForbiddenMargin && y >= t.y - kForbiddenMargin &&
            y <= t.y + t.height + kForbiddenMargin)
            return false;
    return true;
}

// Tries up to 12 random points. In 6 of 100 tries the range grows by spread on each side, so with
// width 1024 and spread 40 x runs from -40 to 1064. On false, x and y hold the last refused point,
// so the caller must drop the event.
bool Monkey::freePoint(float& x, float& y, float spread) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Now and then a little off the stage, as a finger on the letterbox is.
        const bool off = m_random.range(0, 99) < 6;
        const float pad = off ? spread : 0.0f;
        x = static_cast<float>(m_random.nextDouble()) * (m_width + 2 * pad) - pad;
        y = static_cast<float>(m_random.nextDouble()) * (m_height + 2 * pad) - pad;
        if (allowed(x, y)) return true;
    }
    return false;
}

// Takes the type as an int because the class declaration does not know InputEvent. It runs no
// frame itself, which lets a pinch put down both fingers before the next frame.
void Monkey::touch(Harness& h, int type, int id, float x, float y) {
    InputEvent e;
    e.type = static_cast<InputEvent::Type>(type);
    e.touchId = id;
    e.x = x;
    e.y = y;
    h.app().injectInput(e);
}

void Monkey::key(Harness& h, int code) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.keyCode = code;
    h.app().injectInput(e);
    e.type = InputEvent::Type::KeyUp;
    h.app().injectInput(e);
    h.runFrames(1);
}

// Plays one event, frames included. A kind that cannot be played either does nothing or turns into
// a Tap; run has already counted it under the kind first picked. Each touch begun here is also
// ended here, so no finger stays down for the next event.
void Monkey::runEvent(Harness& h, Kind k) {
    using T = InputEvent::Type;
    const int began = static_cast<int>(T::TouchBegan), moved = static_cast<int>(T::TouchMoved),
              ended = static_cast<int>(T::TouchEnded);
    float x = 0, y = 0;
    switch (k) {
        case Kind::Tap:
            if (!freePoint(x, y, 40)) break;
            touch(h, began, 0, x, y);
            h.runFrames(m_random.range(1, 3));
            touch(h, ended, 0, x, y);
            h.runFrames(1);
            break;
        case Kind::Button: {
            std::vector<MonkeyTarget> open;
            for (const auto& t : targets())
                if (!t.covered && allowed(t.x + t.width / 2, t.y + t.height / 2)) open.push_back(t);
            if (open.empty()) return runEvent(h, Kind::Tap);
            const MonkeyTarget& t =
                open[static_cast<std::size_t>(m_random.range(0, static_cast<int>(open.size()) - 1))];
            x = t.x + t.width / 2;
            y = t.y + t.height / 2;
            touch(h, began, 0, x, y);
            h.runFrames(1);
            touch(h, ended, 0, x, y);
            h.runFrames(1);
            break;
        }
        case Kind::Drag: {
            if (!freePoint(x, y, 20)) break;
            const float x2 = x + static_cast<float>(m_random.range(-180, 180));
            const float y2 = y + static_cast<float>(m_random.range(-120, 120));
            // Checked before the first touch, so a refused drag leaves no finger down.
            if (!allowed(x2, y2)) break;
            const int steps = m_random.range(2, 12);
            touch(h, began, 0, x, y);
            h.runFrames(1);
            for (int i = 1; i <= steps; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(steps);
                touch(h, moved, 0, x + (x2 - x) * f, y + (y2 - y) * f);
                h.runFrames(1);
            }
            touch(h, ended, 0, x2, y2);
            h.runFrames(1);
            break;
        }
        case Kind::Pinch: {
            // Two fingers about a centre, spreading or closing.
            if (!freePoint(x, y, 0)) break;
            const float from = static_cast<float>(m_random.range(20, 160));
            const float to = static_cast<float>(m_random.range(20, 160));
            // Half a turn covers every direction, since the fingers sit opposite each other. from
            // and to are distances from the centre, so the gap between the fingers is twice that.
            const double angle = m_random.nextDouble() * 3.14159265358979;
            const float dx = static_cast<float>(std::cos(angle)), dy = static_cast<float>(std::sin(angle));
            if (!allowed(x + dx * from, y + dy * from) || !allowed(x - dx * from, y - dy * from) ||
                !allowed(x + dx * to, y + dy * to) || !allowed(x - dx * to, y - dy * to))
                break;
            const int steps = m_random.range(3, 10);
            // Ids 1 and 2, because 0 is the mouse.
            touch(h, began, 1, x + dx * from, y + dy * from);
            touch(h, began, 2, x - dx * from, y - dy * from);
            h.runFrames(1);
            for (int i = 1; i <= steps; ++i) {
                // Equal steps between the two radii: from 40 to 100 in 3 steps gives 60, 80 and
                // 100, so the last move is already at the lift point.
                const float r = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
                touch(h, moved, 1, x + dx * r, y + dy * r);
                touch(h, moved, 2, x - dx * r, y - dy * r);
                h.runFrames(1);
            }
            touch(h, ended, 1, x + dx * to, y + dy * to);
            touch(h, ended, 2, x - dx * to, y - dy * to);
            h.runFrames(1);
            break;
        }
        case Kind::Back:
        case Kind::Escape:
        case Kind::Enter: {
            const int code = k == Kind::Back ? Key::Back : k == Kind::Escape ? Key::Escape : Key::Enter;
            // Asked just before the press, as the answer can change from event to event.
            if (m_forbiddenKey && m_forbiddenKey(code)) break;
            key(h, code);
            break;
        }
        case Kind::Type: {
            if (!m_textFocus || !m_textFocus()) return runEvent(h, Kind::Tap);
            if (m_random.range(0, 4) == 0) {
                key(h, Key::Backspace);
                break;
            }
            std::string text;
            const int n = m_random.range(1, 12);
            // Whole entries are joined, never single bytes, so multi-byte characters stay valid
            // UTF-8.
            for (int i = 0; i < n; ++i) text += kTyped[m_random.range(0, static_cast<int>(std::size(kTyped)) - 1)];
            InputEvent e;
            e.type = InputEvent::Type::Text;
            e.text = text;
            h.app().injectInput(e);
            h.runFrames(1);
            break;
        }
        case Kind::Focus: {
            InputEvent e;
            // The return mirrors the leaving: focus goes first and comes back last, with 1 to 30
            // frames in the background.
            e.type = InputEvent::Type::FocusLost;
            h.app().injectInput(e);
            e.type = InputEvent::Type::Deactivate;
            h.app().injectInput(e);
            h.runFrames(m_random.range(1, 30));
            e.type = InputEvent::Type::Activate;
            h.app().injectInput(e);
            e.type = InputEvent::Type::FocusGained;
            h.app().injectInput(e);
            h.runFrames(1);
            break;
        }
        case Kind::Clock:
            // Mostly minutes, sometimes most of a day.
            if (auto* clock = h.app().virtualClock()) {
                // Raising to a random power spreads the jumps evenly over orders of magnitude: 0
                // gives 1 second, 0.5 about 294 seconds, 0.75 about 84 minutes, and close to 1
                // nearly a day.
                const double s = std::pow(kDaySeconds, m_random.nextDouble());
                clock->shiftEpoch(s * 1000.0);
            }
            break;
        case Kind::Idle: h.runFrames(m_random.range(20, 90)); break;
    }
}

// Reseeding first makes the draws depend on this run's seed, not on the runs before it.
void Monkey::run(Harness& h, int events, std::uint64_t seed) {
    m_random.reseed(seed);
    m_seed = seed;
    ++m_runs;
    std::map<std::string, int> screens;
    for (int i = 0; i < events; ++i) {
        // Checked before each event and once more after the loop, so a quit caused by the last
        // event is reported too. The message gives the seed and the number of finished events, for
        // a replay.
        if (h.app().quitRequested())
            throw HarnessError("monkey: the game quit after " + std::to_string(i) + " events (seed " +
                               std::to_string(seed) + ")");
        const std::string screen = m_screenName ? m_screenName() : std::string("stage");
        ++screens[screen];
        ++m_screens[screen];
        // Rebuilt for each event, since the buttons on show may have changed. Without a forbidding
        // hook the list stays empty and allowed accepts every point.
        m_forbidden.clear();
        if (m_forbiddenTarget)
            for (auto& t : targets())
                if (m_forbiddenTarget(t)) m_forbidden.push_back(std::move(t));
        const Kind k = pick();
        ++m_kinds[kindName(k)];
        runEvent(h, k);
        h.runFrames(m_random.range(0, 9) == 0 ? m_random.range(10, 40) : m_random.range(1, 6));
        ++m_events;
    }
    m_forbidden.clear();
    if (h.app().quitRequested())
        throw HarnessError("monkey: the game quit after " + std::to_string(events) + " events (seed " +
                           std::to_string(seed) + ")");
    std::string line = "monkey: " + std::to_string(events) + " events, seed " + std::to_string(seed) + ":";
    bool first = true;
    for (const auto& [name, n] : screens) {
        line += (first ? " " : ", ") + name + " " + std::to_string(n);
        first = false;
    }
    Log::info(line);
}

Json Monkey::report() const {
    Json j = Json::object();
    j.set("runs", m_runs);
    j.set("events", m_events);
    j.set("seed", static_cast<double>(m_seed));
    Json screens = Json::object();
    for (const auto& [name, n] : m_screens) screens.set(name, n);
    j.set("screens", std::move(screens));
    Json kinds = Json::object();
    for (const auto& [name, n] : m_kinds) kinds.set(name, n);
    j.set("kinds", std::move(kinds));
    return j;
}

// The command and the state section both capture this, so the Monkey must live as long as the
// harness may call them.
void Monkey::install(Harness& harness) {
    harness.registerCommand("monkey", [this](Harness& h, const Command& c) {
        if (c.args.empty() || c.args.size() > 2) throw HarnessError("monkey: EVENTS [SEED]");
        const std::int64_t events = wholeArg(c, 0, 0, kMaxEvents);
        std::uint64_t seed = h.app().options().seed;
        if (c.args.size() == 2) {
            char* end = nullptr;
            seed = std::strtoull(c.args[1].c_str(), &end, 10);
            // strtoull stops at the first character it cannot read but accepts a minus sign: 12x
            // leaves end on the x, while -5 would come back as a huge number. An empty argument
            // leaves end at its terminator, so it needs its own test.
            if (!end || *end || c.args[1].empty() || c.args[1][0] == '-')
                throw HarnessError("monkey: not a seed: " + c.args[1]);
        }
        run(h, static_cast<int>(events), seed);
    });
    harness.setStateSection("monkey", [this] { return report(); });
}

}  // namespace rt::harness
