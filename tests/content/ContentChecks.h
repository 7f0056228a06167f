/*
 * Checks atlases, localisation tables, bitmap fonts and sounds, and returns what it read so that a
 * test can go on to compare the contents. The atlas, table and font checks share a pattern: a
 * fault that leaves nothing useful to examine adds a problem and returns nullopt, while a lesser
 * one adds a problem and the check goes on. A returned value therefore does not mean that the file
 * passed; the caller's Problems list tells that. XML goes through the runtime's own reader, and
 * pictures and sounds are decoded with SDL to learn their real size or length.
 */
#pragma once

// Reusable checks of content files. Each check records what it finds wrong as "file: rule"
// lines in a Problems list, so one run reports every broken file and the rule it breaks.

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/xml/XmlDocument.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace content {

namespace fs = std::filesystem;

// Keeps problems in the order they were found. One list can be passed through many checks, since
// each entry carries its file's path.
class Problems {
public:
    void add(const fs::path& file, const std::string& rule) { m_list.push_back(file.string() + ": " + rule); }
    bool empty() const { return m_list.empty(); }
    std::size_t size() const { return m_list.size(); }
    const std::vector<std::string>& list() const { return m_list; }
    std::string report() const {
        std::string out;
        for (const auto& l : m_list) out += "  " + l + "\n";
        return out;
    }

private:
    std::vector<std::string> m_list;
};

// Binary mode keeps line ends as they are in the file, which checkLocalisation() splits itself. A
// file that cannot be opened gives "", the same as an empty one, so the callers here test for a
// missing file first.
inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Judges the form only: an optional minus and then decimal digits. "-12" passes; "", "-", "+5" and
// "1.0" do not. Because "" fails, an absent attribute or field is caught by the same test.
inline bool isWholeNumber(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" gives "a", "" and "b", and ""
// gives one empty piece.
inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

inline bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // n is the number of bytes that must follow the lead byte, or -1 when the byte cannot
        // start a character. For 0xC3 the top three bits are 110, so n is 1.
        int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // i + n is the index of the character's last byte, so a sequence cut off by the end of the
        // text fails here before the loop below could read past it. The subtraction cannot wrap,
        // as the loop runs only when the text is not empty.
        if (n < 0 || i + static_cast<std::size_t>(n) > s.size() - 1) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n + 1;
    }
    return true;
}

// Parses an XML file with the game's reader (no DTD, no entities); nothing and a problem when
// it is missing or the reader refuses it.
inline std::optional<rt::XmlDocument> loadXml(const fs::path& file, Problems& p) {
    if (!fs::is_regular_file(file)) {
        p.add(file, "the file is missing");
        return std::nullopt;
    }
    std::string error;
    // The 0 sets no limit of the caller's own; load() then falls back to the file reader's limit.
    auto doc = rt::XmlDocument::load(file, 0, &error);
    if (!doc) p.add(file, "not XML the game reads: " + error);
    return doc;
}

// An attribute as written, "" when absent.
inline std::string attr(const rt::XmlElement& e, std::string_view name) { return std::string(e.attribute(name, "")); }

struct ImageSize {
    int width = 0, height = 0;
};
// Decodes the whole picture, so a damaged file fails just as a missing one does. The size is in
// pixels and is copied out before the surface is freed.
inline std::optional<ImageSize> imageSize(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return std::nullopt;
    ImageSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// A rectangle in the atlas picture's pixels. checkAtlas() fills it by position, so the order of
// the fields matters.
struct Region {
    int x, y, width, height;
};
struct Atlas {
    fs::path image;
    ImageSize size;
    std::map<std::string, Region> textures;
};

// An atlas descriptor: <TextureAtlas imagePath><SubTexture name x y width height [frame...]/>,
// its picture beside it, every region inside the picture, names unique.
inline std::optional<Atlas> checkAtlas(const fs::path& xml, Problems& p) {
    const auto doc = loadXml(xml, p);
    if (!doc) return std::nullopt;
    // The root and its children are views into doc, which must stay alive through this function;
    // the Atlas holds copies.
    const rt::XmlElement root = doc->root();
    if (root.name() != "TextureAtlas") {
        p.add(xml, "the root element is not <TextureAtlas>");
        return std::nullopt;
    }
    Atlas atlas;
    const std::string imagePath = attr(root, "imagePath");
    if (imagePath.empty()) {
        p.add(xml, "<TextureAtlas> has no imagePath");
        return std::nullopt;
    }
    atlas.image = xml.parent_path() / imagePath;
    if (fs::path(imagePath).stem() != xml.stem())
        p.add(xml,
              "imagePath " + imagePath + " does not share the descriptor's base name (the store pairs them by name)");
    const auto size = imageSize(atlas.image);
    if (!size) {
        p.add(xml, "its picture " + atlas.image.string() + " is missing or cannot be decoded");
        return std::nullopt;
    }
    atlas.size = *size;
    const char* required[] = {"name", "x", "y", "width", "height"};
    for (const rt::XmlElement& st : root.children("SubTexture")) {
        const std::string name = attr(st, "name");
        bool complete = true;
        // The name is in the list but exempt from the number test; it only has to be non-empty,
        // which is checked after the loop.
        for (const char* a : required)
            if (!isWholeNumber(attr(st, a)) && std::string(a) != "name") complete = false;
        if (name.empty() || !complete) {
            p.add(xml, "SubTexture \"" + name + "\" lacks a name or a whole-number x, y, width or height");
            // An incomplete entry is left out of the textures, while an empty or outlying region
            // is reported below and still stored.
            continue;
        }
        const Region r{st.attributeInt("x"), st.attributeInt("y"), st.attributeInt("width"), st.attributeInt("height")};
        if (r.width <= 0 || r.height <= 0) p.add(xml, "SubTexture \"" + name + "\" is empty");
        // The far edge may touch the picture's edge: in a picture 100 wide, x 60 with width 40
        // ends at 100 and passes, while x 61 ends at 101 and is reported.
        if (r.x < 0 || r.y < 0 || r.x + r.width > size->width || r.y + r.height > size->height)
            p.add(xml, "SubTexture \"" + name + "\" lies outside its " + std::to_string(size->width) + " by " +
                           std::to_string(size->height) + " picture");
        // The trim frame is optional and is looked at only when frameWidth is present. A missing
        // frameHeight then reads as 0, which is smaller than any region with a height.
        if (st.attribute("frameWidth") &&
            (st.attributeInt("frameWidth") < r.width || st.attributeInt("frameHeight") < r.height))
            p.add(xml, "SubTexture \"" + name + "\" has a trim frame smaller than its region");
        // emplace does not overwrite, so the first region of a repeated name is the one kept.
        if (!atlas.textures.emplace(name, r).second) p.add(xml, "SubTexture name \"" + name + "\" is used twice");
    }
    if (atlas.textures.empty()) p.add(xml, "the atlas holds no SubTexture");
    return atlas;
}

// The localisation table: first line the header, then key,text lines; a line without a comma
// is skipped by the game, so here it must be empty or a "#" note. Texts are kept as written
// (backslash-n not converted), with the quote rule applied.
inline std::optional<std::map<std::string, std::string>> checkLocalisation(const fs::path& csv, Problems& p) {
    if (!fs::is_regular_file(csv)) {
        p.add(csv, "the file is missing");
        return std::nullopt;
    }
    const std::string text = readFile(csv);
    if (!validUtf8(text)) p.add(csv, "the file is not valid UTF-8");
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // CR, LF and CR LF each end one line; the skip below keeps a CR LF pair from adding a
        // blank line. Blank lines are stored too, so that an index in lines plus one is the line
        // number in the file.
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // Takes in a last line that has no line end.
    if (!cur.empty()) lines.push_back(cur);
    if (lines.empty() || lines[0] != "Key,value") p.add(csv, "the first line is not the header \"Key,value\"");
    std::map<std::string, std::string> table;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = "line " + std::to_string(n + 1);
        // Only the first comma separates, so "greet,Hi, you" has the key "greet" and the text "Hi,
        // you". A "#" note that holds a comma is therefore read as a row.
        const auto comma = line.find(',');
        if (comma == std::string::npos) {
            if (!line.empty() && line[0] != '#') p.add(csv, where + " has no comma, so the game skips it");
            continue;
        }
        const std::string key = line.substr(0, comma);
        std::string value = line.substr(comma + 1);
        if (key.empty()) p.add(csv, where + " has an empty key");
        if (!key.empty() && (key.front() == ' ' || key.back() == ' '))
            p.add(csv, where + " key \"" + key + "\" starts or ends with a blank");
        // Takes at most one quote from each end, independently of the other; quotes inside stay.
        // The second test for empty is needed because a text of a single quote is empty after the
        // first step.
        if (!value.empty() && value.front() == '"') value.erase(0, 1);
        if (!value.empty() && value.back() == '"') value.pop_back();
        // The first text of a repeated key stays in the table.
        if (!table.emplace(key, value).second) p.add(csv, where + " repeats the key \"" + key + "\"");
    }
    return table;
}

struct Glyph {
    int x, y, width, height, xoffset, yoffset, xadvance;
};
// Numbers come straight from the descriptor, with -1 for one that was missing or malformed. The
// glyphs are keyed by character id.
struct BitmapFont {
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    fs::path page;
    std::map<std::uint32_t, Glyph> chars;
};

// A text .fnt descriptor: info, common, page and char lines; its page picture beside it;
// every glyph inside the page.
inline std::optional<BitmapFont> checkBitmapFont(const fs::path& fnt, Problems& p) {
    if (!fs::is_regular_file(fnt)) {
        p.add(fnt, "the file is missing");
        return std::nullopt;
    }
    std::istringstream in(readFile(fnt));
    BitmapFont f;
    std::string line;
    bool sawInfo = false, sawCommon = false;
    // -1 can never equal a number of glyphs, so a font without a chars line fails the count check
    // below.
    int declared = -1, pages = 0;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag, tok;
        ls >> tag;
        std::map<std::string, std::string> kv;
        while (ls >> tok) {
            const auto eq = tok.find('=');
            if (eq == std::string::npos) continue;
            std::string v = tok.substr(eq + 1);
            if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
            kv[tok.substr(0, eq)] = v;
        }
        // A missing or malformed field becomes -1. Looking up an absent key adds an empty string
        // to kv, which is harmless because kv is rebuilt for each line.
        auto num = [&](const char* k) { return isWholeNumber(kv[k]) ? std::stoi(kv[k]) : -1; };
        if (tag == "info") {
            sawInfo = true;
            f.size = num("size");
        } else if (tag == "common") {
            sawCommon = true;
            f.lineHeight = num("lineHeight");
            f.base = num("base");
            f.scaleW = num("scaleW");
            f.scaleH = num("scaleH");
            pages = num("pages");
        } else if (tag == "page") {
            f.page = fnt.parent_path() / kv["file"];
        } else if (tag == "chars") {
            declared = num("count");
        } else if (tag == "char") {
            const Glyph g{num("x"),       num("y"),       num("width"),   num("height"),
                          num("xoffset"), num("yoffset"), num("xadvance")};
            // The offsets are left out of this test because a glyph may rightly have negative
            // ones. Zero width or height is allowed too, as a blank character may draw nothing.
            if (num("id") < 0 || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.xadvance < 0) {
                p.add(fnt, "char line with a missing or negative field: " + line);
                continue;
            }
            f.chars[static_cast<std::uint32_t>(num("id"))] = g;
        }
    }
    if (!sawInfo || !sawCommon || f.page.empty()) {
        p.add(fnt, "an info, common or page line is missing");
        return std::nullopt;
    }
    if (f.size <= 0 || f.lineHeight <= 0 || f.base <= 0) p.add(fnt, "size, lineHeight or base is not positive");
    if (pages != 1) p.add(fnt, "the font must have exactly one page");
    // A repeated id overwrites its earlier glyph and a refused char line is not stored, so both
    // show up here: a count of 3 with two lines sharing an id leaves 2 glyphs.
    if (declared != static_cast<int>(f.chars.size())) p.add(fnt, "chars count does not match the char lines");
    const auto size = imageSize(f.page);
    if (!size) {
        p.add(fnt, "its page " + f.page.string() + " is missing or cannot be decoded");
        return std::nullopt;
    }
    if (size->width != f.scaleW || size->height != f.scaleH)
        p.add(fnt, "scaleW and scaleH do not match the page picture");
    // Measured against the decoded picture and not against scaleW and scaleH, so the result holds
    // even when those are wrong.
    for (const auto& [id, g] : f.chars)
        if (g.x + g.width > size->width || g.y + g.height > size->height)
            p.add(fnt, "glyph " + std::to_string(id) + " lies outside the page");
    return f;
}

// A sound file the game can decode; its length in seconds, or nothing.
inline std::optional<double> soundSeconds(const fs::path& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length)) return std::nullopt;
    // Only the byte count and the format are needed from here on, so the samples are released
    // before any return.
    SDL_FreeWAV(buffer);
    // A frame is one sample for each channel. For 16-bit stereo that is 16 / 8 * 2 = 4 bytes, so
    // 176400 bytes at 44100 Hz are 44100 frames, or 1 second.
    const int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return std::nullopt;
    // The cast comes first so that both divisions keep their fractions; sounds shorter than a
    // second would otherwise come out as 0.
    return static_cast<double>(length) / frameBytes / wav.freq;
}

}  // namespace content
