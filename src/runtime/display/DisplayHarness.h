#pragma once

#include "runtime/core/Json.h"

#include <string>

namespace rt {

class DisplayObject;
class Stage;
namespace harness {
class Harness;
}

// The display tree as JSON: per object its class, name, stage bounds, visible, touchable,
// alpha, text and texture name, with its children.
Json dumpDisplayTree(const DisplayObject& root);

// Whether the object and all its ancestors are visible with some alpha (it can be seen).
bool isShown(const DisplayObject& object);

// The top-most shown object whose text is `text` (or, when none is, contains it); nullptr
// when there is none. Line breaks in texts compare as spaces.
DisplayObject* findShownText(DisplayObject& root, const std::string& text);

// Installs the tree dumper and the commands tap-text, tap-name, expect-text and
// expect-no-text on the harness, all working on `stage`. The stage must outlive the harness's use.
void installDisplayHarness(harness::Harness& harness, Stage& stage);

}  // namespace rt
