#pragma once

#include <string>
#include <string_view>

namespace game {

// The quest letter's texts and what its main button does, as plain values; the letter on
// the map (QuestManager) shows them.
class QuestLetterRules {
public:
    // What "accept" does for the id of task 1.
    struct Accept {
        enum class Kind { Close, HiddenObject, Honey, Match3, Fireworks, Rate, Arrow };
        Kind kind = Kind::Close;
        // The caption's localisation key; "OK" is shown with "!" after it.
        std::string_view captionKey = "OK";
        int gameMode = 0, searchMode = 0;  // a hidden-object quest play
        int m3Mode = 0;                    // a match-3 play
        float arrowX = 0, arrowY = 0;      // the hint arrow's stage position
        std::string_view arrowDirection;
    };
    static Accept acceptFor(int task1Id, int princeChallengeIdx);

    // The speaker's name: the character text up to its first "Q".
    static std::string speakerName(std::string_view character);
    // The portrait's texture: "char_" and the character id, or the text from the first "Q" on.
    static std::string portraitKey(std::string_view character);
    // The speaker's words in the description: name, ": " and the words in double quotes.
    static std::string description(std::string_view character, std::string_view words);
    // Task line k (0 to 2): "< " and the text when done, else the number, ". " and the text;
    // the progress in brackets on a second line when shown.
    static std::string taskLine(int k, std::string_view text, bool done, bool showProgress, int counter);
    // Whether a task's line shows its counter: a running quest, a target above 1 and an id
    // that shows progress.
    static bool showsProgress(bool completeAtOpen, int id, int target);
    // "\nReward: 10 $", with "Your " before "Reward" for a complete quest.
    static std::string rewardLine(std::string_view kind, std::string_view value, bool complete);
    // The text that rises from the button when the reward is paid: " + 10 $".
    static std::string collectedText(std::string_view kind, std::string_view value);
    // The store's review page of the game on "Google", from the application id; "" elsewhere
    // and for an id that is no plain package name.
    static std::string rateLink(std::string_view platform, std::string_view applicationId);
};

}  // namespace game
