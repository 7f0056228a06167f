/*
 * Runs scripted commands against the App: it injects input, steps frames, and dumps or checks the
 * state. A script file is parsed whole, standard input line by line; both feed runCommands, which
 * passes each command to execute, and that looks up the handler by name and then runs the
 * after-command checks. Handlers report failure by throwing, and runCommands turns the exception
 * into a message with the line number and status 1. The constructor registers the built-in
 * commands and placeholders, and other layers replace handlers and fill the dump hooks through the
 * same Harness.
 */
#include "runtime/harness/Harness.h"

#include "runtime/core/Numbers.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/harness/CommandHelp.h"
#include "runtime/harness/LiveCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace rt::harness {
namespace {

// The Harness built last, or null; not owned. The constructor sets it and the destructor clears
// it.
Harness* g_current = nullptr;

// A position or a distance.
float number(const Command& c, std::size_t i) {
    // Whole numbers up to the coordinate limit of 1e6 are exact in a float, so the narrowing costs
    // only fractions.
    return static_cast<float>(numberArg(c, i, -kMaxCoordinate, kMaxCoordinate));
}

void needArgs(const Command& c, std::size_t n) {
    if (c.args.size() < n) throw HarnessError(c.name + ": needs " + std::to_string(n) + " argument(s)");
}

InputEvent touch(InputEvent::Type t, float x, float y) {
    InputEvent e;
    e.type = t;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

// The index counts from zero but the message counts from one: "wait x" fails with: wait: argument
// 1 "x": and then the number reader's reason.
double numberArg(const Command& c, std::size_t i, double lo, double hi) {
    if (i >= c.args.size()) throw HarnessError(c.name + ": missing argument " + std::to_string(i + 1));
    std::string why;
    if (auto v = numbers::read(c.args[i], lo, hi, &why)) return *v;
    throw HarnessError(c.name + ": argument " + std::to_string(i + 1) + " \"" + c.args[i] + "\": " + why);
}

std::int64_t wholeArg(const Command& c, std::size_t i, std::int64_t lo, std::int64_t hi) {
    if (i >= c.args.size()) throw HarnessError(c.name + ": missing argument " + std::to_string(i + 1));
    std::string why;
    if (auto v = numbers::readWhole(c.args[i], lo, hi, &why)) return *v;
    throw HarnessError(c.name + ": argument " + std::to_string(i + 1) + " \"" + c.args[i] + "\": " + why);
}

// Built-ins go in first, so what is installed after them can replace a handler of the same name.
// The App is held by reference and must outlive the Harness.
Harness::Harness(App& app) : m_app(app), m_monkey(std::make_unique<Monkey>()) {
    g_current = this;
    registerBuiltins();
    // The native window as the player sees it (the stage is always 1024 by 600 inside it).
    setStateSection("window", [this] {
        Json j = Json::object();
        j.set("headless", m_app.options().headless);
        j.set("width", m_app.viewport().windowWidth);
        j.set("height", m_app.viewport().windowHeight);
        j.set("fullScreen", m_app.fullScreen());
        return j;
    });
    m_monkey->install(*this);
    installLiveCounts(*this);
    describeBuiltinCommands(*this);
}

Harness::~Harness() {
    // If a second Harness was built meanwhile, the pointer is that one's and stays.
    if (g_current == this) g_current = nullptr;
}

Harness* Harness::current() { return g_current; }

// Assigning replaces an earlier handler, which is how a layer takes over a placeholder. The help
// map is separate, so the description survives the change.
void Harness::registerCommand(const std::string& name, Handler handler) { m_commands[name] = std::move(handler); }

void Harness::describeCommand(const std::string& name, std::string usage, std::string meaning) {
    m_help[name] = {std::move(usage), std::move(meaning)};
}

std::string Harness::scriptHelp() const {
    // Markdown list items, so the README's reference is this output as it stands.
    std::string out;
    for (const auto& [name, h] : m_commands) {
        auto it = m_help.find(name);
        if (it == m_help.end())
            out += "- `" + name + "`: (not described)\n";
        else
            out += "- `" + it->second.first + "`: " + it->second.second + "\n";
    }
    return out;
}

std::vector<std::string> Harness::undescribedCommands() const {
    std::vector<std::string> out;
    for (const auto& [name, h] : m_commands)
        if (!m_help.count(name)) out.push_back(name);
    return out;
}

void Harness::setStateSection(const std::string& key, std::function<Json()> provider) {
    // A linear search in a vector, not a map, keeps the order of first addition; a replaced
    // provider keeps its place in the dump.
    for (auto& [k, p] : m_state) {
        if (k == key) {
            p = std::move(provider);
            return;
        }
    }
    m_state.emplace_back(key, std::move(provider));
}

Json Harness::treeDump() const {
    if (!m_treeDumper) throw HarnessError("dump-tree: not available (no display list yet)");
    return m_treeDumper();
}

Json Harness::stateDump() const {
    Json j = Json::object();
    for (const auto& [k, p] : m_state) j.set(k, p());
    return j;
}

void Harness::writeJson(const std::filesystem::path& file, const Json& j) {
    if (file == "-") {
        // The live driver reads one document a line; flushed so it never waits on a buffer.
        const std::string line = j.dump() + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return;
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    // A file that failed to open is caught here too, because the stream stays in its failed state
    // through the write.
    if (!out) throw HarnessError("cannot write " + file.string());
}

void Harness::writeScreenshot(const std::filesystem::path& file) {
    if (!m_screenshotter) throw HarnessError("screenshot: not available (no renderer)");
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!m_screenshotter(file)) throw HarnessError("screenshot: could not write " + file.string());
}

void Harness::runFrames(int n) {
    // The quit flag is read before each step, so a quit ends the run early and later calls step
    // nothing.
    for (int i = 0; i < n && !m_app.quitRequested(); ++i) m_app.step();
}

void Harness::runUntil(const std::function<bool()>& pred, double seconds, const std::string& what) {
    const double end = m_app.gameTime() + seconds;
    // The condition is tested before the first step, so one that already holds costs no frame, and
    // one reached on the last frame still counts even when the time is up. With seconds at 0 it
    // either holds now or throws.
    while (!pred()) {
        if (m_app.gameTime() >= end) throw HarnessError(what + ": not reached after " + std::to_string(seconds) + " s");
        if (m_app.quitRequested()) throw HarnessError(what + ": the game quit");
        m_app.step();
    }
}

// Tries a key name in any letter case, then a single letter or digit, then a decimal code; 0 means
// unknown. A single digit is a character, so "7" gives 55, while "13" gives 13.
int Harness::keyCode(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"escape", Key::Escape}, {"esc", Key::Escape},  {"space", Key::Space},  {"tab", Key::Tab},
        {"back", Key::Back},     {"enter", Key::Enter}, {"return", Key::Enter}, {"backspace", Key::Backspace},
        {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},        {"down", Key::Down},
    };
    if (auto it = named.find(toLower(name)); it != named.end()) return it->second;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    char* end = nullptr;
    long v = std::strtol(name.c_str(), &end, 10);
    // The whole text must be consumed, so "12x" is refused, and so are zero and negative numbers.
    if (end && !*end && v > 0) return static_cast<int>(v);
    return 0;
}

void Harness::execute(const Command& c) {
    auto it = m_commands.find(c.name);
    if (it == m_commands.end()) throw HarnessError("unknown command: " + c.name);
    it->second(*this, c);
    // Reached only when the handler returned normally; the first check with a non-empty answer
    // fails the command, though its effects stand.
    for (const auto& check : m_afterChecks)
        if (std::string why = check(); !why.empty()) throw HarnessError(c.name + ": " + why);
}

int Harness::runCommands(const std::vector<Command>& commands, const std::string& source) {
    for (const auto& c : commands) {
        try {
            execute(c);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), c.line, e.what());
            return 1;
        }
    }
    return 0;
}

int Harness::runStream(std::istream& in, const std::string& source) {
    std::string text;
    int lineNo = 0;
    // One line at a time, as it arrives: nothing steps while the driver decides.
    while (std::getline(in, text)) {
        ++lineNo;
        auto commands = parseScript(text);
        // Each parse sees a single line, so its own numbering is replaced by the position in the
        // stream.
        for (auto& c : commands) c.line = lineNo;
        if (runCommands(commands, source) != 0) return 1;
        if (m_app.quitRequested()) break;
    }
    return 0;
}

int Harness::runScript(const std::filesystem::path& file) {
    if (file == "-") return runStream(std::cin, "stdin");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script\n", file.string().c_str());
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return runCommands(parseScript(ss.str()), file.string());
}

void Harness::registerBuiltins() {
    registerCommand("frames",
                    [](Harness& h, const Command& c) { h.runFrames(static_cast<int>(wholeArg(c, 0, 0, kMaxFrames))); });
    registerCommand("wait", [](Harness& h, const Command& c) {
        double s = numberArg(c, 0, 0, kMaxSeconds);
        // Rounds up, so 0.11 s at 60 frames a second (6.6) steps 7 frames. Taking off 1e-9 first
        // keeps a product that lands a hair above 6 from becoming 7.
        h.runFrames(static_cast<int>(std::ceil(s * h.app().frameRate() - 1e-9)));
    });
    registerCommand("tap", [](Harness& h, const Command& c) {
        // Both numbers are read before anything is injected, so a bad argument leaves no touch
        // down. The frame between the two events lets the game see them in separate steps.
        float x = number(c, 0), y = number(c, 1);
        h.app().injectInput(touch(InputEvent::Type::TouchBegan, x, y));
        h.runFrames(1);
        h.app().injectInput(touch(InputEvent::Type::TouchEnded, x, y));
        h.runFrames(1);
    });
    auto phase = [](InputEvent::Type t) {
        return [t](Harness& h, const Command& c) {
            h.app().injectInput(touch(t, number(c, 0), number(c, 1)));
            h.runFrames(1);
        };
    };
    registerCommand("down", phase(InputEvent::Type::TouchBegan));
    registerCommand("move", phase(InputEvent::Type::TouchMoved));
    registerCommand("up", phase(InputEvent::Type::TouchEnded));
    registerCommand("hover", phase(InputEvent::Type::Hover));
    registerCommand("drag", [](Harness& h, const Command& c) {
        float x1 = number(c, 0), y1 = number(c, 1), x2 = number(c, 2), y2 = number(c, 3);
        int frames = c.args.size() > 4 ? static_cast<int>(wholeArg(c, 4, 1, kMaxFrames)) : 10;
        h.app().injectInput(touch(InputEvent::Type::TouchBegan, x1, y1));
        h.runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // Runs from 1/frames to exactly 1. From (0, 0) to (100, 50) in 10 frames, the first
            // move is to (10, 5) and the last to the end point; the touch down and up add a frame
            // each, 12 in all.
            float t = static_cast<float>(i) / static_cast<float>(frames);
            h.app().injectInput(touch(InputEvent::Type::TouchMoved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t));
            h.runFrames(1);
        }
        h.app().injectInput(touch(InputEvent::Type::TouchEnded, x2, y2));
        h.runFrames(1);
    });
    // Two fingers on a horizontal line about (CX, CY), from FROM to TO units either side.
    registerCommand("pinch", [](Harness& h, const Command& c) {
        float cx = number(c, 0), cy = number(c, 1), from = number(c, 2), to = number(c, 3);
        int frames = c.args.size() > 4 ? static_cast<int>(wholeArg(c, 4, 1, kMaxFrames)) : 10;
        auto finger = [&h, cy](InputEvent::Type t, int id, float x) {
            InputEvent e = touch(t, x, cy);
            e.touchId = id;
            h.app().injectInput(e);
        };
        finger(InputEvent::Type::TouchBegan, 1, cx - from);
        finger(InputEvent::Type::TouchBegan, 2, cx + from);
        h.runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // r is each finger's distance from the centre: FROM 50 and TO 100 in 10 frames gives
            // 55 on the first move and 100 on the last. Both fingers move before the frame is
            // stepped.
            const float r = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            finger(InputEvent::Type::TouchMoved, 1, cx - r);
            finger(InputEvent::Type::TouchMoved, 2, cx + r);
            h.runFrames(1);
        }
        finger(InputEvent::Type::TouchEnded, 1, cx - to);
        finger(InputEvent::Type::TouchEnded, 2, cx + to);
        h.runFrames(1);
    });
    registerCommand("key", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        int code = keyCode(c.args[0]);
        if (!code) throw HarnessError("key: unknown key " + c.args[0]);
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.keyCode = code;
        h.app().injectInput(e);
        e.type = InputEvent::Type::KeyUp;
        h.app().injectInput(e);
        h.runFrames(1);
    });
    registerCommand("type", [](Harness& h, const Command& c) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = c.rest;
        h.app().injectInput(e);
        h.runFrames(1);
    });
    registerCommand("focus", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        InputEvent e;
        // Losing focus sends FocusLost then Deactivate, and gaining it mirrors that with Activate
        // then FocusGained. The branch injects the first event, the shared call below the second,
        // and one frame follows both.
        if (c.args[0] == "lost") {
            e.type = InputEvent::Type::FocusLost;
            h.app().injectInput(e);
            e.type = InputEvent::Type::Deactivate;
        } else if (c.args[0] == "gained") {
            e.type = InputEvent::Type::Activate;
            h.app().injectInput(e);
            e.type = InputEvent::Type::FocusGained;
        } else {
            throw HarnessError("focus: lost or gained");
        }
        h.app().injectInput(e);
        h.runFrames(1);
    });
    registerCommand("clock", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        std::string a = c.args[0];
        // One leading plus is dropped before parsing; a minus is left for the reader, so the clock
        // can also go back.
        if (!a.empty() && a[0] == '+') a.erase(0, 1);
        std::string why;
        // Up to a century either way.
        const auto s = numbers::read(a, -3.2e9, 3.2e9, &why);
        if (!s) throw HarnessError("clock: +SECONDS: \"" + c.args[0] + "\": " + why);
        auto* v = h.app().virtualClock();
        if (!v) throw HarnessError("clock: only with the virtual clock (--headless)");
        v->shiftEpoch(*s * 1000.0);
    });
    registerCommand("screenshot", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        h.writeScreenshot(c.args[0]);
    });
    registerCommand("dump-tree", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        h.writeJson(c.args[0], h.treeDump());
    });
    registerCommand("dump-state", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        h.writeJson(c.args[0], h.stateDump());
    });
    registerCommand("dump-save", [](Harness& h, const Command& c) {
        needArgs(c, 1);
        if (!h.m_saveDumper) throw HarnessError("dump-save: not available (no saves yet)");
        h.writeJson(c.args[0], h.m_saveDumper());
    });
    registerCommand("expect-field", [](Harness& h, const Command& c) {
        needArgs(c, 2);
        Json state = h.stateDump();
        const Json* v = state.path(c.args[0]);
        if (!v) throw HarnessError("expect-field: no field " + c.args[0]);
        // Arguments after the path are joined with single spaces, so the value may be several
        // words. The comparison is of text: 1.0 does not match a field that reads 1.
        std::string expected = c.args[1];
        for (std::size_t i = 2; i < c.args.size(); ++i) expected += " " + c.args[i];
        if (v->scalarText() != expected)
            throw HarnessError("expect-field: " + c.args[0] + " is " + v->scalarText() + ", expected " + expected);
    });
    registerCommand("log", [](Harness&, const Command& c) { Log::info("script: " + c.rest); });

    // Commands whose layers fill them in later.
    for (const char* name : {"until-ready", "until-screen", "tap-text", "tap-name", "expect-screen", "expect-window",
                             "expect-text", "expect-no-text", "ad", "billing", "share"}) {
        // These throw until a layer registers a real handler under the same name. Because they are
        // registered, hasCommand is already true for them and scriptHelp lists them.
        std::string n = name;
        registerCommand(n, [n](Harness&, const Command&) { throw HarnessError(n + ": not available yet"); });
    }
}

}  // namespace rt::harness
