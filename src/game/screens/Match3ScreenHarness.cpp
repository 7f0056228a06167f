/*
 * Lets the harness read the match-3 screen as JSON and drive it by typed commands. The state
 * sections read the live screen, its board and the static members of its windows; the commands
 * start a game, lay kinds or webs, set a counter or drag a tile. Board cells travel as single
 * characters in both directions. A game has to be started before the commands that touch the
 * board, and the two that lay it also insist on a board at rest.
 */
#include "game/screens/Match3ScreenHarness.h"

#include "game/ConstClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/match3/Match3Game.h"
#include "game/match3/Match3Tile.h"
#include "game/screens/Match3BoardView.h"
#include "game/screens/Match3Screen.h"
#include "game/windows/Match3Screen/Match3Results.h"
#include "game/windows/Match3Screen/WCleanAisleComplete.h"
#include "game/windows/Match3Screen/WConfirmSkip.h"
#include "game/windows/Match3Screen/WConfirmToDecor.h"
#include "game/windows/Match3Screen/WLevelComplete.h"
#include "game/windows/Match3Screen/WMaterialComplete.h"
#include "game/windows/Match3Screen/WPauseGame.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/harness/Harness.h"
#include "runtime/particles/ParticleSystem.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace game {
namespace {

using match3::Match3Game;
using match3::Match3Tile;

// Prints a board cell as one character, the counterpart of cellKind. Digits run to 9 here while
// cellKind takes 1 to 6, and a kind with no letter prints as a question mark, so a row holding 7,
// 8, 9 or a question mark can be read but m3-lay refuses it.
char cellLetter(int kind) {
    if (kind >= 1 && kind <= 9) return static_cast<char>('0' + kind);
    switch (kind) {
        case 13: return 'L';
        case 14: return 'N';
        case 15: return 'K';
        case Match3Tile::DROP_ITEM_TILE: return 'D';
        case Match3Tile::BOMB: return 'B';
        case Match3Tile::DYNAMITE: return 'T';
        case Match3Tile::ROCKET: return 'R';
        default: return '?';
    }
}

// Turns one typed cell into its kind. The -1 for an unknown character is the error mark m3-lay
// tests for, so real kinds must not be negative. The character 4 gives 4 and L gives 13; letters
// are case sensitive, so a small l gives -1.
int cellKind(char c) {
    if (c >= '1' && c <= '6') return c - '0';
    switch (c) {
        case 'L': return 13;
        case 'N': return 14;
        case 'K': return 15;
        case 'D': return Match3Tile::DROP_ITEM_TILE;
        case 'B': return Match3Tile::BOMB;
        case 'T': return Match3Tile::DYNAMITE;
        case 'R': return Match3Tile::ROCKET;
        default: return -1;
    }
}

// The screen's mode starts at 0, which reads as none until a mode is chosen. The other three words
// are the ones m3-start accepts, so both places must change together.
const char* modeName(int mode) {
    if (mode == ConstClass::CLEAR_MODE) return "clean";
    if (mode == ConstClass::MATERIAL_MODE) return "material";
    if (mode == ConstClass::DROP_MODE) return "drop";
    return "none";
}

// Looks the screen up on every call, so no command or section keeps a reference between calls.
Match3Screen& screen() { return Screens::getInstance().get<Match3Screen>(); }

// Builds two arrays of eight strings, row 0 first and column 0 leftmost. Both can be compared cell
// by cell, and they have the shape m3-lay and m3-webs take as arguments.
rt::Json boardState(const Match3Game& b) {
    rt::Json j = rt::Json::object();
    rt::Json rows = rt::Json::array(), webs = rt::Json::array();
    for (int r = 0; r < 8; ++r) {
        std::string row, web;
        for (int c = 0; c < 8; ++c) {
            row += cellLetter(b.kindAt(r, c));
            const auto w = b.web(r, c);
            web += w == Match3Game::Web::Big ? 'b' : w == Match3Game::Web::Small ? 's' : '.';
        }
        rows.push(row);
        webs.push(web);
    }
    j.set("rows", std::move(rows));
    j.set("webs", std::move(webs));
    // Counters are copied as they stand, including values put there by commands, such as the
    // progress from m3-set or the totalJelly from m3-webs.
    const auto& p = b.play();
    j.set("tilesMatched", p.tilesMatched);
    j.set("jd", p.jellyDestroyed);
    j.set("djd", p.doubleJellyDestroyed);
    j.set("totalJelly", p.totalJelly);
    j.set("progress", p.tileMatchProgress);
    j.set("tilesNeededForDrop", p.tilesNeededForDrop);
    j.set("isShuffling", b.isShuffling());
    // Derived, not stored: a hint counts as showing while the board has at least one highlighted
    // tile.
    j.set("hint", !b.highlightedTiles().empty());
    j.set("settled", b.settled());
    return j;
}

// Null stands both for a missing key and for an entry of another type, so a caller needs one test
// before use.
std::shared_ptr<cButton> buttonIn(const ObjectsDictionary& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : std::dynamic_pointer_cast<cButton>(it->second);
}

std::shared_ptr<cTextField> textIn(const ObjectsDictionary& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : std::dynamic_pointer_cast<cTextField>(it->second);
}

// Follows button, background and texture in turn and gives an empty string when one of them is
// null, so a button without a picture can still be reported.
std::string textureOf(const std::shared_ptr<cButton>& b) {
    return b && b->mBackground && b->mBackground->texture() ? b->mBackground->texture()->name : std::string();
}

// The button must not be null; both callers test it first.
rt::Json buttonState(const std::shared_ptr<cButton>& b) {
    rt::Json j = rt::Json::object();
    j.set("id", b->idx);
    j.set("caption", b->text());
    j.set("enabled", b->enabled());
    j.set("visible", b->visible());
    return j;
}

// A result window as the player sees it: the record it was given (absent fields as the 0 they
// show), the body line by line with its size, and the buttons.
rt::Json resultState(bool open, const ObjectsDictionary& dict, const WindowData& record,
                     std::initializer_list<const char*> fields, const std::string& text) {
    // The record goes in before the open test, so a closed window still reports its record. Title,
    // lines and buttons follow only while it is open.
    rt::Json j = rt::Json::object();
    j.set("open", open);
    rt::Json rec = rt::Json::object();
    for (const char* f : fields) rec.set(f, record.getInt(f));
    j.set("record", std::move(rec));
    if (!open) return j;
    if (auto title = textIn(dict, "widgetNotifMenu")) j.set("title", title->text());
    rt::Json lines = rt::Json::array();
    // The body's lines come in one by one as fields of their own: read them from the record.
    for (std::size_t at = 0;;) {
        // Each pass takes the text up to the next newline, or the rest when none is left. A blank
        // line stays as an empty string, and an empty text still gives one empty line.
        const std::size_t nl = text.find('\n', at);
        lines.push(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    if (auto body = textIn(dict, "widgetNotifInfo")) j.set("fontSize", body->fontSize());
    j.set("lines", std::move(lines));
    // Only visible buttons are listed, keyed by slot, so a missing key means the slot is hidden or
    // not there.
    rt::Json buttons = rt::Json::object();
    for (const char* key : {"buttonLeft", "buttonMiddle", "buttonRight"})
        if (auto b = buttonIn(dict, key); b && b->visible()) buttons.set(key, buttonState(b));
    j.set("buttons", std::move(buttons));
    return j;
}

// The pause window: its title, buttons and the switch rows (label, line, caption, texture).
rt::Json pauseState() {
    using W = windows::Match3Screen::WPauseGame;
    // A closed pause window reports just its name and open as false; the dictionary and the
    // children are read only while the container exists.
    rt::Json j = rt::Json::object();
    j.set("member", std::string(W::qualifiedName));
    j.set("open", W::container != nullptr);
    if (!W::container) return j;
    if (auto title = textIn(W::objectsDictionary, "widgetNotifMenu")) j.set("title", title->text());
    rt::Json buttons = rt::Json::object();
    for (const char* key : {"buttonLeft", "buttonRight"})
        if (auto b = buttonIn(W::objectsDictionary, key)) {
            rt::Json bj = buttonState(b);
            bj.set("x", b->x());
            buttons.set(key, std::move(bj));
        }
    j.set("buttons", std::move(buttons));
    // Row labels are recognised among the container's children by an x of exactly 400. They are
    // paired with the switches by index, so their child order must be music, sound, fullscreen;
    // another text field at x 400 ahead of them would shift every pair.
    std::vector<std::shared_ptr<cTextField>> labels;
    for (const auto& child : W::container->children())
        if (auto t = std::dynamic_pointer_cast<cTextField>(child); t && t->x() == 400) labels.push_back(t);
    rt::Json rows = rt::Json::array();
    const std::shared_ptr<cButton> switches[] = {buttonIn(W::objectsDictionary, "musicButton"),
                                                 buttonIn(W::objectsDictionary, "soundButton"), W::fullscreenButton};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& b = switches[i];
        // A missing switch is skipped but i still advances: without a sound button, the fullscreen
        // one still takes the label at index 2.
        if (!b) continue;
        rt::Json r = rt::Json::object();
        if (i < labels.size()) r.set("label", labels[i]->text());
        r.set("id", b->idx);
        r.set("y", b->y());
        r.set("visible", b->visible());
        r.set("caption", b->text());
        r.set("texture", textureOf(b));
        rows.push(std::move(r));
    }
    j.set("rows", std::move(rows));
    return j;
}

// The board and starPS keys are added only while the game object and the star emitter exist, so a
// reader has to test for them before use.
rt::Json screenState() {
    rt::Json j = rt::Json::object();
    Match3Screen& s = screen();
    j.set("ready", s.ready);
    j.set("mode", modeName(s.mode));
    j.set("level", s.match3Level);
    j.set("moves", s.totalMoveLeft());
    j.set("match5", s.totalMatch5());
    j.set("levelComplete", s.levelComplete);
    j.set("gameover", s.gameover);
    j.set("rescued", s.rescued);
    j.set("paused", s.paused);
    j.set("banner", s.banner);
    j.set("ended", s.endedAs);
    rt::Json targets = rt::Json::array();
    for (int k = 0; k < 3; ++k) targets.push(s.targetCurrent[static_cast<std::size_t>(k)]);
    j.set("targets", std::move(targets));
    j.set("customerValue", s.customerValue);
    j.set("stampDroppedCount", s.stampDroppedCount);
    j.set("firstTimePlayMaterial", s.firstTimePlayMaterial);
    j.set("coinsPaid", s.paid.coins);
    j.set("experience", s.paid.experience);
    // The HUD's own sound and music buttons, to hold them to the pause window's switches.
    rt::Json hud = rt::Json::object();
    // Searches the direct children of the game layer, matching type and name. The object stays
    // empty when there is no Global or no layer.
    if (Global* g = Global::find(); g && g->_gameS)
        for (const auto& child : g->_gameS->children())
            if (auto b = std::dynamic_pointer_cast<cButton>(child);
                b && (b->name() == Match3Screen::SOUND_BUTTON || b->name() == Match3Screen::MUSIC_BUTTON))
                hud.set(b->name(), textureOf(b));
    j.set("hud", std::move(hud));
    if (s.m3Game) j.set("board", boardState(*s.m3Game));
    // The hint's stars, in board units.
    if (const Match3BoardView* view = s.boardView(); view && view->starPS()) {
        rt::Json star = rt::Json::object();
        star.set("running", view->starPS()->isEmitting());
        star.set("x", view->starPS()->emitterX());
        star.set("y", view->starPS()->emitterY());
        j.set("starPS", std::move(star));
    }
    return j;
}

}  // namespace

// The handlers capture nothing except the board helper, which is copied into the two that use it,
// so none of them depends on this function's locals after it returns.
void installMatch3Harness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;
    harness.setStateSection("Match3Screen", screenState);
    // The screen's windows, open-window finds them by their qualified names before any play.
    {
        namespace w = windows::Match3Screen;
        (void)WindowClass::of<w::WCleanAisleComplete>();
        (void)WindowClass::of<w::WMaterialComplete>();
        (void)WindowClass::of<w::WLevelComplete>();
        (void)WindowClass::of<w::WConfirmSkip>();
        (void)WindowClass::of<w::WPauseGame>();
        (void)WindowClass::of<w::WConfirmToDecor>();
    }
    harness.setStateSection("Match3Windows", [] {
        namespace w = windows::Match3Screen;
        // Window state lives in static members and is read without a window instance; a container
        // that is not null counts as open.
        rt::Json j = rt::Json::object();
        j.set("WCleanAisleComplete",
              resultState(w::WCleanAisleComplete::container != nullptr, w::WCleanAisleComplete::objectsDictionary,
                          w::WCleanAisleComplete::record, {"itemsMatched", "match5", "websCleared", "totalWebs"},
                          w::Match3Results::cleanAisleText(w::WCleanAisleComplete::record)));
        j.set("WMaterialComplete",
              resultState(w::WMaterialComplete::container != nullptr, w::WMaterialComplete::objectsDictionary,
                          w::WMaterialComplete::record, {"itemsMatched", "match5", "lumber", "nail", "stone"},
                          w::Match3Results::materialText(w::WMaterialComplete::record)));
        // Kept in a variable because the stars are added to it below. Its text also takes the
        // player's totalCoins, read afresh each time the section is built.
        rt::Json drop =
            resultState(w::WLevelComplete::container != nullptr, w::WLevelComplete::objectsDictionary,
                        w::WLevelComplete::record, {"itemsMatched", "match5", "antiqueCoins", "reward", "bonusCoins"},
                        w::Match3Results::dropText(w::WLevelComplete::record, TPlayerData::state().totalCoins));
        // The spend's stars, and where they fly to.
        if (const auto& ps = w::WLevelComplete::energyParticle) {
            rt::Json star = rt::Json::object();
            star.set("running", ps->isEmitting());
            star.set("x", ps->emitterX());
            star.set("y", ps->emitterY());
            // The target is the position of the right button; without that button toX and toY are
            // left out while x and y remain.
            if (auto next = buttonIn(w::WLevelComplete::objectsDictionary, "buttonRight")) {
                star.set("toX", next->x());
                star.set("toY", next->y());
            }
            drop.set("energyParticle", std::move(star));
        }
        j.set("WLevelComplete", std::move(drop));
        j.set("WPauseGame", pauseState());
        return j;
    });
    harness.registerCommand("m3-start", [](Harness&, const Command& c) {
        if (c.args.empty() || c.args.size() > 2) throw HarnessError("m3-start: clean|material|drop [first]");
        const std::string& m = c.args[0];
        const int mode = m == "clean"      ? ConstClass::CLEAR_MODE
                         : m == "material" ? ConstClass::MATERIAL_MODE
                         : m == "drop"     ? ConstClass::DROP_MODE
                                           : 0;
        // 0 marks a word that matched none of the three, so no mode constant may be 0.
        if (!mode) throw HarnessError("m3-start: no mode " + m);
        // Written on every start, so a flag left over from an earlier game is cleared when the
        // second word is absent. It has to be set before launch.
        screen().firstTimePlayMaterial = c.args.size() == 2 && c.args[1] == "first";
        PuzzlePlay play;
        play.mode = mode;
        // Drop games are marked as coming from the story; the other two modes keep the default
        // origin of PuzzlePlay.
        if (mode == ConstClass::DROP_MODE) play.from = PuzzlePlay::From::Story;
        Match3Screen::launch(play);
    });
    // Shared guard of m3-lay and m3-webs. It hands out the board only when the screen is ready,
    // the board has settled, no tile is tweening and no swap is under way, so cells are not
    // replaced under a running move. The command name is passed in for the error text.
    auto board = [](const char* command) -> Match3Game& {
        Match3Screen& s = screen();
        if (!s.ready || !s.m3Game) throw HarnessError(std::string(command) + ": no match-3 game is running");
        if (!s.m3Game->settled() || s.m3Game->tilesTweening() > 0 || s.m3Game->isSwapping())
            throw HarnessError(std::string(command) + ": the board is not at rest");
        return *s.m3Game;
    };
    harness.registerCommand("m3-lay", [board](Harness&, const Command& c) {
        Match3Game& b = board("m3-lay");
        if (c.args.size() != 8) throw HarnessError("m3-lay: needs eight rows");
        // Rows are parsed into a local grid first, so a bad word or letter throws before the board
        // is touched.
        Match3Game::Grid g{};
        int cups = 0;
        for (int r = 0; r < 8; ++r) {
            if (c.args[static_cast<std::size_t>(r)].size() != 8) throw HarnessError("m3-lay: a row is eight cells");
            for (int col = 0; col < 8; ++col) {
                const int k = cellKind(c.args[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]);
                if (k < 0) throw HarnessError("m3-lay: no cell kind " + c.args[static_cast<std::size_t>(r)]);
                g[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = k;
                // The comparison adds 1 for a cup and 0 otherwise, so a layout with D in two cells
                // ends with 2.
                cups += k == Match3Tile::DROP_ITEM_TILE;
            }
        }
        // Kinds first, then the count of drop items that belongs to them, and the pictures last so
        // that they are redrawn from the new grid.
        b.lay(g);
        b.play().totalDropItemOnBoard = cups;
        screen().redrawBoard();
    });
    harness.registerCommand("m3-webs", [board](Harness&, const Command& c) {
        Match3Game& b = board("m3-webs");
        if (c.args.size() != 8) throw HarnessError("m3-webs: needs eight rows");
        int count = 0;
        for (int r = 0; r < 8; ++r) {
            const std::string& row = c.args[static_cast<std::size_t>(r)];
            if (row.size() != 8) throw HarnessError("m3-webs: a row is eight cells");
            for (int col = 0; col < 8; ++col) {
                const char w = row[static_cast<std::size_t>(col)];
                if (w != '.' && w != 's' && w != 'b') throw HarnessError("m3-webs: cells are . s b");
                b.setWeb(r, col,
                         w == 'b'   ? Match3Game::Web::Big
                         : w == 's' ? Match3Game::Web::Small
                                    : Match3Game::Web::None);
                // A big web counts once, like a small one: the row .sb..... adds 2.
                count += w != '.';
            }
        }
        // The total includes webs already destroyed, so those are added back. With 5 marked cells
        // and 3 destroyed earlier it becomes 8, and total minus destroyed is again the 5 on the
        // board.
        b.play().totalJelly = count + b.play().jellyDestroyed;
        screen().redrawBoard();
    });
    harness.registerCommand("m3-set", [](Harness&, const Command& c) {
        Match3Screen& s = screen();
        // Needs only a game object, neither a ready screen nor a board at rest, so counters can be
        // changed in the middle of a move.
        if (!s.m3Game) throw HarnessError("m3-set: no match-3 game is running");
        if (c.args.size() != 2) throw HarnessError("m3-set: moves|progress N");
        int n = 0;
        try {
            // std::stoi throws both for text that does not start with a number and for a value
            // outside int; either becomes a HarnessError. It stops at the first character that is
            // not a digit, so 12x is read as 12.
            n = std::stoi(c.args[1]);
        } catch (const std::exception&) {
            throw HarnessError("m3-set: not a number: " + c.args[1]);
        }
        if (c.args[0] == "moves") {
            // The counter is written before moveUpdated, which lets the screen respond to the new
            // value; progress below is only stored.
            s.m3Game->play().totalMoveLeft = n;
            s.moveUpdated();
        } else if (c.args[0] == "progress") {
            s.m3Game->play().tileMatchProgress = n;
        } else {
            throw HarnessError("m3-set: moves|progress N");
        }
    });
    harness.registerCommand("m3-swap", [](Harness&, const Command& c) {
        Match3Screen& s = screen();
        if (!s.ready || !s.m3Game) throw HarnessError("m3-swap: no match-3 game is running");
        if (c.args.size() != 4) throw HarnessError("m3-swap: X1 Y1 X2 Y2");
        // The order is column, row, column, row: v[0] and v[2] are columns, v[1] and v[3] rows,
        // the reverse of the row-first indexing in m3-lay.
        int v[4];
        for (int i = 0; i < 4; ++i) {
            try {
                v[i] = std::stoi(c.args[static_cast<std::size_t>(i)]);
            } catch (const std::exception&) {
                throw HarnessError("m3-swap: not a cell: " + c.args[static_cast<std::size_t>(i)]);
            }
        }
        // A drag between the two cells' centres in board units.
        const auto cx = [](int col) { return static_cast<double>(Match3Game::tileOffsetX + col * 68 + 34); };
        // Cells are 68 units apart and 34 is half a cell, so column 2 has its centre at
        // tileOffsetX + 170 and row 0 at tileOffsetY + 34.
        const auto cy = [](int row) { return static_cast<double>(Match3Game::tileOffsetY + row * 68 + 34); };
        // The drag goes through the board's own touch entry, so its rules decide whether the swap
        // starts. Began must come first to pick the tile that Moved then drags.
        s.m3Game->touch(Match3Game::Phase::Began, cx(v[0]), cy(v[1]));
        s.m3Game->touch(Match3Game::Phase::Moved, cx(v[2]), cy(v[3]));
        // A swap that has begun by the time touch returns is the sign of success; otherwise the
        // command fails here.
        if (!s.m3Game->isSwapping()) throw HarnessError("m3-swap: the board refused the swap");
    });
}

}  // namespace game
