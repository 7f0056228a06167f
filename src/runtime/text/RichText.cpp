/*
 * Turns a string in a small HTML subset into styled runs, joins runs back into plain text, and
 * escapes plain text for use inside such markup. The parser makes one pass with a current style
 * and a stack of open tags: an opening tag saves the style it changes, and the matching closing
 * tag puts that style back. The helpers for tags, colours, sizes and entities return nullopt on
 * input they do not accept, and the parser then shows the offending '<' or '&' as text. Malformed
 * markup therefore costs no text and raises no error.
 */
#include "runtime/text/RichText.h"

#include "runtime/core/Strings.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace rt {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The lead byte tells the sequence length and each further byte carries six bits. For example
// U+20AC takes the three-byte branch and gives E2 82 AC. The range is not tested here: readEntity
// has already turned away surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One tag between '<' and '>': its name, whether it closes, and its attributes. nullopt when
// it is not well formed.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    // In written order with duplicates kept. Names are lower-cased; values stay raw, so an entity
    // inside a value is not decoded.
    std::vector<std::pair<std::string, std::string>> attrs;
};

std::optional<Tag> readTag(std::string_view body) {
    Tag t;
    std::size_t i = 0;
    if (i < body.size() && body[i] == '/') t.closing = true, ++i;
    const std::size_t nameStart = i;
    while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
    // Only letters make up a name, so "", "/" and "3" end here, and "h1" fails further down
    // because '1' follows the name without a blank.
    if (i == nameStart) return std::nullopt;
    t.name = toLower(body.substr(nameStart, i - nameStart));
    while (true) {
        const std::size_t before = i;
        while (i < body.size() && isSpace(body[i])) ++i;
        if (i >= body.size()) break;
        // Tested before the blank rule below, so both "br/" and "br /" are self-closing. A slash
        // anywhere but at the very end falls through and fails as an attribute name.
        if (body[i] == '/' && i + 1 == body.size()) {
            t.selfClosing = true;
            break;
        }
        if (i == before) return std::nullopt;  // attributes are set apart by blanks
        const std::size_t an = i;
        while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
        if (i == an) return std::nullopt;
        std::string attr = toLower(body.substr(an, i - an));
        while (i < body.size() && isSpace(body[i])) ++i;
        if (i >= body.size() || body[i] != '=') return std::nullopt;
        ++i;
        while (i < body.size() && isSpace(body[i])) ++i;
        if (i >= body.size() || (body[i] != '"' && body[i] != '\'')) return std::nullopt;
        const char q = body[i++];
        const std::size_t vs = i;
        while (i < body.size() && body[i] != q) ++i;
        // The closing quote is missing. This is also how a value containing '>' fails, since parse
        // cuts the body at the first '>'.
        if (i >= body.size()) return std::nullopt;
        t.attrs.emplace_back(std::move(attr), std::string(body.substr(vs, i - vs)));
        ++i;
    }
    if (t.closing && (t.selfClosing || !t.attrs.empty())) return std::nullopt;
    return t;
}

std::optional<std::uint32_t> parseColor(const std::string& v) {
    // Exactly '#' and six hex digits, so "#FF8000" gives 0xFF8000 and the short form "#F80" is
    // refused. Checking the digits first matters because strtoul would accept blanks or a sign.
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    for (std::size_t k = 1; k < 7; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(v[k]))) return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(v.c_str() + 1, nullptr, 16));
}

std::optional<float> parseSize(const std::string& v, float current) {
    // At most eight characters keep the number at 99999999 or less, which fits the int that atoi
    // returns.
    if (v.empty() || v.size() > 8) return std::nullopt;
    std::size_t k = (v[0] == '+' || v[0] == '-') ? 1 : 0;
    if (k == v.size()) return std::nullopt;
    for (std::size_t j = k; j < v.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(v[j]))) return std::nullopt;
    const float n = static_cast<float>(std::atoi(v.c_str() + k));
    // A sign makes the value relative to the current size: with 12, "+3" gives 15 and "3" gives 3.
    // The range test below applies to the result, so "-20" at 12 gives -8 and is refused.
    const float size = v[0] == '+' ? current + n : v[0] == '-' ? current - n : n;
    if (size < 1 || size > 500) return std::nullopt;
    return size;
}

// The entity at the start of s ("&amp;" ...): its text and length, or nullopt.
std::optional<std::pair<std::string, std::size_t>> readEntity(std::string_view s) {
    const std::size_t semi = s.find(';');
    // The caller passes s starting at '&', so the name begins at index 1. The limit stops a
    // far-off ';' from being paired with a stray '&', and leaves at most eight digits, too few to
    // overflow strtoul.
    if (semi == std::string_view::npos || semi > 10) return std::nullopt;
    const std::string name = std::string(s.substr(1, semi - 1));
    static const std::pair<const char*, const char*> named[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    for (const auto& [n, text] : named)
        if (name == n) return std::make_pair(std::string(text), semi + 1);
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        for (char c : digits)
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
                return std::nullopt;
        const unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        // Controls and surrogates would be text no font shows; keep them literal.
        if (cp < 0x20 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        std::string out;
        appendUtf8(out, static_cast<char32_t>(cp));
        // The length counts both '&' and ';', so the caller can add it straight to its position:
        // for "&#65;" the semicolon is at 4 and the length is 5.
        return std::make_pair(out, semi + 1);
    }
    return std::nullopt;
}

}  // namespace

// Tags must nest properly: in "<b><font size='9'>x</b>" the innermost open tag is font, so "</b>"
// comes out as text. Tags left open at the end need no closing, as the stack is simply dropped.
std::vector<RichText::Run> RichText::parse(std::string_view html, const Style& base) {
    std::vector<Run> runs;
    // What each open tag restores when it closes.
    struct Open {
        std::string name;
        Style outer;
    };
    std::vector<Open> open;
    Style style = base;
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        // A break stays a run of its own, because RichTextLayout::compute recognises it by
        // comparing the whole text with "\n". Merging it with its neighbours would lose the line
        // break.
        if (!runs.empty() && runs.back().style == style && runs.back().text != "\n" && text != "\n")
            runs.back().text.append(text);
        else
            runs.push_back({std::string(text), style});
    };
    auto lineBreak = [&] { runs.push_back({"\n", style}); };

    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Dropped, so "\r\n" makes one break and not two.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '&') {
            if (auto e = readEntity(html.substr(i))) {
                // The decoded text goes straight to the output and is not scanned again, so
                // "&lt;b&gt;" shows as "<b>" and does not switch to bold.
                emit(e->first);
                i += e->second;
                continue;
            }
            emit("&");
            ++i;
            continue;
        }
        if (c != '<') {
            const std::size_t end = html.find_first_of("<&\n\r", i);
            emit(html.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? html.size() : end;
            continue;
        }
        // A tag is taken only when it is one of ours and fully valid; else '<' is text.
        const std::size_t close = html.find('>', i);
        const std::size_t nextOpen = html.find('<', i + 1);
        bool taken = false;
        // A second '<' before the '>' means the first one is text: in "a < b <b>c</b>" only the
        // later "<b>" is read as a tag.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
            if (auto tag = readTag(html.substr(i + 1, close - i - 1))) {
                if (tag->name == "br" && !tag->closing && tag->attrs.empty()) {
                    lineBreak();
                    taken = true;
                } else if (tag->name == "b" && !tag->selfClosing && tag->attrs.empty()) {
                    if (!tag->closing) {
                        open.push_back({"b", style});
                        style.bold = true;
                        taken = true;
                    } else if (!open.empty() && open.back().name == "b") {
                        style = open.back().outer;
                        open.pop_back();
                        taken = true;
                    }
                } else if (tag->name == "font" && !tag->selfClosing) {
                    if (tag->closing) {
                        if (!open.empty() && open.back().name == "font") {
                            style = open.back().outer;
                            open.pop_back();
                            taken = true;
                        }
                    } else {
                        // Changes are collected in a copy, so one bad attribute rejects the whole
                        // tag and leaves the current style untouched.
                        Style next = style;
                        bool ok = true;
                        for (const auto& [name, value] : tag->attrs) {
                            if (name == "face" && !value.empty()) {
                                next.face = value;
                            } else if (name == "size") {
                                // Relative to the style outside the tag, not to next, so a
                                // repeated size attribute does not add up: the last one wins.
                                auto s = parseSize(value, style.size);
                                ok = ok && s;
                                if (s) next.size = *s;
                            } else if (name == "color") {
                                auto col = parseColor(value);
                                ok = ok && col;
                                if (col) next.color = *col;
                            } else {
                                ok = false;
                            }
                        }
                        if (ok) {
                            // Pushed even when the tag has no attributes, since its closing tag
                            // needs an entry to pop.
                            open.push_back({"font", style});
                            style = next;
                            taken = true;
                        }
                    }
                }
            }
        }
        if (taken) {
            i = close + 1;
        } else {
            // Only the '<' is consumed. What follows is scanned as ordinary input, so entities and
            // line breaks inside a rejected tag still take effect.
            emit("<");
            ++i;
        }
    }
    return runs;
}

std::string RichText::plainText(const std::vector<Run>& runs) {
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

// One pass over the input, so the '&' of an added entity is not escaped again. It suits text
// between tags: readTag keeps attribute values raw, and a face name escaped this way would keep
// its entities.
std::string RichText::escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace rt
