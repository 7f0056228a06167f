// The soak run: hidden-object levels one after another in the real executable, over every
// game and search mode the story, extras and quest plays reach, each played to its end by
// tapping the wanted items by name. Every few levels it prints the game's live counts; it
// fails when one of them grows: a line fitted through the samples after the warm-up rises
// beyond the samples' own scatter.
//
//   castle_soak --castle build/castle [--home DIR] [--levels 200] [--every 20] [--seed 1]
//               [--warmup 40] [--memory-slack 0.05]
#include "LiveCastle.h"
#include "Trend.h"

#include "runtime/core/Json.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A play as the game starts one: which menu, the game and search mode.
struct Play {
    const char* kind;  // story (a mode code), extras or quest (mode numbers)
    std::string mode;
    int search = 0;
};

// The story's mode codes (every rotation and bonus code), the extras menu's game modes under
// each search mode, and the quest launches.
std::vector<Play> plays() {
    std::vector<Play> out;
    for (const char* code :
         {"CP", "CS", "CW", "A", "Ni", "Mr", "Ne", "L", "MP", "Hi", "My", "MW", "F", "Cl", "B", "E", "H"})
        out.push_back({"story", code});
    const int searches[] = {30, 31, 33};
    for (int mode = 0; mode <= 11; ++mode) {
        if (mode == 3) continue;  // the survival run has no end of its own
        out.push_back({"extras", std::to_string(mode), searches[mode % 3]});
    }
    for (auto [mode, search] :
         std::vector<std::pair<int, int>>{{41, 4}, {2, 30}, {41, 9}, {46, 30}, {41, 10}, {1, 30}, {0, 5}, {41, 31}})
        out.push_back({"quest", std::to_string(mode), search});
    return out;
}

// The counts the soak watches, as `dump-live` reports them.
const char* const kCounts[] = {"residentKB", "displayObjects", "tweens", "delayedCalls", "timelines", "openFiles"};

struct Options {
    fs::path castle;
    fs::path home;
    int levels = 200;
    int every = 20;
    int seed = 1;
    // Resident memory may move by allocator noise: a rise of less than this share of its mean
    // over the run is not growth, whatever the line says.
    double memorySlack = 0.05;
    // Levels played before the samples count: caches and pools fill up first.
    int warmup = 40;
    bool verbose = false;  // each round of each level on standard error
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--castle")
            o.castle = next();
        else if (a == "--home")
            o.home = next();
        else if (a == "--levels")
            o.levels = std::atoi(next().c_str());
        else if (a == "--every")
            o.every = std::atoi(next().c_str());
        else if (a == "--seed")
            o.seed = std::atoi(next().c_str());
        else if (a == "--warmup")
            o.warmup = std::atoi(next().c_str());
        else if (a == "--memory-slack")
            o.memorySlack = std::atof(next().c_str());
        else if (a == "--verbose")
            o.verbose = true;
        else
            return false;
    }
    if (o.home.empty()) o.home = fs::temp_directory_path() / "castle-soak";
    return !o.castle.empty() && o.levels > 0 && o.every > 0;
}

double number(const rt::Json& j, const std::string& path) {
    const rt::Json* v = j.path(path);
    return v ? v->asNumber(-1) : -1;
}

std::string text(const rt::Json& j, const std::string& path) {
    const rt::Json* v = j.path(path);
    return v ? v->asString() : std::string();
}

class Soak {
public:
    explicit Soak(const Options& o)
        : m_o(o), m_game(o.castle, o.home, "--platform mobile --seed " + std::to_string(o.seed)) {}

    int run();

private:
    std::optional<rt::Json> state() { return m_game.ask("dump-state -"); }
    bool fail(const std::string& why);
    bool playLevel(int n, const Play& p);
    bool leaveResult(int n);
    bool sample(int level);

    Options m_o;
    soak::LiveCastle m_game;
    std::vector<std::pair<int, rt::Json>> m_samples;
    std::map<std::string, int> m_modes;
    std::map<std::string, int> m_left;
};

bool Soak::fail(const std::string& why) {
    std::fprintf(stderr, "soak: %s\n", why.c_str());
    std::ifstream err(m_game.errorLog());
    std::vector<std::string> lines;
    for (std::string l; std::getline(err, l);) lines.push_back(l);
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
        std::fprintf(stderr, "  castle: %s\n", lines[i].c_str());
    return false;
}

bool Soak::playLevel(int n, const Play& p) {
    const std::string scene = std::to_string(n % 3);  // scenes 0 to 2 rotate
    // Extras runs pick their scene from the run's position.
    const bool story = std::string(p.kind) == "story";
    m_game.send(std::string("ho-play ") + p.kind + " " + p.mode + (p.search ? " " + std::to_string(p.search) : "") +
                (story ? " " + scene : std::string()));
    // The tip behind the closed gates waits for a tap.
    m_game.send("frames 300");
    m_game.send("tap 512 300");
    m_game.send("until-screen HiddenObjectScreen 30");
    m_game.send("wait 1");
    // Tips and memorising windows wait for a tap or time out; wanted names are read once the play is on.
    double lastFound = -1;
    int still = 0;
    for (int round = 0; round < 400; ++round) {
        auto s = state();
        if (!s)
            return fail("level " + std::to_string(n) + " (" + p.kind + " " + p.mode + "): the game stopped answering");
        const rt::Json* windows = s->find("windows");
        const std::string top =
            windows && windows->isArray() && !windows->asArray().empty() ? windows->asArray().back().asString() : "";
        if (top.rfind("WLevel", 0) == 0 || top.rfind("WExtras", 0) == 0) {
            ++m_modes[std::string(p.kind) + " " + p.mode + (p.search ? "/" + std::to_string(p.search) : "")];
            return leaveResult(n);
        }
        if (m_o.verbose)
            std::fprintf(stderr, "level %d round %d: screen %s, windows %s, found %.0f\n", n, round,
                         text(*s, "screen.class").c_str(), windows ? windows->dump().c_str() : "-",
                         number(*s, "HiddenObjectScreen.itemsFound"));
        // A play the wanted names cannot end (the lens hides what it does not cover) is left
        // through the pause window, as a player gives up; it counts apart.
        const double found = number(*s, "HiddenObjectScreen.itemsFound");
        still = found == lastFound ? still + 1 : 0;
        lastFound = found;
        if (still >= 40 && top.empty()) {
            ++m_left[std::string(p.kind) + " " + p.mode];
            m_game.send("focus lost");
            m_game.send("focus gained");
            m_game.send("wait 1");
            return leaveResult(n);
        }
        const rt::Json* slots = s->path("HiddenObjectScreen.slots");
        bool tapped = false;
        if (top.empty()) {
            if (slots && slots->isArray()) {
                for (const rt::Json& slot : slots->asArray()) {
                    const rt::Json* wanted = slot.find("itemsWanted");
                    if (!wanted || !wanted->isArray() || wanted->asArray().empty()) continue;
                    m_game.send("tap-name " + wanted->asArray().front().asString());
                    tapped = true;
                }
            }
        } else {
            m_game.send("tap 512 300");
        }
        m_game.send(tapped ? "wait 1.5" : "wait 0.5");
    }
    return fail("level " + std::to_string(n) + " (" + p.kind + " " + p.mode + ") did not end");
}

// The captions of the shown buttons in a tree dump.
void shownButtons(const rt::Json& node, bool shown, std::vector<std::string>& out) {
    shown = shown && node.path("visible") && node.path("visible")->asBool() && number(node, "alpha") > 0;
    if (!shown) return;
    const rt::Json* children = node.find("children");
    if (text(node, "class") == "cButton") {
        std::vector<const rt::Json*> open = {&node};
        while (!open.empty()) {
            const rt::Json* n = open.back();
            open.pop_back();
            if (!text(*n, "text").empty()) {
                out.push_back(text(*n, "text"));
                break;
            }
            if (const rt::Json* c = n->find("children"); c && c->isArray())
                for (const rt::Json& child : c->asArray()) open.push_back(&child);
        }
    }
    if (children && children->isArray())
        for (const rt::Json& child : children->asArray()) shownButtons(child, shown, out);
}

// Takes the reward where there is one, then leaves by the map (or the throne room) as a player does.
bool Soak::leaveResult(int n) {
    std::string lastSeen;
    for (int round = 0; round < 30; ++round) {
        auto s = state();
        if (!s) return fail("level " + std::to_string(n) + ": the game stopped answering on its result");
        const rt::Json* windows = s->find("windows");
        const bool open = windows && windows->isArray() && !windows->asArray().empty();
        if (!open && text(*s, "screen.class") != "HiddenObjectScreen") return true;
        if (!open) {
            m_game.send("wait 1");
            continue;
        }
        auto tree = m_game.ask("dump-tree -");
        if (!tree) return fail("level " + std::to_string(n) + ": no display tree");
        std::vector<std::string> buttons;
        shownButtons(*tree, true, buttons);
        if (m_o.verbose) {
            std::fprintf(stderr, "level %d result %d: windows %s, buttons:", n, round, windows->dump().c_str());
            for (const std::string& b : buttons) std::fprintf(stderr, " [%s]", b.c_str());
            std::fprintf(stderr, "\n");
        }
        lastSeen = windows->dump() + ",";
        for (const std::string& b : buttons) lastSeen += " [" + b + "]";
        auto has = [&](const char* caption) {
            return std::find(buttons.begin(), buttons.end(), caption) != buttons.end();
        };
        // The story's result takes its reward first; its buttons answer once it has come in.
        const bool story = windows->asArray().back().asString() == "WLevelComplete";
        const bool ready =
            !story || (s->path("WLevelComplete.clickEnable") && s->path("WLevelComplete.clickEnable")->asBool());
        const bool accepted = s->path("WLevelComplete.accepted") && s->path("WLevelComplete.accepted")->asBool();
        if (!ready) {
        } else if (story && !accepted && has("Accept")) {
            m_game.send("tap-text Accept");
        } else if (has("Map")) {
            m_game.send("tap-text Map");
        } else if (has("Yes")) {  // the confirmation of leaving a play
            m_game.send("tap-text Yes");
        } else if (has("OK")) {  // news on the way out (an extras mode unlocked)
            m_game.send("tap-text OK");
        } else if (has("Throne Room")) {
            m_game.send("tap-text Throne Room");
        }
        m_game.send("wait 2");
    }
    return fail("level " + std::to_string(n) + ": its result window did not lead off the level (" + lastSeen + ")");
}

bool Soak::sample(int level) {
    // On the screen the result led to, once it is ready and its gates are open.
    for (int i = 0; i < 30; ++i) {
        auto s = state();
        if (!s) break;
        if (text(*s, "transition.phase") == "idle" && s->path("screen.ready") && s->path("screen.ready")->asBool())
            break;
        m_game.send("wait 1");
    }
    m_game.send("wait 3");
    auto counts = m_game.ask("dump-live -");
    if (!counts) return fail("no live counts after level " + std::to_string(level));
    const rt::Json* live = &*counts;
    m_samples.emplace_back(level, *live);
    std::printf("level %4d:", level);
    for (const char* c : kCounts) std::printf("  %s %.0f", c, number(*live, c));
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

int Soak::run() {
    if (!m_game.started()) return fail("could not start " + m_o.castle.string()), 2;
    m_game.send("until-ready 60");
    m_game.send("profile-create Soak");
    m_game.send("wait 2");
    const std::vector<Play> all = plays();
    for (int level = 1; level <= m_o.levels; ++level) {
        if (!playLevel(level, all[static_cast<std::size_t>(level - 1) % all.size()])) return 1;
        if (level % m_o.every == 0 && !sample(level)) return 1;
    }
    std::printf("modes played:");
    for (const auto& [mode, count] : m_modes) std::printf(" %s x%d,", mode.c_str(), count);
    std::printf("\n");
    if (!m_left.empty()) {
        std::printf("left unfinished:");
        for (const auto& [mode, count] : m_left) std::printf(" %s x%d,", mode.c_str(), count);
        std::printf("\n");
    }
    std::vector<double> levels;
    std::vector<const rt::Json*> kept;
    for (const auto& [level, live] : m_samples)
        if (level > m_o.warmup) levels.push_back(level), kept.push_back(&live);
    if (kept.size() < 3) {
        std::printf("soak: fewer than 3 samples after the warm-up of %d levels: nothing to judge\n", m_o.warmup);
        m_game.finish();
        return 0;
    }
    const double span = levels.back() - levels.front();
    bool grew = false;
    for (const char* c : kCounts) {
        std::vector<double> values;
        double mean = 0;
        for (const rt::Json* live : kept) values.push_back(number(*live, c)), mean += values.back();
        mean /= static_cast<double>(values.size());
        // Counts are whole: a rise of under one over the run is no growth; memory has its slack.
        const double least = std::string(c) == "residentKB" ? mean * m_o.memorySlack : 0.5;
        const Trend t = Trend::fit(levels, values);
        if (t.grows(span, least)) {
            std::printf("GREW %s: %+.2f a level (+- %.2f) from level %.0f to level %.0f\n", c, t.slope, t.slopeError,
                        levels.front(), levels.back());
            grew = true;
        }
    }
    m_game.finish();
    std::printf(grew ? "soak FAILED\n" : "soak passed: flat from level %.0f to level %.0f\n", levels.front(),
                levels.back());
    return grew ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: castle_soak --castle PATH [--home DIR] [--levels N] [--every N] [--seed N]\n");
        return 2;
    }
    std::error_code ec;
    fs::remove_all(o.home, ec);
    Soak soak(o);
    return soak.run();
}
