/*
 * Lets a script fix the game's random draws in advance. The command parses its arguments into
 * draws and appends them to the queue in TGlobalClass. A check after each command picks up the
 * error text left there and hands it to the harness.
 */
#include "game/base/RandomScript.h"

#include "runtime/core/Numbers.h"
#include "runtime/core/Strings.h"
#include "runtime/harness/Harness.h"

#include <limits>

namespace game {

namespace {

using Draw = TGlobalClass::ScriptedDraw;

// Past any range the rules ask and far below what a script should lay.
constexpr std::int64_t kMaxRepeat = 10000;

// Reads one draw without a repeat count; out is left untouched when the token is malformed.
bool single(std::string_view token, Draw& out) {
    if (token == "min") {
        out = {Draw::Kind::Min, 0};
        return true;
    }
    if (token == "max") {
        out = {Draw::Kind::Max, 0};
        return true;
    }
    const auto v = rt::numbers::readWhole(token, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return false;
    out = {Draw::Kind::Value, static_cast<int>(*v)};
    return true;
}

}  // namespace

// One bad token discards the draws already read, so a script never lays half a list.
std::vector<Draw> RandomScript::parse(const std::vector<std::string>& tokens, std::string* error) {
    std::vector<Draw> out;
    auto fail = [&](const std::string& token) {
        if (error) *error = "not a number, min, max or N*A,B: " + token;
        return std::vector<Draw>{};
    };
    for (const std::string& token : tokens) {
        const auto star = token.find('*');
        if (star == std::string::npos) {
            Draw d;
            if (!single(token, d)) return fail(token);
            out.push_back(d);
            continue;
        }
        // The count must lie between 1 and kMaxRepeat; "0*5" is refused rather than laying
        // nothing.
        const auto times = rt::numbers::readWhole(std::string_view(token).substr(0, star), 1, kMaxRepeat);
        if (!times) return fail(token);
        std::vector<Draw> list;
        for (std::string_view part : rt::split(std::string_view(token).substr(star + 1), ',')) {
            Draw d;
            if (!single(part, d)) return fail(token);
            list.push_back(d);
        }
        if (list.empty()) return fail(token);
        // "2*1,max" lays 1, max, 1, max: the whole list repeats, not each entry.
        for (std::int64_t n = 0; n < *times; ++n) out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

void RandomScript::install(rt::harness::Harness& harness) {
    harness.registerCommand("random-script", [](rt::harness::Harness&, const rt::harness::Command& c) {
        if (c.args.empty()) throw rt::harness::HarnessError("random-script: needs at least one draw");
        std::string error;
        const auto draws = parse(c.args, &error);
        // Each accepted token gives at least one draw, so an empty result here means a parse
        // error.
        if (draws.empty()) throw rt::harness::HarnessError("random-script: " + error);
        TGlobalClass::scriptedDraws.insert(TGlobalClass::scriptedDraws.end(), draws.begin(), draws.end());
    });
    harness.addAfterCommandCheck([] {
        std::string why;
        // The swap empties the shared text, so one error is reported once and doesn't fail later
        // commands too.
        std::swap(why, TGlobalClass::scriptedDrawError);
        return why;
    });
}

}  // namespace game
