/*
 * Lets test scripts and the monkey see and operate the display tree. Installing it hooks a stage
 * into the harness: a JSON dump of the tree, a source of pressable targets, and commands that tap
 * or check texts and names. The lookups share one walk in drawing order, so a later match lies
 * above an earlier one. Taps are turned into stage points and sent through the harness's own tap
 * command, so whatever object lies at that point receives the touch.
 */
#include "runtime/display/DisplayHarness.h"

#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/harness/Harness.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace rt {
namespace {

// Keeps two decimals, so 12.3456 becomes 12.35 and tiny float differences do not show up in a
// dump.
double rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Replaces characters one for one, so a caption broken over two lines can be matched by a script
// command written on a single line.
std::string flat(std::string s) {
    for (char& ch : s)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return s;
}

// Every object in drawing order (bottom first).
void walk(DisplayObject& o, const std::function<void(DisplayObject&)>& f) {
    // A disposed object ends the walk for its whole subtree.
    if (o.disposed()) return;
    f(o);
    // The children are copied first, so f may add or remove some without invalidating the loop.
    if (auto* c = dynamic_cast<Container*>(&o))
        for (const auto& child : std::vector<DisplayObjectPtr>(c->children())) walk(*child, f);
}

Point centre(const DisplayObject& o) {
    const Rect b = o.stageBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// The centre of the object's bounds, or, when something else takes a touch there (an object
// partly covered by another), the first point of a grid over its bounds where the object
// itself (or a child of it) would take the touch.
Point exposedPoint(Stage& stage, DisplayObject& o) {
    // A hit on a descendant counts as well, since a button's touch often lands on its picture or
    // caption.
    auto takes = [&](Point p) {
        DisplayObject* hit = stage.hitTest(p);
        return hit && o.isAncestorOf(hit);
    };
    const Point c = centre(o);
    if (takes(c)) return c;
    const Rect b = o.stageBounds();
    constexpr int kSteps = 12;
    // Starting at 1 and stopping at 11 leaves out the edges, where a hit is uncertain. A box 120
    // wide at x = 0 is tried at 10, 20 and so on up to 110, giving at most 121 points.
    for (int j = 1; j < kSteps; ++j)
        for (int i = 1; i < kSteps; ++i) {
            const Point p{b.x + b.width * static_cast<float>(i) / kSteps,
                          b.y + b.height * static_cast<float>(j) / kSteps};
            if (takes(p)) return p;
        }
    // With no exposed point found, the centre is still returned, so the tap goes ahead and lands
    // on whatever covers the object.
    return c;
}

void tapAt(harness::Harness& h, Point p) {
    harness::Command tap;
    tap.name = "tap";
    tap.args = {std::to_string(p.x), std::to_string(p.y)};
    h.execute(tap);
}

// The first shown text on or below the object (a button's caption).
std::string shownText(DisplayObject& o) {
    std::string found;
    walk(o, [&](DisplayObject& d) {
        // Once a text is found the walk still visits the rest, but the empty check keeps the
        // first, which is the lowest in drawing order.
        if (found.empty() && isShown(d)) found = flat(d.displayText());
    });
    return found;
}

// Whether a touch could reach the object: it and every ancestor are visible and touchable.
bool reachable(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->interactive() || o->alpha() <= 0.0f) return false;
    return true;
}

// Shown objects that listen for touches or presses, as monkey targets.
void pressables(Stage& stage, std::vector<harness::MonkeyTarget>& out) {
    walk(stage, [&](DisplayObject& o) {
        if (&o == &stage || !reachable(o)) return;
        // The listener must be on the object itself. A caption inside a listening button is not a
        // target of its own; its text is reported with the button.
        if (!o.hasEventListener(EventType::Touch) && !o.hasEventListener(EventType::Triggered)) return;
        const Rect b = o.stageBounds();
        // Written as a negated condition so that a NaN size is rejected too, which a plain test
        // for <= 0 would let through.
        if (!(b.width > 0 && b.height > 0)) return;
        harness::MonkeyTarget t;
        t.name = o.name();
        t.text = shownText(o);
        t.x = b.x, t.y = b.y, t.width = b.width, t.height = b.height;
        DisplayObject* hit = stage.hitTest(centre(o));
        // Judged at the centre alone, so a target marked as covered may still have an exposed part
        // elsewhere.
        t.covered = !hit || (hit != &o && !o.isAncestorOf(hit));
        out.push_back(std::move(t));
    });
}

// Takes the rest of the command line as one piece, so texts and names may contain spaces.
std::string textArg(const harness::Command& c) {
    if (c.rest.empty()) throw harness::HarnessError(c.name + ": needs a text");
    return c.rest;
}

}  // namespace

Json dumpDisplayTree(const DisplayObject& root) {
    Json j = Json::object();
    j.set("class", root.className());
    j.set("name", root.name());
    const Rect b = root.stageBounds();
    Json bounds = Json::object();
    bounds.set("x", rounded(b.x));
    bounds.set("y", rounded(b.y));
    bounds.set("width", rounded(b.width));
    bounds.set("height", rounded(b.height));
    j.set("bounds", std::move(bounds));
    j.set("visible", root.visible());
    j.set("touchable", root.touchable());
    j.set("alpha", rounded(root.alpha()));
    j.set("text", root.displayText());
    j.set("texture", root.textureName());
    // Where the laid-out lines land, which a layout check holds against the box and its panel.
    if (auto* field = dynamic_cast<const TextField*>(&root); field && !field->text().empty()) {
        const Rect t = field->textBounds();
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool first = true;
        // The text box is in the field's own coordinates. Each corner is mapped to the stage and
        // the extremes are kept, because under rotation the top left corner need not remain the
        // smallest.
        for (const Point corner : {Point{t.x, t.y}, Point{t.x + t.width, t.y}, Point{t.x, t.y + t.height},
                                   Point{t.x + t.width, t.y + t.height}}) {
            const Point g = root.localToGlobal(corner);
            x0 = first ? g.x : std::min(x0, g.x), y0 = first ? g.y : std::min(y0, g.y);
            x1 = first ? g.x : std::max(x1, g.x), y1 = first ? g.y : std::max(y1, g.y);
            first = false;
        }
        Json lines = Json::object();
        lines.set("x", rounded(x0));
        lines.set("y", rounded(y0));
        lines.set("width", rounded(x1 - x0));
        lines.set("height", rounded(y1 - y0));
        j.set("textBounds", std::move(lines));
    }
    if (auto* c = dynamic_cast<const Container*>(&root)) {
        Json children = Json::array();
        for (const auto& child : c->children())
            if (!child->disposed()) children.push(dumpDisplayTree(*child));
        j.set("children", std::move(children));
    }
    return j;
}

bool isShown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o->disposed() || !o->visible() || o->alpha() <= 0.0f) return false;
    return true;
}

// Each match overwrites the one before, which leaves the top-most of its kind. An exact match
// beats a partial one even from below: searching for "Play" picks a "Play" caption though "Play
// again" is drawn over it.
DisplayObject* findShownText(DisplayObject& root, const std::string& text) {
    const std::string wanted = flat(text);
    DisplayObject* exact = nullptr;
    DisplayObject* partial = nullptr;
    walk(root, [&](DisplayObject& o) {
        const std::string t = flat(o.displayText());
        if (t.empty() || !isShown(o)) return;
        if (t == wanted)
            exact = &o;
        else if (t.find(wanted) != std::string::npos)
            partial = &o;
    });
    return exact ? exact : partial;
}

void installDisplayHarness(harness::Harness& harness, Stage& stage) {
    Stage* s = &stage;
    harness.setTreeDumper([s] { return dumpDisplayTree(*s); });
    // The size is read once, at installation, whereas the target source walks the live tree each
    // time it is called.
    harness.monkey().setStageSize(s->stageWidth(), s->stageHeight());
    harness.monkey().addTargetSource([s](std::vector<harness::MonkeyTarget>& out) { pressables(*s, out); });

    harness.registerCommand("tap-text", [s](harness::Harness& h, const harness::Command& c) {
        const std::string text = textArg(c);
        DisplayObject* o = findShownText(*s, text);
        if (!o) throw harness::HarnessError("tap-text: no text \"" + text + "\" is shown");
        // A finger taps the caption itself; whatever lies under its centre takes the touch.
        tapAt(h, centre(*o));
    });
    // Unlike tap-text, this aims at a spot where the named object itself takes the touch, so a
    // partly covered object can still be tapped. Names must match exactly, and among several shown
    // objects with the same name the top-most is used.
    harness.registerCommand("tap-name", [s](harness::Harness& h, const harness::Command& c) {
        const std::string name = textArg(c);
        DisplayObject* found = nullptr;
        walk(*s, [&](DisplayObject& o) {
            if (o.name() == name && isShown(o)) found = &o;
        });
        if (!found) throw harness::HarnessError("tap-name: no shown object is named \"" + name + "\"");
        tapAt(h, exposedPoint(*s, *found));
    });
    // A partial match is enough: expecting "Score" passes while "Score: 10" is shown.
    harness.registerCommand("expect-text", [s](harness::Harness&, const harness::Command& c) {
        const std::string text = textArg(c);
        if (!findShownText(*s, text)) throw harness::HarnessError("expect-text: \"" + text + "\" is not shown");
    });
    // Partial matches count here too, so a longer caption containing the text makes this fail. The
    // message quotes the object found, to show which one it was.
    harness.registerCommand("expect-no-text", [s](harness::Harness&, const harness::Command& c) {
        const std::string text = textArg(c);
        if (DisplayObject* o = findShownText(*s, text))
            throw harness::HarnessError("expect-no-text: \"" + text + "\" is shown (" + o->className() + " \"" +
                                        o->displayText() + "\")");
    });
}

}  // namespace rt
