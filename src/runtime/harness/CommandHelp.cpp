/*
 * Holds the one-line reference for the runtime's script commands and hands it to a Harness. The
 * table is plain constant data, and describeBuiltinCommands copies each row into the harness's
 * help map, which scriptHelp later joins with the registered handlers by command name. Nothing
 * here registers or runs a command, so a row and its handler have to be kept in step by hand.
 */
#include "runtime/harness/CommandHelp.h"

#include "runtime/harness/Harness.h"

namespace rt::harness {

namespace {

// One row of the table. The pointers refer to string literals, which live for the whole run and
// let the table be constexpr.
struct Entry {
    // Must equal the name passed to registerCommand, letter for letter. With a mismatch,
    // scriptHelp prints the command as not described and leaves this row out, since it walks the
    // registered commands only.
    const char* name;
    // Printed in place of the name as Markdown code, so it has to repeat the command word and must
    // hold no backtick itself. For frames, the reference shows "frames N", not the bare key.
    const char* usage;
    // Follows the usage on the same line of the reference, so it must hold no line break.
    const char* meaning;
};

// One line each: what a script author needs to write the command and trust what it does.
constexpr Entry kBuiltins[] = {
    {"frames", "frames N", "steps N frames of the game"},
    {"wait", "wait SECONDS", "steps the frames of SECONDS of game time at the current frame rate"},
    {"until-ready", "until-ready [SECONDS]",
     "steps until the current screen is ready and the gates are open (default 60 s of game time)"},
    {"until-screen", "until-screen CLASS [SECONDS]",
     "steps until CLASS is the current screen, ready, with the gates open (default 60 s); a screen that shows a "
     "loading tip "
     "(the hidden-object and match-3 screens) keeps the gates shut until a tap, so tap the tip first"},
    {"tap", "tap X Y", "a touch down at stage point (X, Y), one frame, and up"},
    {"down", "down X Y", "a touch begins at (X, Y)"},
    {"move", "move X Y", "the touch moves to (X, Y)"},
    {"up", "up X Y", "the touch ends at (X, Y)"},
    {"hover", "hover X Y", "the mouse moves to (X, Y) with no button down"},
    {"drag", "drag X1 Y1 X2 Y2 [FRAMES]", "a touch from (X1, Y1) to (X2, Y2) over FRAMES frames (default 10)"},
    {"pinch", "pinch CX CY FROM TO [FRAMES]",
     "two fingers on a horizontal line through (CX, CY), spreading or closing from FROM to TO apart"},
    {"key", "key NAME", "presses a key: escape, back, space, tab, enter, backspace, arrows, a letter or a code"},
    {"type", "type TEXT", "types TEXT (into the text field that has the focus)"},
    {"focus", "focus lost|gained", "the window loses or regains the focus, as when the player switches away"},
    {"clock", "clock +SECONDS", "moves the device clock on by SECONDS (headless only); game time does not jump"},
    {"screenshot", "screenshot FILE", "writes the stage as a PNG picture"},
    {"dump-tree", "dump-tree FILE|-",
     "writes the display tree as JSON (names, classes, bounds, texts, textures, and each text field's textBounds: "
     "where its laid-out lines land)"},
    {"dump-state", "dump-state FILE|-", "writes the state dump as JSON: a section per state class, screen and window"},
    {"dump-save", "dump-save FILE|-", "writes the stored profile and universal save as JSON, as they are on disk"},
    {"dump-live", "dump-live FILE|-",
     "writes the live counts: resident memory, display objects, tweens, delayed calls, timelines, open files"},
    {"expect-field", "expect-field PATH VALUE",
     "fails unless the state dump's field at the dotted PATH (TPlayerData.totalCoins) reads VALUE"},
    {"expect-screen", "expect-screen CLASS", "fails unless CLASS is the current screen"},
    {"expect-window", "expect-window CLASS|none", "fails unless CLASS is the top window (or no window is open)"},
    {"expect-text", "expect-text TEXT", "fails unless a shown text reads TEXT"},
    {"expect-no-text", "expect-no-text TEXT", "fails when a shown text reads TEXT"},
    {"tap-text", "tap-text TEXT", "taps the centre of the shown text that reads TEXT, as a finger would"},
    {"tap-name", "tap-name NAME", "taps the centre of the shown display object named NAME"},
    {"log", "log TEXT", "writes TEXT to the log (standard error)"},
    {"monkey", "monkey EVENTS [SEED]",
     "plays EVENTS seeded random events weighted like a player (taps, drags, keys, focus, clock jumps, pinches)"},
    {"ad", "ad EVENT [FAMILY] [TEXT]",
     "simulated advertising answers (--services sim): ready, unavailable, granted, dismissed, failed, "
     "interstitial, more-games, currency; FAMILY is success, helper or neutral"},
    {"billing", "billing EVENT [PRODUCT]",
     "simulated billing answers (--services sim): success, failure, consumed, consume-failed, unsupported; "
     "billing auto-consume on|off"},
    {"share", "share EVENT",
     "simulated sharing answers (--services sim): logged-in, logged-out, login-cancelled, login-failed, "
     "permissions-updated, permissions-failed, finished, cancelled, failed"},
};

}  // namespace

// The Harness constructor calls this after its own registrations, though handlers and descriptions
// sit in separate maps and either may come first. A description already stored under one of these
// names is overwritten, and one stored later replaces the row's text.
void describeBuiltinCommands(Harness& harness) {
    for (const Entry& e : kBuiltins) harness.describeCommand(e.name, e.usage, e.meaning);
}

}  // namespace rt::harness
