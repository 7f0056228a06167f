/*
 * Parses reward text and pays it into the player's state. readAll splits the text at commas, read
 * gives each part a kind and an amount, and pay acts on the terms in order.
 */
#include "game/items/RewardTerms.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

namespace game {

namespace {

// A whole decimal number with blanks around it; false for anything else (a sign, a
// fraction, a number past INT_MAX).
bool wholeNumber(std::string_view text, int& out) {
    text = rt::trim(text);
    if (text.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts a leading minus and stops quietly at a stray character, so both are
    // tested here.
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return false;
    out = v;
    return true;
}

// Adds in 64 bits, so the sum cannot wrap before it is held between 0 and INT_MAX.
void addCapped(int& total, std::int64_t n) {
    const std::int64_t r = static_cast<std::int64_t>(total) + n;
    total = static_cast<int>(r > INT_MAX ? INT_MAX : r < 0 ? 0 : r);
}

}  // namespace

RewardTerms::Term RewardTerms::read(std::string_view term) {
    struct Rule {
        std::string_view word;
        Kind kind;
        char numberEndsBefore;
    };
    // The order of the rules settles a term that names two kinds. The words are case-sensitive.
    static constexpr Rule kRules[] = {{"Money", Kind::Money, 'M'},
                                      {"Exp", Kind::Exp, 'E'},
                                      {"Energy", Kind::Energy, '%'},
                                      {"Materials", Kind::Materials, 'M'}};
    for (const Rule& r : kRules) {
        if (term.find(r.word) == std::string_view::npos) continue;
        Term t;
        t.kind = r.kind;
        // The number is whatever stands before the first such character: "75% Refill Energy" gives
        // "75". "75 Energy" has no "%", so it keeps its kind but stays unreadable with amount 0.
        const auto at = term.find(r.numberEndsBefore);
        if (at != std::string_view::npos) t.readable = wholeNumber(term.substr(0, at), t.amount);
        if (!t.readable) t.amount = 0;
        return t;
    }
    return {};
}

std::vector<RewardTerms::Term> RewardTerms::readAll(std::string_view reward) {
    std::vector<Term> terms;
    for (std::string_view part : rt::split(reward, ',')) terms.push_back(read(part));
    return terms;
}

void RewardTerms::pay(std::string_view reward) {
    TPlayerData::State& p = TPlayerData::state();
    for (const Term& t : readAll(reward)) {
        switch (t.kind) {
            case Kind::Money: TGlobalClass::setTotalCoins(t.amount); break;
            case Kind::Exp: addCapped(p.accumulatedExp, t.amount); break;
            // The product is formed in 64 bits, as a large percent times the cap could overflow an
            // int. A negative cap counts as 0.
            case Kind::Energy:
                // In whole numbers: 75 % of a cap of 110 is 82.
                addCapped(p.accumulatedEnergy, static_cast<std::int64_t>(t.amount) * std::max(0, p.maxEnergy) / 100);
                break;
            // Each material gets the full amount: "30 Materials" adds 30 three times, 90 in all.
            case Kind::Materials:
                addCapped(p.totalBrick, t.amount);
                addCapped(p.totalLumber, t.amount);
                addCapped(p.totalNail, t.amount);
                break;
            case Kind::None: break;
        }
    }
}

}  // namespace game
