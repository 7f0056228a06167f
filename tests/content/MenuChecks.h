/*
 * Compares the layout, achievement and trade files with the tables and constants of the manifest.
 * Each check loads its file through loadXml, returns at once if that gives no document, and
 * otherwise goes on past a mismatch, adding every one to the caller's Problems. Whether the
 * content passes is therefore decided by the caller, who must look at Problems afterwards.
 * Knowledge from other files, such as atlases, item ids and portraits, comes in through callbacks,
 * so a check here opens only the file it is given. All functions are inline because several test
 * sources may include the header.
 */
#pragma once

// Checks of the menus' and level map's content files, each recording "file: rule" problems
// (see ContentChecks.h).

#include "content/ContentChecks.h"
#include "content/MenuContentManifest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <span>

namespace content {

// The whole text must be a number: "12px" is refused because strtod stops at the "p". In that case
// out has already been overwritten, so it counts only when the result is true.
inline bool asNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Prints without trailing zeros and with at most six significant digits, so 138.5 reads "138.5"
// and 65 reads "65" in the messages.
inline std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A layout file holds exactly the expected items (by key), each of its kind, texture,
// position and attributes; `resolves` says whether a texture as written ("WIN:" prefix
// included) is in the atlas it names.
inline void checkLayout(const fs::path& file, std::span<const LayoutItem> want,
                        const std::function<bool(const std::string&)>& resolves, Problems& p) {
    const auto doc = loadXml(file, p);
    if (!doc) return;
    std::map<std::string, rt::XmlElement> byKey;
    for (const rt::XmlElement& e : doc->root().children("item")) {
        const std::string name = attr(e, "name");
        // Drops the kind and the underscore: "BTN_shopBtn" gives "shopBtn". A name of four
        // characters or fewer gives an empty key, which is then reported as an item the screen
        // doesn't build unless the table expects it.
        const std::string key = name.size() > 4 ? name.substr(4) : "";
        // The first item with a key stays in the map; a later one is reported but not compared
        // with the table.
        if (!byKey.emplace(key, e).second) p.add(file, "the key \"" + key + "\" is used twice");
    }
    // Collects the wanted keys, including those found missing, for the reverse pass at the end.
    std::set<std::string> expected;
    for (const LayoutItem& w : want) {
        const std::string key(w.key);
        expected.insert(key);
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            p.add(file, "the item \"" + key + "\" is missing");
            continue;
        }
        const rt::XmlElement& e = it->second;
        const std::string where = "item \"" + key + "\": ";
        if (attr(e, "name").substr(0, 3) != w.kind) p.add(file, where + "must be of the kind " + std::string(w.kind));
        const std::string texture = attr(e, "texture");
        // The atlas is asked only when the name is the expected one and not empty, so a wrong
        // texture gives one problem instead of two, and text items skip the lookup.
        if (texture != w.texture)
            p.add(file, where + "the texture must be \"" + std::string(w.texture) + "\"");
        else if (!texture.empty() && !resolves(texture))
            p.add(file, where + "its texture \"" + texture + "\" is not in its atlas");
        // Positions are compared as numbers, so "65" and "65.0" are equal. Text that is no number
        // fails before its value is used.
        double x = 0, y = 0;
        if (!asNumber(attr(e, "locX"), x) || !asNumber(attr(e, "locY"), y) || std::abs(x - w.x) > 1e-6 ||
            std::abs(y - w.y) > 1e-6)
            p.add(file, where + "stands at (" + attr(e, "locX") + ", " + attr(e, "locY") + "), not at (" + number(w.x) +
                            ", " + number(w.y) + ")");
        for (const auto& [name, value] : w.attrs) {
            // An entry without a name is an unused slot of the item's attribute list.
            if (name.empty()) continue;
            const std::string got = attr(e, name);
            double a = 0, b = 0;
            // An empty expected value demands that the attribute be absent. Otherwise equal text
            // passes, and so do equal numbers in another spelling: "1.10" for "1.1", or "0xffffff"
            // for "0xFFFFFF", since strtod reads hexadecimal too.
            const bool same =
                value.empty()
                    ? !e.attribute(name)
                    : (got == value || (asNumber(got, a) && asNumber(std::string(value), b) && std::abs(a - b) < 1e-6));
            if (!same)
                p.add(file, where + std::string(name) +
                                (value.empty() ? " must be absent"
                                               : " must be \"" + std::string(value) + "\", not \"" + got + "\""));
        }
    }
    // The loop above cannot see items that the table doesn't know, so they are found from the
    // file's side.
    for (const auto& [key, e] : byKey)
        if (!expected.count(key)) p.add(file, "the item \"" + key + "\" is not one the screen builds");
}

// Achievements: the rows in id order, three positive ascending thresholds for every id but
// the last, whose one threshold is the number of the others.
inline void checkAchievements(const fs::path& file, Problems& p) {
    const auto doc = loadXml(file, p);
    if (!doc) return;
    const auto rows = doc->root().children("Info");
    if (static_cast<int>(rows.size()) != kAchievementRows)
        p.add(file, "holds " + std::to_string(rows.size()) + " achievements, not " + std::to_string(kAchievementRows));
    // A wrong row count doesn't end the check; the rows that are there are still examined.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "achievement " + std::to_string(i) + ": ";
        // The grand trophy is known only by being last, so a row added after it makes it count as
        // an ordinary one that needs three thresholds.
        const bool grand = i + 1 == rows.size();
        std::vector<long> t;
        bool numbers = true;
        for (const std::string& s : split(rows[i].childText("Target"), ',')) {
            std::string v = s;
            while (!v.empty() && v.front() == ' ') v.erase(0, 1);
            while (!v.empty() && v.back() == ' ') v.pop_back();
            // One bad part marks the whole list as bad. It is still stored, as 0, so the size of t
            // remains the number of parts written.
            numbers = numbers && isWholeNumber(v);
            t.push_back(isWholeNumber(v) ? std::atol(v.c_str()) : 0);
        }
        if (grand) {
            // The size is tested before t[0] is read, and the same order protects the indexes in
            // the branch below. There "5, 5, 10" fails because the second threshold is not above
            // the first.
            if (!numbers || t.size() != 1 || t[0] != kGrandTrophyTarget)
                p.add(file, where + "the grand trophy's Target must be " + std::to_string(kGrandTrophyTarget) +
                                ", the number of the other achievements");
        } else if (!numbers || t.size() != 3 || t[0] <= 0 || t[1] <= t[0] || t[2] <= t[1]) {
            p.add(file, where + "Target must be three positive ascending thresholds");
        }
    }
}

// The trader's offers: what is wanted and given resolves to something the game counts, in
// the form of its kind; every speaker has a portrait (or the fallback one); the letter says
// one to three sentences; two offers at least never depend on a locked scene.
inline void checkTrades(const fs::path& file, const std::function<int(const std::string&)>& itemId,
                        const std::function<int(const std::string&)>& amuletId,
                        const std::function<int(const std::string&)>& portraitOf,
                        const std::function<bool(int)>& portraitExists, Problems& p) {
    const auto doc = loadXml(file, p);
    if (!doc) return;
    const auto rows = doc->root().children("Trade");
    if (static_cast<int>(rows.size()) != kTradeRows)
        p.add(file, "holds " + std::to_string(rows.size()) + " offers, not " + std::to_string(kTradeRows));
    auto trim = [](std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(0, 1);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    int alwaysOffered = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "offer " + std::to_string(i) + ": ";
        // The wanted thing and the given one follow the same rules; the element's name also leads
        // to its kind, in Item_Type or Reward_Type.
        for (const char* el : {"Item", "Reward"}) {
            const std::string value = trim(rows[i].childText(el));
            const std::string type = rows[i].childText(std::string(el) + "_Type");
            if (type == "Regular") {
                // Cuts at the first blank: "500 Coins" gives "500" and "Coins". Without a blank
                // the whole value is the amount and the word is empty; a second blank stays in the
                // word, which then matches no currency.
                const auto blank = value.find(' ');
                const std::string amount = value.substr(0, blank);
                const std::string word = blank == std::string::npos ? "" : value.substr(blank + 1);
                if (!isWholeNumber(amount) || std::atoi(amount.c_str()) <= 0 ||
                    std::find(std::begin(kCurrencyWords), std::end(kCurrencyWords), word) == std::end(kCurrencyWords))
                    p.add(file, where + el + " \"" + value + "\" must be an amount and \"Coins\" or \"Gems\"");
            } else if (type == "Item Collection") {
                // A negative id from the callback means that the name is unknown; the amulets
                // below use the same convention.
                if (itemId(value) < 0) p.add(file, where + el + " \"" + value + "\" names no collection item");
            } else if (type == "Amulet") {
                if (amuletId(value) < 0) p.add(file, where + el + " \"" + value + "\" names no amulet");
            } else {
                p.add(file, where + el + "_Type \"" + type + "\" is not Regular, Item Collection or Amulet");
            }
        }
        // Only the wanted side counts: an offer that gives a collection item but asks for coins or
        // an amulet is still always offered.
        if (rows[i].childText("Item_Type") != "Item Collection") ++alwaysOffered;
        const std::string speaker = trim(rows[i].childText("Char"));
        // Asked even for an empty speaker, whose offer is then reported whatever portrait comes
        // back.
        const int portrait = portraitOf(speaker);
        if (speaker.empty() || !portraitExists(portrait))
            p.add(file, where + "the speaker \"" + speaker + "\" has no portrait char_" + std::to_string(portrait));
        const std::string text = rows[i].childText("Text");
        int sentences = 0;
        // A mark ends a sentence only before a blank or at the end of the text, so "3.5" counts
        // none and a closing "Wait..." counts one.
        for (std::size_t k = 0; k < text.size(); ++k)
            if ((text[k] == '.' || text[k] == '!' || text[k] == '?') && (k + 1 == text.size() || text[k + 1] == ' '))
                ++sentences;
        if (sentences < 1 || sentences > 3) p.add(file, where + "the letter must say one to three sentences");
    }
    if (alwaysOffered < 2) p.add(file, "fewer than two offers that never depend on a locked scene");
}

}  // namespace content
