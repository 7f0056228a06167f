#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace contentgen {

// How one object picture is drawn: an emoji sequence (optionally recoloured) or one of the
// few objects the emoji font has no picture for, painted here.
struct ItemLook {
    std::string emoji;      // UTF-8 sequence, "" when painted
    Rgba tint{0, 0, 0, 0};  // recolouring of the emoji (alpha 0: none)
    std::string painted;    // name of the painted recipe, "" for an emoji
};

// A named picture: the collection, ingredient and amulet pictures of the "items" atlas and
// the findable objects of the scenes.
struct NamedLook {
    std::string name;
    ItemLook look;
};

// The 51 collection and ingredient pictures (named as the item names lower-cased with "_"
// for the blank, in item-id order) followed by the amulet pictures and the collection gifts.
const std::vector<NamedLook>& collectionLooks();
// Every emoji sequence that any picture of the generator uses.
std::vector<std::string> allEmojiSequences();

// Draws a look centred on (cx, cy), its longer side `size` units, turned `degrees` clockwise.
void drawLook(cairo_t* cr, const ItemLook& look, double cx, double cy, double size, double degrees = 0);
// The box of a look at that size and turn.
void lookBox(const ItemLook& look, double size, double degrees, double& w, double& h);
// False when neither the emoji font nor a painted recipe draws it.
bool lookAvailable(const ItemLook& look);

// Emoji sequences of the scene art (scenery, overlays) besides the item looks.
const std::vector<std::string>& sceneryEmoji();

}  // namespace contentgen

namespace contentgen {

// A findable object of the scenes: its plain name, its picture and the scene themes it
// suits (letters: o road and gate, g garden, m magic, s study, k kitchen, w arms, t storage,
// b bedroom, h any room).
struct SceneObject {
    std::string name;
    ItemLook look;
    std::string themes;
};
const std::vector<SceneObject>& sceneObjects();

}  // namespace contentgen
