/*
 * Turns comma-separated text into a map from key to display text and answers lookups from it. The
 * file is read asynchronously; its callback hands the text to buildTable, which refills the one
 * shared State. Lookups made before a first table is built give the bracketed key.
 */
#include "game/LanguageClass.h"

#include "game/ButtonID.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"

#include <vector>

namespace game {
namespace {

struct State {
    std::map<std::string, std::string, std::less<>> table;
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

// The lines are views into text, so text must outlive them. A "\r\n" pair counts as one break:
// "a\r\nb" gives "a" and "b" with no empty line between.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

void LanguageClass::buildTable(std::string_view text) {
    auto& s = state();
    s.table.clear();
    auto lines = splitLines(text);
    // Starts at 1: the first line is taken as a heading and never becomes an entry.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // Only the first comma separates, so later commas stay in the value; a line without a
        // comma is dropped.
        auto comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        std::string key(line.substr(0, comma));
        std::string_view raw = line.substr(comma + 1);
        if (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
        if (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
        std::string value;
        value.reserve(raw.size());
        for (std::size_t k = 0; k < raw.size(); ++k) {
            // A backslash followed by n becomes a real line break; any other backslash is kept.
            if (raw[k] == '\\' && k + 1 < raw.size() && raw[k + 1] == 'n') {
                value += '\n';
                ++k;
            } else {
                value += raw[k];
            }
        }
        // When a key is repeated, its last line wins.
        s.table[std::move(key)] = std::move(value);
    }
    s.loaded = true;
    // The ids take their captions from the first table built; later tables leave them.
    ButtonID::fix();
}

void LanguageClass::initLocalization(const std::string& path) {
    // The path is captured by copy because the callback may run after the caller's string is gone.
    rt::files::readTextAsync(path, [path](rt::files::TextResult result) {
        if (!result.ok()) {
            rt::Log::warning("localisation table " + path + " could not be read: " + result.error);
            return;
        }
        buildTable(result.text);
    });
}

std::string LanguageClass::Loc(std::string_view key) {
    const auto& t = state().table;
    if (auto it = t.find(key); it != t.end()) return it->second;
    return "[" + std::string(key) + "]";
}

bool LanguageClass::loaded() { return state().loaded; }

const std::map<std::string, std::string, std::less<>>& LanguageClass::LocData() { return state().table; }

void LanguageClass::reset() { state() = State{}; }

}  // namespace game
