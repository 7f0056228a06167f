/*
 * Registers the match-3 harness and a puzzle-start command that checks its words, fills a
 * PuzzlePlay and hands it to the launcher of the chosen screen.
 */
#include "game/minigames/PuzzleHarness.h"

#include "game/ConstClass.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/Match3ScreenHarness.h"
#include "game/screens/PlumberScreen.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {

void installPuzzleHarness(rt::harness::Harness& harness) {
    using rt::harness::HarnessError;
    installMatch3Harness(harness);
    harness.registerCommand("puzzle-start", [](rt::harness::Harness&, const rt::harness::Command& c) {
        const char* usage = "puzzle-start: match3 MODE [quest], honey [quest] or fireworks [quest]";
        if (c.args.empty()) throw HarnessError(usage);
        const std::string& kind = c.args[0];
        // Required words: kind and mode for match3, the kind alone otherwise. One more is allowed
        // and must be quest, so "match3 clean quest" has 2 + 1 = 3 words. An unknown kind counts
        // as 1 here and is refused by the last branch at the latest.
        const std::size_t fixed = kind == "match3" ? 2 : 1;
        if (c.args.size() < fixed || c.args.size() > fixed + 1) throw HarnessError(usage);
        if (c.args.size() == fixed + 1 && c.args.back() != "quest") throw HarnessError(usage);
        PuzzlePlay play;
        if (c.args.size() == fixed + 1) play.from = PuzzlePlay::From::Quest;
        if (kind == "match3") {
            const std::string& m = c.args[1];
            if (m == "drop")
                play.mode = ConstClass::DROP_MODE;
            else if (m == "material")
                play.mode = ConstClass::MATERIAL_MODE;
            else if (m == "clean")
                play.mode = ConstClass::CLEAR_MODE;
            else
                throw HarnessError("puzzle-start: the match-3 mode is drop, material or clean, not " + m);
            // Overrides the quest origin set above, so "match3 drop quest" also starts as Story;
            // this has to come after the quest check.
            if (play.mode == ConstClass::DROP_MODE) play.from = PuzzlePlay::From::Story;
            Match3Screen::launch(play);
        } else if (kind == "honey") {
            Match3HexScreen::launch(play);
        } else if (kind == "fireworks") {
            PlumberScreen::launch(play);
        } else {
            throw HarnessError(usage);
        }
    });
}

}  // namespace game
