/*
 * Gives the test harness a JSON snapshot of the running tutorial and a command that switches the
 * tutorial off and on. The snapshot is read from the live TutorialManager found through Global,
 * and missing widgets are reported with plain default values instead of failing. The command
 * changes the same manager, so a later snapshot reflects it.
 */
#include "game/managers/TutorialHarness.h"

#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/harness/Harness.h"

namespace game {
namespace {

// A null button gives the same keys as a real one: not shown, empty caption, position 0, 0.
rt::Json buttonJson(const cButton* b) {
    rt::Json j = rt::Json::object();
    j.set("shown", b && b->visible());
    j.set("caption", b ? b->text() : std::string());
    j.set("x", b ? b->x() : 0.0);
    j.set("y", b ? b->y() : 0.0);
    return j;
}

// The position among the parent's children, or -1 for a null or unattached object. Under one
// parent a higher index lies in front, so the three layer indices can be compared.
int indexIn(const rt::DisplayObject* o) {
    if (!o || !o->parent()) return -1;
    return o->parent()->getChildIndex(o);
}

rt::Json tutorialJson() {
    rt::Json j = rt::Json::object();
    Global* g = Global::find();
    TutorialManager* t = g ? g->tutorialManager.get() : nullptr;
    // Without a manager the section is an empty object, not a set of defaults.
    if (!t) return j;
    j.set("currentDialogueID", t->currentDialogueID);
    j.set("dialogueCounter", t->dialogueCounter);
    j.set("nextDialogueIsAboveWindow", t->nextDialogueIsAboveWindow);
    j.set("textBoxVisible", t->boxShowing());
    j.set("buttonVisible", t->waitingForPlayer());
    j.set("blockerVisible", t->touchBlocker && t->touchBlocker->visible());
    rt::Json box = rt::Json::object();
    box.set("x", t->container ? t->container->x() : 0.0);
    box.set("y", t->container ? t->container->y() : 0.0);
    box.set("scale", t->container ? t->container->scaleX() : 0.0);
    j.set("box", std::move(box));
    // Speaker and text are reported only while their fields are visible, so words kept from a
    // hidden step do not appear.
    j.set("speaker", t->charNameText && t->charNameText->visible() ? t->speakerName : std::string());
    j.set("text", t->text && t->text->visible() ? t->text->text() : std::string());
    j.set("main", buttonJson(t->button.get()));
    j.set("left", buttonJson(t->buttonLeft.get()));
    j.set("right", buttonJson(t->buttonRight.get()));
    rt::Json arrow = rt::Json::object();
    arrow.set("shown", t->arrow && t->arrow->visible());
    arrow.set("x", t->arrow ? t->arrow->x() : 0.0);
    arrow.set("y", t->arrow ? t->arrow->y() : 0.0);
    arrow.set("rotation", t->arrow ? t->arrow->rotation() : 0.0);
    j.set("arrow", std::move(arrow));
    j.set("layerIndex", indexIn(t));
    j.set("questLayerIndex", indexIn(g->questManager.get()));
    j.set("windowLayerIndex", indexIn(g->windowManager.get()));
    return j;
}

}  // namespace

void installTutorialHarness(rt::harness::Harness& harness) {
    harness.setStateSection("TutorialManager", tutorialJson);
    // "tutorial off" keeps every dialogue from starting (and ends the one running), for runs
    // that test something else; "tutorial on" lets them start again.
    harness.registerCommand("tutorial", [](rt::harness::Harness&, const rt::harness::Command& c) {
        const std::string mode = c.args.empty() ? std::string() : c.args[0];
        // Both checks throw before anything is changed, so a rejected command leaves the tutorial
        // as it was.
        if (mode != "on" && mode != "off") throw rt::harness::HarnessError("tutorial: expected on or off");
        Global* g = Global::find();
        if (!g || !g->tutorialManager) throw rt::harness::HarnessError("tutorial: no tutorial layer");
        TutorialManager& t = *g->tutorialManager;
        // While this is set, checkTut and showTutorial return at once. "on" only clears it and
        // does not resume the dialogue that "off" ended.
        t.switchedOff = mode == "off";
        if (t.switchedOff) {
            t.hideTutorial(false);
            // With the id at -1 the button gate admits every button again.
            t.currentDialogueID = -1;
            t.dialogueCounter = -1;
        }
    });
}

}  // namespace game
