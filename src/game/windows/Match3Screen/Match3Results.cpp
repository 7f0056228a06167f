/*
 * Builds the multi-line result texts from a window's record and holds the shared way out to the
 * throne room. The three texts start with the same two lines from firstLines() and then add their
 * own figures, with the labels taken from the language table.
 */
#include "game/windows/Match3Screen/Match3Results.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/managers/WindowData.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::Match3Screen {

namespace {

std::string n(const WindowData& d, const char* key) { return std::to_string(d.getInt(key)); }

// Ends without a line break, so callers put "\n" before what they add.
std::string firstLines(const WindowData& d) {
    return LanguageClass::Loc("items_matched") + n(d, "itemsMatched") + "\n" + LanguageClass::Loc("match5") +
           n(d, "match5") + " " + LanguageClass::Loc("times");
}

}  // namespace

std::string Match3Results::cleanAisleText(const WindowData& d) {
    return firstLines(d) + "\n" + LanguageClass::Loc("web_cleared") + n(d, "websCleared") + " / " + n(d, "totalWebs");
}

std::string Match3Results::materialText(const WindowData& d) {
    return firstLines(d) + "\n" + LanguageClass::Loc("wood_collected") + n(d, "lumber") + "\n" +
           LanguageClass::Loc("nail_collected") + n(d, "nail") + "\n" + LanguageClass::Loc("brick_collected") +
           n(d, "stone");
}

std::string Match3Results::dropText(const WindowData& d, int totalCoins) {
    const std::string dollar = LanguageClass::Loc("dollar");
    std::string text = firstLines(d) + "\n" + LanguageClass::Loc("cup_collected") + n(d, "antiqueCoins") + " / 1\n" +
                       LanguageClass::Loc("your_reward") + dollar + n(d, "reward");
    // A bonus of 0 leaves out the whole line, so the text is one line shorter.
    if (d.getInt("bonusCoins") != 0) text += "\n" + LanguageClass::Loc("bonus_coins") + dollar + n(d, "bonusCoins");
    text += "\n" + std::string(24, '_') + "\n" + LanguageClass::Loc("your_coins") + dollar +
            TGlobalClass::addCommas(totalCoins);
    return text;
}

// The flag belongs to the calling window and is set before the fade starts. That window must set
// it back to false at its next show, or the button stays dead.
void Match3Results::toThroneRoom(bool& leaving) {
    if (leaving) return;
    leaving = true;
    HiddenObjectScreen::ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
}

}  // namespace game::windows::Match3Screen
