// The state and tree dumps printed and read by the JSON library against the hand-written printer and
// reader the game used before, in the same run, on a full dump of the booted game at its title screen.
#include "BootedGame.h"

#include "game/base/Game.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/core/Json.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using rt::Json;

// The hand-written printer and reader that nlohmann/json replaced, kept here as the reference.
namespace own {

// Appends to out rather than returning a string, so a whole dump grows in one buffer. Only the
// quote, the backslash and bytes below 0x20 are rewritten; bytes from 0x80 up pass through as they
// are, which keeps UTF-8 text whole.
void escapeTo(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned on purpose: as a signed char, a byte of 0x80 or more would be negative, pass the c
    // < 0x20 test below and be escaped as a control character.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Whole numbers under 1e15 print as plain digits, so 42.0 gives 42. Anything else gets the fewest
// significant digits that read back as the same double: 0.1 already matches at precision 1, and 17
// digits are enough for every finite double.
std::string numberText(double d) {
    // JSON has no spelling for NaN or the infinities, so they become null and do not read back as
    // numbers.
    if (!std::isfinite(d)) return "null";
    char buf[32];
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    for (int prec = 1; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d) return buf;
    }
    return buf;
}

// Walks the tree depth first, appending to the one string. A negative indent prints compactly;
// otherwise each element starts a line indented by indent times its depth, so [1] at indent 2 puts
// the 1 on its own line after two spaces.
void dumpTo(const Json& j, std::string& out, int indent, int depth) {
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * d), ' ');
    };
    if (j.isNull()) {
        out += "null";
    } else if (j.isBool()) {
        out += j.asBool() ? "true" : "false";
    } else if (j.isNumber()) {
        out += numberText(j.asNumber());
    } else if (j.isString()) {
        escapeTo(out, j.asString());
    } else if (j.isArray()) {
        const auto& a = j.asArray();
        out += '[';
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (k) out += ',';
            newline(depth + 1);
            dumpTo(a[k], out, indent, depth + 1);
        }
        // An empty array skips the line break and prints as [] at every indent; objects do the
        // same below.
        if (!a.empty()) newline(depth);
        out += ']';
    } else {
        const auto& o = j.asObject();
        out += '{';
        for (std::size_t k = 0; k < o.size(); ++k) {
            if (k) out += ',';
            newline(depth + 1);
            escapeTo(out, o[k].first);
            out += indent < 0 ? ":" : ": ";
            dumpTo(o[k].second, out, indent, depth + 1);
        }
        if (!o.empty()) newline(depth);
        out += '}';
    }
}

// A recursive reader with one cursor, i, over text it does not own, so the text must outlive it. A
// false return leaves i and depth where reading stopped, so each read starts with a fresh Parser.
struct Parser {
    std::string_view s;
    std::size_t i = 0;
    int depth = 0;

    void ws() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    }
    // Expects the cursor on the opening quote and leaves it just past the closing one. The text is
    // appended to out, which may hold a part of it when the result is false.
    bool str(std::string& out) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return false;
            char e = s[i++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'u': {
                    if (i + 4 > s.size()) return false;
                    // strtoul needs a terminated string, which a view into the middle of the text
                    // is not, so the four digits are copied first.
                    unsigned cp = static_cast<unsigned>(std::strtoul(std::string(s.substr(i, 4)).c_str(), nullptr, 16));
                    i += 4;
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: out += e;
            }
        }
        if (i >= s.size()) return false;
        ++i;
        return true;
    }
    // Reads one value from the cursor and stops right after it, without looking at what follows.
    // Containers call it again for each element.
    bool value(Json& out) {
        // Bounds the recursion: 200 nested arrays are read, the 201st is refused. The count goes
        // back down only on success, since a failure ends the whole read.
        if (++depth > 200) return false;
        ws();
        if (i >= s.size()) return false;
        const char c = s[i];
        if (c == '{' || c == '[') {
            const bool obj = c == '{';
            ++i;
            out = obj ? Json::object() : Json::array();
            ws();
            // An empty container has to be caught here, because the loop below demands an element
            // first and would refuse [].
            if (i < s.size() && s[i] == (obj ? '}' : ']')) {
                ++i;
            } else {
                while (true) {
                    ws();
                    std::string key;
                    if (obj) {
                        if (!str(key)) return false;
                        ws();
                        if (i >= s.size() || s[i] != ':') return false;
                        ++i;
                    }
                    Json v;
                    if (!value(v)) return false;
                    if (obj)
                        out.asObject().emplace_back(std::move(key), std::move(v));
                    else
                        out.asArray().push_back(std::move(v));
                    ws();
                    // A comma commits the loop to another element, so [1,] fails when value()
                    // meets the bracket.
                    if (i < s.size() && s[i] == ',') {
                        ++i;
                        continue;
                    }
                    if (i < s.size() && s[i] == (obj ? '}' : ']')) {
                        ++i;
                        break;
                    }
                    return false;
                }
            }
        } else if (c == '"') {
            std::string text;
            if (!str(text)) return false;
            out = Json(std::move(text));
        } else if (s.substr(i, 4) == "true") {
            i += 4;
            out = Json(true);
        } else if (s.substr(i, 5) == "false") {
            i += 5;
            out = Json(false);
        } else if (s.substr(i, 4) == "null") {
            i += 4;
            out = Json();
        } else {
            // strtod also needs a terminated string. Copying at most 64 characters keeps the cost
            // of each number independent of how much text is left.
            std::string tmp(s.substr(i, 64));
            char* end = nullptr;
            const double d = std::strtod(tmp.c_str(), &end);
            const auto n = static_cast<std::size_t>(end - tmp.c_str());
            // Nothing consumed means the character starts no known value; this is where stray
            // characters are refused.
            if (n == 0) return false;
            i += n;
            out = Json(d);
        }
        --depth;
        return true;
    }
};

}  // namespace own

// The state and tree of a story play in the booted game, as the live driver prints them.
const Json& fullDump() {
    // Built on the first call and kept until the program ends, so the story is played once and
    // both benchmarks work on the same document.
    static const Json doc = [] {
        Json j = Json::object();
        bench::BootedGame* game = bench::booted();
        // Without a booted game the document stays an empty object.
        if (!game) return j;
        game->script(
            "until-ready 60\nho-start CP 0\nframes 300\ntap 512 300\nuntil-screen HiddenObjectScreen 20\nwait 2\n");
        j.set("state", game->harness->stateDump());
        j.set("tree", game->harness->treeDump());
        // Back to the title screen, where the other screen benchmarks start.
        if (auto* g = game::Global::find(); g && g->_game)
            g->_game->fadeToScreen(&game::Screens::getInstance().get<game::MainMenuScreen>());
        game->script("until-screen MainMenuScreen 30\nuntil-ready 60\n");
        return j;
    }();
    return doc;
}

// Wall time of one call on the steady clock. It lets a single benchmark iteration time the library
// and the hand-written code apart, one after the other.
template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ratio: the library's time over the hand-written one's (kept only above 1.5).
void BM_FullDumpPrintLibraryVsOwn(benchmark::State& state) {
    // Fetched before the loop, so that playing the story is not part of the measured iterations.
    const Json& doc = fullDump();
    double lib = 0, mine = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        lib += seconds([&] { bytes = doc.dump().size(); });
        mine += seconds([&] {
            std::string out;
            // The -1 asks for compact output.
            own::dumpTo(doc, out, -1, 0);
            benchmark::DoNotOptimize(out);
        });
    }
    const double n = static_cast<double>(state.iterations());
    // The mean per iteration, in milliseconds.
    state.counters["library_ms"] = lib / n * 1000;
    state.counters["own_ms"] = mine / n * 1000;
    state.counters["ratio"] = mine > 0 ? lib / mine : 0;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullDumpPrintLibraryVsOwn)->Unit(benchmark::kMillisecond);

void BM_FullDumpReadLibraryVsOwn(benchmark::State& state) {
    // Printed once before the loop; both readers then parse this same text.
    const std::string text = fullDump().dump();
    double lib = 0, mine = 0;
    for (auto _ : state) {
        lib += seconds([&] { benchmark::DoNotOptimize(Json::parse(text)); });
        mine += seconds([&] {
            // A new cursor and a new document each time, so building the tree is part of the cost
            // on this side.
            own::Parser p{text};
            Json out;
            benchmark::DoNotOptimize(p.value(out));
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["library_ms"] = lib / n * 1000;
    state.counters["own_ms"] = mine / n * 1000;
    state.counters["ratio"] = mine > 0 ? lib / mine : 0;
}
BENCHMARK(BM_FullDumpReadLibraryVsOwn)->Unit(benchmark::kMillisecond);

}  // namespace
