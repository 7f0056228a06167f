/*
 * Turns the command line into Options, reading the arguments from left to right. The first bad one
 * ends the parse with nullopt and a text in error. A repeated option overwrites its earlier value,
 * except --audio, whose pairs add up. Paths are stored as given, without a check that they exist.
 */
#include "runtime/app/Options.h"

#include <cstdlib>
#include <string_view>

namespace rt {
namespace {

// Accepts a number only when the whole text is one: \"12\" and \"-3\" pass, \"12x\" and \"\" do
// not. Range checks are the caller's part.
bool parseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    // strtoll needs a terminated string, which a string_view need not be.
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtoll(tmp.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

// Serves both --help and the unknown-option message, so a new option in parse() needs a line here
// too.
const char* Options::usage() {
    return "usage: castle [--headless] [--data DIR] [--home DIR] [--seed N] [--clock MS]\n"
           "              [--platform desktop|mobile] [--publisher NAME] [--services sim]\n"
           "              [--window WxH] [--fullscreen] [--audio record|device] [--script FILE] [--frames N]\n"
           "              [--screenshot FILE] [--dump-tree FILE] [--dump-state FILE] [--script-help]\n";
}

std::optional<Options> Options::parse(int argc, const char* const* argv, std::string& error) {
    Options o;
    // Starts at 1, since argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. It is taken whatever it looks like: after --data, even \"--headless\"
        // becomes the directory.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Help takes the failure path too: the caller gets nullopt with the usage text in
            // error.
            error = usage();
            return std::nullopt;
        } else if (a == "--data") {
            if (!value(v)) return std::nullopt;
            o.dataDir = std::string(v);
        } else if (a == "--home") {
            if (!value(v)) return std::nullopt;
            o.homeDir = std::string(v);
        } else if (a == "--seed") {
            if (!value(v) || !parseInt(v, n)) {
                // Replaces the text set by value(), so a missing value and a malformed one give
                // the same message.
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            // A negative seed is accepted and wraps around: -1 becomes the largest 64-bit value.
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(v) || !parseInt(v, n)) {
                error = "--clock needs epoch milliseconds";
                return std::nullopt;
            }
            o.clockMs = static_cast<double>(n);
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            // The comparison is exact, so \"Desktop\" is refused.
            if (v != "desktop" && v != "mobile") {
                error = "--platform is desktop or mobile";
                return std::nullopt;
            }
            o.platform = std::string(v);
        } else if (a == "--publisher") {
            if (!value(v)) return std::nullopt;
            o.publisher = std::string(v);
        } else if (a == "--services") {
            if (!value(v)) return std::nullopt;
            if (v != "sim" && v != "none") {
                error = "--services is sim or none";
                return std::nullopt;
            }
            o.services = std::string(v);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // \"1280x720\" splits at index 4 into 1280 and 720. \"1280x\" fails on its empty
            // height and \"1280X720\" for want of a small x. The bounds also make the casts to int
            // below lossless.
            if (x == std::string_view::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
            // Sets the choice to false rather than leaving it unset. With both options given, the
            // later one decides: --fullscreen after --window gives full screen and keeps the size.
            o.fullScreen = false;
        } else if (a == "--script-help") {
            o.scriptHelp = true;
        } else if (a == "--fullscreen") {
            o.fullScreen = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = std::string(v);
        } else if (a == "--frames") {
            // Zero is a valid count; only negative ones are refused.
            if (!value(v) || !parseInt(v, n) || n < 0) {
                error = "--frames needs a count";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = std::string(v);
        } else if (a == "--dump-tree") {
            if (!value(v)) return std::nullopt;
            o.dumpTree = std::string(v);
        } else if (a == "--dump-state") {
            if (!value(v)) return std::nullopt;
            o.dumpState = std::string(v);
        } else if (a == "--audio") {
            if (!value(v)) return std::nullopt;
            if (v != "record" && v != "device") {
                error = "--audio is record or device";
                return std::nullopt;
            }
            // Key and value go in as neighbours, \"--audio\" then \"record\", and readers rely on
            // that order.
            o.extra.emplace_back(a);
            o.extra.emplace_back(v);
        } else {
            // A mistyped option must not start a run that silently ignores it.
            error = std::string(a.starts_with("-") ? "unknown option: " : "unknown argument: ") + std::string(a) +
                    "\n" + usage();
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace rt
