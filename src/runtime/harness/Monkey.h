#pragma once

#include "runtime/core/Json.h"
#include "runtime/core/Random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt::harness {

class Harness;

// Something on the stage a player could press: a shown object that listens for touches, or a
// text field. `covered` when another object takes a touch at its centre.
struct MonkeyTarget {
    std::string name;
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
    bool covered = false;
};

// Seeded random input weighted like a player's: taps and short drags mostly inside the stage,
// some on shown buttons, Back and Escape, Enter, typing into a focused field, focus lost and
// gained, clock jumps of up to a day and two-finger pinches, with frames between them. Layers
// fill the hooks; the game says what must never be pressed (the run must stay alive) and
// names the screen each event runs on.
class Monkey {
public:
    using TargetSource = std::function<void(std::vector<MonkeyTarget>&)>;

    // Adds a source of targets (the display tree, the text fields); all are asked per event.
    void addTargetSource(TargetSource source) { m_sources.push_back(std::move(source)); }
    void setStageSize(float width, float height) { m_width = width, m_height = height; }
    // Whether a field has the keyboard focus (typing is only tried then).
    void setTextFocus(std::function<bool()> focused) { m_textFocus = std::move(focused); }
    // What must never be pressed: a target, and a key (by code), as things stand now.
    void setForbiddenTarget(std::function<bool(const MonkeyTarget&)> f) { m_forbiddenTarget = std::move(f); }
    void setForbiddenKey(std::function<bool(int)> f) { m_forbiddenKey = std::move(f); }
    // The name events are counted under (the current screen).
    void setScreenName(std::function<std::string()> f) { m_screenName = std::move(f); }

    // Runs `events` events; throws HarnessError when the game quits during the run.
    void run(Harness& harness, int events, std::uint64_t seed);

    // Registers `monkey EVENTS [SEED]` and the state section "monkey".
    void install(Harness& harness);
    // Totals over every run: events, per screen and per kind, and the last seed.
    Json report() const;

    // Every target the sources give now.
    std::vector<MonkeyTarget> targets() const;

private:
    enum class Kind { Tap, Button, Drag, Pinch, Back, Escape, Enter, Type, Focus, Clock, Idle };
    static const char* kindName(Kind k);

    Kind pick();
    // A point a tap may land on (not on a forbidden target); false when none was found.
    bool freePoint(float& x, float& y, float spread);
    bool allowed(float x, float y) const;
    void touch(Harness& h, int type, int id, float x, float y);
    void key(Harness& h, int code);
    void runEvent(Harness& h, Kind k);

    std::vector<TargetSource> m_sources;
    std::function<bool()> m_textFocus;
    std::function<bool(const MonkeyTarget&)> m_forbiddenTarget;
    std::function<bool(int)> m_forbiddenKey;
    std::function<std::string()> m_screenName;
    float m_width = 1024, m_height = 600;

    Random m_random;
    std::vector<MonkeyTarget> m_forbidden;  // for the event being run
    int m_events = 0;
    int m_runs = 0;
    std::uint64_t m_seed = 0;
    std::map<std::string, int> m_screens;
    std::map<std::string, int> m_kinds;
};

}  // namespace rt::harness
