#pragma once

#include <string>
#include <string_view>

namespace game {

// The rules of a wanted-item slot without display: what it pays, what its text reads, how
// its picture is fitted and which presentation it shows. Random draws go through
// TGlobalClass::RandomRange.
class HOSlotRules {
public:
    // A slot's money: the money modifier, times n and 1.4 (truncated) for an item of n > 1
    // instances. Double precision, so 45 x 1.4 gives 62.
    static int slotMoney(int modifier, int instances);
    // The bonus of the chain-th payment since the last tap: (chain - 1) x 0.2 x modifier, truncated.
    static int chainBonus(int chain, int modifier);
    // "+ $1,234", with "\nCHAIN BONUS! + $" and the bonus when chain > 1.
    static std::string paymentText(int paid, int chain, int bonus);

    // The slot's text before scrambling: "Found : k/n" for an all-to-one slot, "name xN" while
    // N > 1 instances are left, else the name. "_QUOTE_" reads as an apostrophe.
    static std::string wantedText(std::string_view name, int instancesLeft, int totalWanted, int stillWanted);
    // The text as a search mode shows it: lower-cased words scrambled (anagram, 7) or with
    // letters hidden (mystery, 8); other modes leave it. Words are cut at single blanks;
    // apostrophes stay where they are and are neither moved nor hidden.
    static std::string searchText(std::string_view text, int searchMode);
    static std::string anagramWord(std::string_view word);
    static std::string mysteryWord(std::string_view word);
    static std::string unquote(std::string_view name);

    // How a picture of w by h is fitted into a slot (at most 55 high and 120 wide).
    struct Fit {
        bool rotated = false;  // turned by -90 degrees
        float scale = 1;       // equal on both axes
    };
    static Fit fitImage(float w, float h);

    // What a slot shows for its item. r is the express draw (1..3), 0 in other plays.
    enum class Show { Picture, Silhouette, Negative, Half, Text, Plain };
    static Show presentation(int searchMode, bool useText, int r);
};

}  // namespace game
