/*
 * Turns script text into commands line by line: parseScript cuts and trims a line, takes the name
 * up to the first blank, and has words split what follows. Skipped lines still count, so
 * Command::line matches the text.
 */
#include "runtime/harness/Script.h"

namespace rt::harness {
namespace {

// Also strips '\r', so lines ending in CRLF parse like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A quote counts only at the start of a word. An empty pair gives an empty word, and an unclosed
// quote runs to the end of the line.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string w;
        if (s[i] == '"') {
            ++i;
            while (i < s.size() && s[i] != '"') w += s[i++];
            if (i < s.size()) ++i;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
        }
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace

std::vector<Command> parseScript(std::string_view text) {
    std::vector<Command> out;
    int lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        Command c;
        c.line = lineNo;
        auto sp = line.find_first_of(" \t");
        c.name = std::string(line.substr(0, sp));
        if (sp != std::string_view::npos) {
            std::string_view rest = trim(line.substr(sp));
            // Quotes come off only when one pair encloses the whole text: "a b" becomes a b, while
            // "a" "b" stays as written.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' && rest.find('"', 1) == rest.size() - 1)
                c.rest = std::string(rest.substr(1, rest.size() - 2));
            else
                c.rest = std::string(rest);
            c.args = words(rest);
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace rt::harness
