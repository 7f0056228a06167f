/*
 * Turns quest data into the letter's strings and into a plain value saying what its accept button
 * starts, with no widget touched and no quest state kept here. acceptFor maps a task id to a kind
 * and fills only the fields that kind needs; the caller carries it out. The text helpers split the
 * character text at its first capital Q and pass reward texts through the icon replacement.
 */
#include "game/managers/QuestLetterRules.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace game {
namespace {

using Kind = QuestLetterRules::Accept::Kind;

QuestLetterRules::Accept play(int gameMode, int searchMode) {
    QuestLetterRules::Accept a;
    a.kind = Kind::HiddenObject;
    a.captionKey = "PLAY";
    a.gameMode = gameMode;
    a.searchMode = searchMode;
    return a;
}

QuestLetterRules::Accept screen(Kind kind, int m3Mode = 0) {
    QuestLetterRules::Accept a;
    a.kind = kind;
    a.captionKey = "PLAY";
    a.m3Mode = m3Mode;
    return a;
}

// The result holds a view of the direction, not a copy, so the text passed in must outlive it; the
// string literals used below do.
QuestLetterRules::Accept arrow(float x, float y, std::string_view direction) {
    QuestLetterRules::Accept a;
    a.kind = Kind::Arrow;
    a.arrowX = x;
    a.arrowY = y;
    a.arrowDirection = direction;
    return a;
}

// The prince challenges' search modes, one a challenge played to an end; later challenges
// keep the last.
constexpr std::array<int, 2> kPrinceSearch{ConstClass::PICTURE_MODE, ConstClass::SILHOUETTE_MODE};

}  // namespace

QuestLetterRules::Accept QuestLetterRules::acceptFor(int task1Id, int princeChallengeIdx) {
    constexpr int classic = ConstClass::CLASSIC_MODE, picture = ConstClass::PICTURE_MODE;
    switch (task1Id) {
        case QuestID::GAME_NEGATIVE: return play(classic, ExtrasID::NEGATIVE_MODE);
        case QuestID::GAME_MFLASH: return play(ExtrasID::MEMORYFLASH_MODE, picture);
        case QuestID::GAME_LENS: return play(classic, ExtrasID::LENS_MODE);
        case QuestID::GAME_EXPRESS: return play(ConstClass::EXPRESS_MODE, picture);
        case QuestID::GAME_HALF: return play(classic, ExtrasID::HALFBAKED_MODE);
        case QuestID::GAME_DIFFERENCE: return play(ExtrasID::DIFFERENCE_MODE, picture);
        case QuestID::GAME_MEMORY: return play(ExtrasID::MEMORY_MODE, picture);
        case QuestID::GAME_NIGHT: return play(ExtrasID::CLASSIC_MODE, ExtrasID::NIGHT_MODE);
        case QuestID::CHALLENGE_LEVEL: {
            // Keeps the index inside the array: -1 becomes 0 and gives PICTURE_MODE, 5 becomes 1
            // and gives SILHOUETTE_MODE.
            const int i = std::clamp(princeChallengeIdx, 0, static_cast<int>(kPrinceSearch.size()) - 1);
            return play(classic, kPrinceSearch[static_cast<std::size_t>(i)]);
        }
        case QuestID::GAME_M3HEX: return screen(Kind::Honey);
        case QuestID::GAME_M3CLEAN: return screen(Kind::Match3, ConstClass::CLEAR_MODE);
        case QuestID::GAME_M3MATERIAL: return screen(Kind::Match3, ConstClass::MATERIAL_MODE);
        case QuestID::GAME_PLUMBER: return screen(Kind::Fireworks);
        case QuestID::RATE_GAME: {
            Accept a;
            a.kind = Kind::Rate;
            a.captionKey = "RATE";
            return a;
        }
        case QuestID::OBSERVE_MODE: return arrow(935, 30, "right");
        case QuestID::ACHIEVEMENT_SCREEN: return arrow(880, 30, "right");
        case QuestID::HO_LOCATION: return arrow(525, 400, "left");
        case QuestID::FRONT_GATE_MASTERY: return arrow(520, 240, "left");
        case QuestID::ITEM_USE: return arrow(150, 185, "left");
        case QuestID::DECOR_BUY:
        case QuestID::LUCKY_SPIN:
        case QuestID::DECOR_OWN:
        case QuestID::SWAP_DECOR:
        case QuestID::DECOR_SET:
        case QuestID::ITEM_CRAFT: return arrow(160, 550, "left");
        // An id without a case keeps Kind::Close and the "OK" caption, so accepting it only closes
        // the letter.
        default: return Accept{};
    }
}

std::string QuestLetterRules::speakerName(std::string_view character) {
    // "KingQ2" gives "King"; without a Q, find returns npos and substr keeps the whole text.
    return std::string(character.substr(0, character.find('Q')));
}

std::string QuestLetterRules::portraitKey(std::string_view character) {
    // The Q stays in the key: "KingQ2" gives "Q2".
    if (const auto q = character.find('Q'); q != std::string_view::npos) return std::string(character.substr(q));
    return "char_" + std::to_string(TGlobalClass::getCharIndex(character));
}

std::string QuestLetterRules::description(std::string_view character, std::string_view words) {
    return speakerName(character) + ": \"" + std::string(words) + "\"";
}

std::string QuestLetterRules::taskLine(int k, std::string_view text, bool done, bool showProgress, int counter) {
    // k counts from 0 and the letter from 1: k = 1 with "Find keys" gives "2. Find keys", or "<
    // Find keys" when done.
    std::string line = done ? "< " + std::string(text) : std::to_string(k + 1) + ". " + std::string(text);
    if (showProgress) line += "\n(Current: " + std::to_string(counter) + ")";
    return line;
}

bool QuestLetterRules::showsProgress(bool completeAtOpen, int id, int target) {
    // A target of 1 is either met or not, so a count would add nothing to the done mark.
    return !completeAtOpen && target > 1 && !QuestID::dontShowProgress(id);
}

namespace {

std::string blanked(std::string_view kind) {
    std::string k(kind);
    std::replace(k.begin(), k.end(), '_', ' ');
    return k;
}

}  // namespace

std::string QuestLetterRules::rewardLine(std::string_view kind, std::string_view value, bool complete) {
    // The icon replacement sees value and kind together here, with underscores already blanked;
    // collectedText passes it the bare kind, underscores included.
    return std::string("\n") + (complete ? "Your " : "") +
           "Reward: " + TGlobalClass::replacetoIcon(std::string(value) + " " + blanked(kind));
}

std::string QuestLetterRules::collectedText(std::string_view kind, std::string_view value) {
    return " + " + std::string(value) + " " + TGlobalClass::replacetoIcon(kind);
}

std::string QuestLetterRules::rateLink(std::string_view platform, std::string_view applicationId) {
    if (platform != "Google" || applicationId.empty() || applicationId.size() > 150) return "";
    // A package name only: letters, digits, "_" and "." between them, never a scheme or a query.
    if (!std::isalpha(static_cast<unsigned char>(applicationId.front()))) return "";
    // One character outside the set rejects the whole id: "com.a_b" passes, "com.a?x" gives "".
    // The cast is needed because isalnum is undefined for negative char values.
    for (char ch : applicationId)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '.') return "";
    return "market://details?id=" + std::string(applicationId) + "&reviewId=0";
}

}  // namespace game
