/*
 * Works out what a wanted-item slot pays, what it reads and how its picture is shown, from the
 * arguments and random draws. searchText restores apostrophes, lower-cases the text, cuts it at
 * blanks and gives the words to anagramWord or mysteryWord, which change letters but keep the
 * length. Nothing is stored between calls, so the same text may come out differently next time and
 * a caller that needs it steady has to keep the result.
 */
#include "game/hiddenobject/HOSlotRules.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace game {
namespace {

// Bounds the redraws in anagramWord, so a run of draws that keeps giving back the same word still
// ends.
constexpr int kScrambleAttempts = 200;

// Letters drawn one by one, each uniformly from those left.
std::string permuted(std::string letters) {
    std::string out;
    while (!letters.empty()) {
        const auto i = static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(letters.size()) - 1));
        out += letters[i];
        letters.erase(i, 1);
    }
    return out;
}

// A word no scramble can change: all letters alike, or a long word whose inner letters are.
bool unchangeable(const std::string& w) {
    auto alike = [](std::string_view s) {
        return s.empty() || std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
    };
    if (w.size() < 2) return true;
    if (alike(w)) return true;
    // scrambleOnce leaves the first and last letter of a long word in place, so "abbbbbbc" could
    // never change. Words of 5 to 7 letters need no such test, because two of their three patterns
    // can move an end letter.
    if (w.size() > 7 && alike(std::string_view(w).substr(1, w.size() - 2))) return true;
    return false;
}

std::string scrambleOnce(const std::string& w) {
    const std::size_t L = w.size();
    // Drawn before the length is looked at, so every word uses up this draw although just those of
    // 5 to 7 letters read it.
    const int v = TGlobalClass::RandomRange(1, 3);
    if (L > 7) {
        std::vector<int> inner;
        for (int i = 1; i <= static_cast<int>(L) - 2; ++i) inner.push_back(i);
        std::vector<int> p;
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(inner.size()) - 1));
            p.push_back(inner[i]);
            inner.erase(inner.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Sorted places make the rotation run left to right: each takes the letter of the next,
        // and the last takes that of the first. With places 1, 3 and 5, "treasure" becomes
        // "taeusrre".
        std::sort(p.begin(), p.end());
        std::string out = w;
        out[static_cast<std::size_t>(p[0])] = w[static_cast<std::size_t>(p[1])];
        out[static_cast<std::size_t>(p[1])] = w[static_cast<std::size_t>(p[2])];
        out[static_cast<std::size_t>(p[2])] = w[static_cast<std::size_t>(p[0])];
        return out;
    }
    if (L <= 4) return permuted(w);
    if (v == 1) return w.substr(0, 1) + permuted(w.substr(1, L - 2)) + w.substr(L - 1);
    if (v == 2) return w.substr(0, 2) + permuted(w.substr(2));
    return permuted(w.substr(0, L - 2)) + w.substr(L - 2);
}

// Applies f to the word without its apostrophes and puts them back where they stood.
template <typename F>
std::string keepingApostrophes(std::string_view word, F f) {
    std::string letters;
    for (char c : word)
        if (c != '\'') letters += c;
    // f has to return as many letters as it got, since k steps through its result once per
    // character that is not an apostrophe. "don't" goes in as "dont"; if "tnod" comes back, the
    // result is "tno'd".
    const std::string changed = f(letters);
    std::string out;
    std::size_t k = 0;
    for (char c : word) out += c == '\'' ? '\'' : changed[k++];
    return out;
}

template <typename F>
std::string eachWord(std::string_view text, F f) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        // Two blanks in a row give an empty word, which both word functions return unchanged, so
        // the spacing survives.
        const std::string_view word =
            text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        out += keepingApostrophes(word, f);
        if (blank == std::string_view::npos) break;
        out += ' ';
        start = blank + 1;
    }
    return out;
}

}  // namespace

int HOSlotRules::slotMoney(int modifier, int instances) {
    // A count of 0 pays the plain modifier, just as a count of 1 does.
    if (instances <= 1) return modifier;
    return static_cast<int>(static_cast<double>(modifier * instances) * 1.4);
}

int HOSlotRules::chainBonus(int chain, int modifier) {
    // Keeps a chain of 0 from giving a negative bonus. A chain of 4 with a modifier of 12 gives
    // 0.6 x 12 = 7.2, paid as 7.
    if (chain < 1) return 0;
    return static_cast<int>((static_cast<double>(chain - 1) * 0.2) * static_cast<double>(modifier));
}

std::string HOSlotRules::paymentText(int paid, int chain, int bonus) {
    std::string text = "+ $" + TGlobalClass::addCommas(paid);
    if (chain > 1) text += "\nCHAIN BONUS! + $" + std::to_string(bonus);
    return text;
}

std::string HOSlotRules::unquote(std::string_view name) {
    std::string out(name);
    // Each pass shortens the text by six characters, so searching again from the start comes to an
    // end.
    for (std::size_t p; (p = out.find("_QUOTE_")) != std::string::npos;) out.replace(p, 7, "'");
    return out;
}

std::string HOSlotRules::wantedText(std::string_view name, int instancesLeft, int totalWanted, int stillWanted) {
    // The all-to-one count goes before the name forms: 5 wanted with 3 still open reads "Found :
    // 2/5".
    if (totalWanted > 1)
        return "Found : " + std::to_string(totalWanted - stillWanted) + "/" + std::to_string(totalWanted);
    if (instancesLeft > 1) return unquote(name) + " x" + std::to_string(instancesLeft);
    return unquote(name);
}

std::string HOSlotRules::anagramWord(std::string_view word) {
    return keepingApostrophes(word, [](const std::string& w) {
        if (unchangeable(w)) return w;
        for (int attempt = 0; attempt < kScrambleAttempts; ++attempt) {
            std::string out = scrambleOnce(w);
            if (out != w) return out;
        }
        return w;
    });
}

std::string HOSlotRules::mysteryWord(std::string_view word) {
    return keepingApostrophes(word, [](const std::string& w) {
        const int L = static_cast<int>(w.size());
        int h = L < 3 ? 0 : L <= 7 ? 1 : 2;
        std::string out = w;
        for (int l = 0; l < L && h > 0; ++l) {
            // With h letters still to hide among the L - l left, this one is hidden with chance h
            // / (L - l), which gives all letters the same chance. Once as many remain as must be
            // hidden, they are taken without a draw, so exactly h end up hidden.
            if (L - l == h || TGlobalClass::RandomRange(1, L - l) <= h) {
                out[static_cast<std::size_t>(l)] = '_';
                --h;
            }
        }
        return out;
    });
}

std::string HOSlotRules::searchText(std::string_view text, int searchMode) {
    // Has to come before lower-casing, because unquote looks for the marker in capitals.
    const std::string plain = unquote(text);
    if (searchMode == ExtrasID::ANAGRAM_MODE)
        return eachWord(rt::toLower(plain), [](const std::string& w) { return anagramWord(w); });
    if (searchMode == ExtrasID::MYSTERY_MODE)
        return eachWord(rt::toLower(plain), [](const std::string& w) { return mysteryWord(w); });
    return plain;
}

HOSlotRules::Fit HOSlotRules::fitImage(float w, float h) {
    Fit f;
    // A tall, narrow picture is laid on its side before scaling, so the limits below apply to the
    // turned sides. 60 x 200 becomes 200 x 60; the height asks for 55 / 60, but that leaves a
    // width of 183, so the scale drops to 120 / 200 = 0.6.
    if (h > 55 && h > 1.5f * w) {
        f.rotated = true;
        std::swap(w, h);
    }
    if (h > 55) f.scale = 55 / h;
    if (w * f.scale > 120) f.scale = 120 / w;
    // Reached just by pictures that were not shrunk; 35 x 1.3 is 45.5, so the enlarged picture
    // still keeps within both limits.
    if (w * f.scale < 35 && h * f.scale < 35) f.scale *= 1.3f;
    return f;
}

HOSlotRules::Show HOSlotRules::presentation(int searchMode, bool useText, int r) {
    // The order decides: an express draw of 1 or 2 beats the search mode, while the negative and
    // half modes beat both useText and a draw of 3.
    if (r == 1) return Show::Picture;
    if (searchMode == ConstClass::SILHOUETTE_MODE || r == 2) return Show::Silhouette;
    if (searchMode == ExtrasID::NEGATIVE_MODE) return Show::Negative;
    if (searchMode == ExtrasID::HALFBAKED_MODE) return Show::Half;
    if (useText || r == 3) return Show::Text;
    return Show::Plain;
}

}  // namespace game
