/*
 * Feeds the help text of the game's script commands to the harness from one constant table; it
 * describes the commands and does not make them run.
 */
#include "game/base/ScriptHelp.h"

#include "runtime/harness/Harness.h"

namespace game {

namespace {

// Rows fill these fields by position and all three have the same type, so swapped texts still
// compile and end up in the wrong place in the help.
struct Entry {
    // The bare command word, such as "m3-set". In the table each usage begins with the same word,
    // so a rename has to change both.
    const char* name;
    // Capitals stand for values to fill in, square brackets for optional parts and dots for a
    // repeat or a range. A bar without spaces chooses between words, a bar with spaces between
    // whole forms: "puzzle-start match3 drop quest" and "puzzle-start honey" are both valid, and
    // "m3-set moves 12" sets the moves left.
    const char* usage;
    // Long texts are split into adjacent literals, which the language joins with nothing between
    // them, so each piece before the last ends in its own space.
    const char* meaning;
};

// A missing comma between two texts joins them as well: the row then has too few values and its
// last field is left null. The pointers refer to string literals, which live for the whole run, so
// the table owns nothing and needs no clean-up.
constexpr Entry kGameCommands[] = {
    {"profile-create", "profile-create NAME", "creates a player profile NAME as the create-player window does"},
    {"profile-choose", "profile-choose ROW", "makes the profile in ROW (0-based, as listed) the current one"},
    {"profile-delete", "profile-delete ROW", "deletes the profile in ROW"},
    {"profile-new-game", "profile-new-game", "starts the current profile anew, as the story window's New Game does"},
    {"save", "save", "writes the universal save and the current profile, as the game does after a bigger change"},
    {"set-field", "set-field CLASS.FIELD VALUE",
     "sets a saved field of TSaveData or TPlayerData (headless only), to put a state in place for a run; a date "
     "is {\"date\":MS}, epoch milliseconds"},
    {"open-window", "open-window CLASS [KEY=VALUE ...]",
     "opens a window by its class name (qualified where several share it) with a data record; true/false and "
     "numbers are typed, anything else is text"},
    {"ho-start", "ho-start CODE [SCENE]",
     "starts a story hidden-object level of the mode code (CP, CW, A, MP, F, Cl, B, E, H, ...) in scene 0..14 as "
     "the level map does, energy charged from story level 2"},
    {"ho-play", "ho-play story CODE [SCENE] | extras MODE SEARCH | quest MODE SEARCH [NAME]",
     "starts a hidden-object play of that kind the way its menu does"},
    {"ho-quest", "ho-quest CODE SCENE [NAME...]", "starts a quest play of the mode code in the scene, its quest named"},
    {"puzzle-start", "puzzle-start match3 drop|material|clean [quest] | honey [quest] | fireworks [quest]",
     "starts a puzzle play through its screen's launcher, as the throne room's buttons or a quest letter do"},
    {"m3-start", "m3-start clean|material|drop [first]",
     "starts a match-3 game the way its launcher does (first: the blueprint tutorial's first material game)"},
    {"m3-lay", "m3-lay ROW1 ... ROW8",
     "lays the board at rest: eight words of eight cells (1-6 items, L N K lumber, nails, brick, D cup, B T R bomb, "
     "dynamite, rocket)"},
    {"m3-webs", "m3-webs ROW1 ... ROW8", "lays the cobwebs: eight words of eight cells . (none), s (small), b (big)"},
    {"m3-set", "m3-set moves|progress N", "sets the running match-3 game's moves left or its drop progress"},
    {"m3-swap", "m3-swap X1 Y1 X2 Y2", "drags from the cell in column X1, row Y1 onto its neighbour, as a finger does"},
    {"rope-start", "rope-start",
     "starts a fireworks play through its launcher, as the throne room's rocket button does"},
    {"rope-lay", "rope-lay R0 .. R5",
     "lays the fireworks board: six words of nine pieces, a letter L S T X D (corner, straight, T, cross, dead end) "
     "and a step 0..3 each, then checks it"},
    {"rope-rotate", "rope-rotate X Y", "taps the fireworks piece in column X, row Y (the tutorial's gate key Y_X)"},
    {"ho-hint", "ho-hint 1|2|3",
     "uses a magnifier, binoculars or magnet on the running level as its hint buttons do (a refused hint fails)"},
    {"ho-find", "ho-find [N]",
     "finds N wanted items (default 1) as a player does: taps the first slot's wanted item and waits until "
     "its slot moves on"},
    {"load-ad", "load-ad KIND", "asks the services facade to prepare an advertisement of KIND"},
    {"show-ad", "show-ad KIND [HINT]", "asks the services facade to show an advertisement of KIND"},
    {"social-login", "social-login", "logs in to the social service as the map's login button does"},
    {"share-dialog", "share-dialog TYPE", "opens the share dialog of TYPE"},
    {"tutorial", "tutorial on|off",
     "off keeps every tutorial dialogue from starting and ends the running one, for runs that test something "
     "else; on lets them start again"},
    {"item-panel", "item-panel show|hide",
     "opens or closes the throne room's item collection and crafting panel, as its button and close button do"},
    {"server-clock", "server-clock hold|MS|refused|garbled",
     "the server clock without a network (headless only): hold keeps its fetches pending; MS (epoch "
     "milliseconds), refused or garbled (an unparsable date) answers the pending fetch, else the next one while "
     "holding, else at once"},
    {"random-script", "random-script TOKEN ...",
     "the game's next random draws (all games, not the looks and sounds) answer the tokens in turn: a whole "
     "number, min or max of the range asked, or N*A,B for A,B N times; a number outside its range fails the "
     "script"},
    {"take-screenshot", "take-screenshot N",
     "takes the game's own screenshot N into the gallery of the documents folder"},
};

}  // namespace

// Goes through the table in its own order and hands over every row, so a new row needs no further
// code here.
void describeGameCommands(rt::harness::Harness& harness) {
    for (const Entry& e : kGameCommands) harness.describeCommand(e.name, e.usage, e.meaning);
}

}  // namespace game
