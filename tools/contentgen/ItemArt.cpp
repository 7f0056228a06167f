/*
 * Ties item names to pictures and paints those pictures with cairo. A picture is either an emoji
 * sequence with a tint or the name of a vector recipe drawn by the functions below, and a recipe
 * name wins when it is set. Availability, box size and drawing each make that same choice, so they
 * speak of the same picture for a given look. The recipes paint around the origin in a fixed space
 * of about 100 units, and drawLook alone maps that space to a place, size and angle. The tables
 * are built on first use and only read after that.
 */
#include "ItemArt.h"

#include "ArtKit.h"
#include "Emoji.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace contentgen {

namespace {

// Leaves the recipe name empty, which sends lookAvailable, lookBox and drawLook down their emoji
// branch. Without a second argument the tint is all zero, alpha included.
ItemLook e(const char* seq, Rgba tint = Rgba{0, 0, 0, 0}) { return ItemLook{seq, tint, ""}; }
// The name must match a key of recipes() letter for letter. The compiler can't check this: with a
// wrong name lookAvailable returns false and drawLook paints nothing.
ItemLook p(const char* recipe) { return ItemLook{"", Rgba{0, 0, 0, 0}, recipe}; }

// Painted recipes: width over height, and a drawing into a box of that shape whose longer
// side is 100 units, centred on the origin.
struct Recipe {
    // Read by lookBox to work out the space a picture takes. The scale in drawLook comes from the
    // size alone, so changing this number does not stretch the drawing; it has to describe the
    // shape the function really paints.
    double aspect;
    // A plain function pointer with no room for extra arguments, which is why painters that need
    // colours or a size get a small wrapper. drawLook calls it between cairo_save and
    // cairo_restore, so it may leave colours, line widths and caps changed.
    void (*draw)(cairo_t*);
};

// Expects the caller to have built the path. The fill preserves that path so the stroke can follow
// the same edge, and the stroke then uses it up, leaving the next shape to start fresh. Half the
// line width falls outside the shape. The ink colour, width and round joins stay set afterwards.
void outline(cairo_t* cr, const Rgba& fill, double width = 3) {
    draw::setColor(cr, fill);
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints from back to front: body, stave seams, hoops, then the lid, which covers the upper ends
// of the seams.
void barrel(cairo_t* cr) {
    // Bulging staves between two lids, with iron hoops.
    cairo_move_to(cr, -30, -48);
    // Control points at 46 bulge the side only to 42 at mid-height, since (2 * 30 + 6 * 46) / 8 =
    // 42. The gradient below therefore runs from -42 to 42 and spans the body exactly.
    cairo_curve_to(cr, -46, -20, -46, 20, -30, 48);
    cairo_line_to(cr, 30, 48);
    cairo_curve_to(cr, 46, 20, 46, -20, 30, -48);
    cairo_close_path(cr);
    draw::setLinear(
        cr, -42, 0, 42, 0,
        {{0, Rgba::hex(0x5a3210)}, {0.35, Rgba::hex(0xb07236)}, {0.6, Rgba::hex(0x9a5e28)}, {1, Rgba::hex(0x4a280c)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // The factors 0.75 and 1.25 make each seam bulge in step with the sides. The seam at 22 starts
    // at 16.5, has its controls at 27.5 and reaches 24.75 halfway down. All the seams gather in
    // one path and share a single stroke.
    for (double x : {-22.0, -8.0, 8.0, 22.0}) {
        cairo_move_to(cr, x * 0.75, -47);
        cairo_curve_to(cr, x * 1.25, -15, x * 1.25, 15, x * 0.75, 47);
    }
    draw::setColor(cr, Rgba{0.15, 0.07, 0.02, 0.55});
    cairo_stroke(cr);
    for (double y : {-32.0, 32.0}) {
        cairo_move_to(cr, -41, y);
        // Lowering both control points by 5 makes the middle of the hoop sag by 3.75, so it seems
        // to run round a barrel seen from slightly above. The ends at 41 reach a little past the
        // staves at this height.
        cairo_curve_to(cr, -15, y + 5, 15, y + 5, 41, y);
        cairo_set_line_width(cr, 7);
        draw::setColor(cr, Rgba::hex(0x3a3a40));
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, 1, 0.28);
    // The vertical squash turns the circle into an ellipse 30 wide and 8.4 high on each side of
    // its centre. Dividing the centre by the same 0.28 cancels the squash for the position, so it
    // lands on y = -48, the top edge of the body.
    cairo_arc(cr, 0, -48 / 0.28, 30, 0, 2 * M_PI);
    // Cairo keeps the current path across a restore, already placed in device space. Undoing the
    // scale before the outline keeps the pen round; stroked under the scale, the line would be
    // thinner at top and bottom than at the sides.
    cairo_restore(cr);
    outline(cr, Rgba::hex(0xc88a4a), 2);
}

// The two faces meet along y = 0, from -48 to 48, and the change of gradient there makes the edge
// read as a fold. Only the two colours differ between metals, so a change of shape here alters
// both bars.
void bar(cairo_t* cr, const Rgba& light, const Rgba& dark) {
    // An ingot: its sloping top face, lit, above its front face.
    cairo_move_to(cr, -34, -22);
    cairo_line_to(cr, 34, -22);
    cairo_line_to(cr, 48, 0);
    cairo_line_to(cr, -48, 0);
    cairo_close_path(cr);
    // The gradient covers just this face, from y = -22 to 0, and the front face gets its own from
    // 0 to 22. A gradient replaces the current source, so the ink has to be set again before each
    // stroke.
    draw::setLinear(cr, 0, -22, 0, 0, {{0, light.lighter(0.35)}, {1, light}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, -48, 0);
    cairo_line_to(cr, 48, 0);
    cairo_line_to(cr, 44, 22);
    cairo_line_to(cr, -44, 22);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 0, 0, 22, {{0, light.mix(dark, 0.45)}, {1, dark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    // Line width 3 and the round joins still hold from the first face; only the colour had to be
    // set again.
    cairo_stroke(cr);
    cairo_move_to(cr, -24, -15);
    cairo_line_to(cr, 20, -15);
    draw::setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}
// Binds the colours so that the shared painter fits the one-argument signature of Recipe::draw.
void goldBar(cairo_t* cr) { bar(cr, Rgba::hex(0xf0b830), palette::kGoldDark); }
void steelBar(cairo_t* cr) { bar(cr, Rgba::hex(0xc8d2dc), Rgba::hex(0x3a444e)); }

void cauldron(cairo_t* cr) {
    // With y growing downwards, the sweep from 0 to pi passes through the bottom, from (42, 5) to
    // (-42, 5). It must end on the left because the next line goes on to the left end of the rim.
    cairo_arc(cr, 0, 5, 42, 0, M_PI);
    cairo_line_to(cr, -46, -18);
    cairo_line_to(cr, 46, -18);
    cairo_close_path(cr);
    draw::setRadial(cr, -12, 0, 4, 55, {{0, Rgba::hex(0x5a5a66)}, {1, Rgba::hex(0x141418)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x050505));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.25);
    // Uses the same squash as the lid of the barrel: dividing by 0.25 puts the centre back on y =
    // -18, where the body ends, and the ellipse reaches 11 up and down from there.
    cairo_arc(cr, 0, -18 / 0.25, 44, 0, 2 * M_PI);
    cairo_restore(cr);
    outline(cr, Rgba::hex(0x57c04a), 2.5);
    for (double x : {-18.0, 6.0, 20.0}) {
        // Bubbles further from the middle sit higher: x = 6 gives y = -25.2 and x = 20 gives -28.
        // Each one is painted before the next arc begins, as cairo would otherwise join the arcs
        // with a straight line.
        cairo_arc(cr, x, -24 - std::abs(x) * 0.2, 6, 0, 2 * M_PI);
        outline(cr, Rgba::hex(0x8ae070), 1.5);
    }
    for (double x : {-30.0, 30.0}) {
        cairo_rectangle(cr, x - 5, 40, 10, 8);
        outline(cr, Rgba::hex(0x2a2a30), 2);
    }
}

void beeHive(cairo_t* cr) {
    // Stacked straw rings, widest at the bottom, with a dark door.
    for (int i = 0; i < 5; ++i) {
        // Counts from the bottom up, with centres at 36, 19, 2, -15 and -32 and half widths of 44,
        // 38, 32, 26 and 12. The last one loses 8 more to form a cap. The rings are 22 high but
        // only 17 apart, so each overlaps the one below it by 5, and drawing upwards keeps the
        // upper ring in front.
        const double y = 36 - i * 17, w = 44 - i * 6 - (i == 4 ? 8 : 0);
        cairo_save(cr);
        cairo_translate(cr, 0, y);
        cairo_scale(cr, w, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Has to come before the gradient and the stroke: the gradient is given in recipe
        // coordinates around y, not in the unit circle's, and the stroke needs an unscaled pen.
        cairo_restore(cr);
        draw::setLinear(cr, 0, y - 11, 0, y + 11, {{0, Rgba::hex(0xf6cf62)}, {1, Rgba::hex(0xb07a1e)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, Rgba::hex(0x6a4208));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, 38);
    cairo_scale(cr, 9, 7);
    // From pi to two pi is the upper half of the circle, and the fill closes it with a straight
    // line. That gives a door 18 wide whose sill is at y = 38 and whose top is at y = 31.
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba::hex(0x2a1404));
    cairo_fill(cr);
}

void horn(cairo_t* cr) {
    // A curved drinking horn: a tapering ivory cone, brown bands, a wide brass-rimmed mouth.
    cairo_move_to(cr, -48, -36);
    // The lower edge runs from the tip to the mouth, the straight line after it crosses the mouth,
    // and the second curve returns along the upper edge. The tip is only about 7 units across and
    // the mouth about 45, which gives the taper.
    cairo_curve_to(cr, -34, 18, 4, 34, 30, 10);
    cairo_line_to(cr, 46, -32);
    cairo_curve_to(cr, 18, -8, -18, -8, -42, -40);
    cairo_close_path(cr);
    draw::setLinear(cr, -48, 0, 48, 0,
                    {{0, Rgba::hex(0x5a3a1a)}, {0.35, Rgba::hex(0xe8d6ae)}, {1, Rgba::hex(0xfff4dc)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, -24, 2);
    cairo_line_to(cr, -14, -14);
    // Starts a second band in the same path without a line from the first, so one stroke paints
    // both.
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 12, -10);
    draw::setColor(cr, Rgba::hex(0x7a4a1a));
    cairo_stroke(cr);
    cairo_save(cr);
    // The centre is the midpoint of the mouth edge between (30, 10) and (46, -32), and the half
    // height of 23 is about half that edge's length. Moving either end of the edge means moving
    // this ellipse and its tilt too.
    cairo_translate(cr, 38, -11);
    cairo_rotate(cr, 0.42);
    // The scale comes last in code, so it acts first on the circle: a narrow upright ellipse is
    // made, then tilted by about 24 degrees. Scaling before the rotation would skew it.
    cairo_scale(cr, 8, 23);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba::hex(0x3a2410));
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void pipe(cairo_t* cr) {
    // A bent tobacco pipe: a round bowl and a long stem.
    cairo_move_to(cr, -46, -26);
    cairo_curve_to(cr, -10, -14, 6, 4, 14, 10);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw::setColor(cr, palette::kInk);
    // The stem is stroked twice on the same path, 8 wide in ink and then 5 wide in brown, which
    // leaves an ink edge of 1.5 on each side. Preserving the path here is what lets the second
    // stroke find it.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, Rgba::hex(0x3a2414));
    cairo_stroke(cr);
    // The bowl is painted after the stem so that it hides the stem's end at (14, 10).
    cairo_move_to(cr, 10, -6);
    cairo_line_to(cr, 46, -6);
    cairo_curve_to(cr, 46, 22, 40, 34, 28, 34);
    cairo_curve_to(cr, 16, 34, 10, 22, 10, -6);
    cairo_close_path(cr);
    draw::setLinear(cr, 10, 0, 46, 0, {{0, Rgba::hex(0x5a2a10)}, {0.4, Rgba::hex(0xa05a2a)}, {1, Rgba::hex(0x4a200a)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    // The dark opening spans 12 to 44, just inside the bowl's top edge from 10 to 46. Dividing by
    // 0.3 keeps it at y = -6 under the squash.
    cairo_arc(cr, 28, -6 / 0.3, 16, 0, 2 * M_PI);
    cairo_restore(cr);
    outline(cr, Rgba::hex(0x1a0c04), 2);
}

void staff(cairo_t* cr) {
    // A wizard's staff: a gnarled pole crowned by a glowing gem.
    cairo_move_to(cr, 4, 50);
    cairo_curve_to(cr, -4, 20, 6, -10, -2, -30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 11);
    draw::setColor(cr, palette::kInk);
    // Works like the stem of the pipe: 11 in ink under 7 in brown leaves an edge of 2 on each
    // side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    draw::setColor(cr, Rgba::hex(0x8a5a2a));
    cairo_stroke(cr);
    cairo_move_to(cr, -2, -30);
    cairo_curve_to(cr, -16, -36, -14, -50, -4, -50);
    // Both prongs start at the top of the pole and curl apart around the place of the gem. They
    // are drawn before the glow and the gem, which cover their inner parts.
    cairo_move_to(cr, -2, -30);
    cairo_curve_to(cr, 12, -36, 12, -50, 4, -50);
    cairo_set_line_width(cr, 4);
    draw::setColor(cr, Rgba::hex(0x6a4018));
    cairo_stroke(cr);
    // The glow fades to alpha zero at radius 14, the radius of the circle it fills, so no rim
    // shows. Change the two numbers together.
    draw::setRadial(cr, 0, -42, 1, 14, {{0, Rgba{0.7, 0.95, 1, 0.9}}, {1, Rgba{0.3, 0.6, 1, 0}}});
    cairo_arc(cr, 0, -42, 14, 0, 2 * M_PI);
    cairo_fill(cr);
    art::gem(cr, 0, -42, 7, Rgba::hex(0xa8e8ff), Rgba::hex(0x2a5ad0));
}

// Fixes the centre at the origin and the size at 100, the space that drawLook expects of a recipe.
void binocularPicture(cairo_t* cr) { art::binoculars(cr, 0, 0, 100); }
void magnetPicture(cairo_t* cr) { art::magnet(cr, 0, 0, 100); }

const std::map<std::string, Recipe>& recipes() {
    // Built once, on the first call, and never changed, so the iterators that lookBox and drawLook
    // take from it stay valid. The keys are recipe names, not item names: "pipe" serves the looks
    // "smoking_pipe" and "gold_pipe" as well as a scene object.
    static const std::map<std::string, Recipe> r = {
        {"barrel", {0.9, barrel}},        {"gold bar", {2.1, goldBar}},  {"steel bar", {2.1, steelBar}},
        {"cauldron", {1.0, cauldron}},    {"bee hive", {0.95, beeHive}}, {"horn", {1.3, horn}},
        {"pipe", {1.25, pipe}},           {"staff", {0.35, staff}},      {"binoculars", {1.2, binocularPicture}},
        {"magnet", {1.0, magnetPicture}},
    };
    return r;
}

// The tints let one emoji stand for several items. Amethyst, ruby and sapphire are all the gem
// U+1F48E and differ only in these colours. A tint may serve many looks, so changing kPurple
// recolours the magic book, powder, mirror and compass too.
const Rgba kPurple = Rgba::hex(0x9a3ad8, 1.0);
const Rgba kRed = Rgba::hex(0xe0202a, 1.0);
const Rgba kDeepBlue = Rgba::hex(0x1838d0, 1.0);
const Rgba kGoldTint = Rgba::hex(0xe0a820, 0.9);
const Rgba kGrey = Rgba::hex(0x808080, 1.0);
const Rgba kBrown = Rgba::hex(0x8a5a2a, 0.8);

}  // namespace

// The result refers to a table that lives until the program ends, so callers may keep references
// to its entries. Sequences ending in U+FE0F carry the variation selector that asks for the colour
// form of a character that also exists as plain text; it is part of the string and counts when
// sequences are compared.
const std::vector<NamedLook>& collectionLooks() {
    static const std::vector<NamedLook> looks = {
        {"amethyst", e("\U0001F48E", kPurple)},
        {"antique_coin", e("\U0001FA99")},
        {"bee_hive", p("bee hive")},
        {"box", e("\U0001F4E6")},
        {"brooch", e("\U0001F3F5\uFE0F")},
        {"brush", e("\U0001F58C\uFE0F")},
        {"candle", e("\U0001F56F\uFE0F")},
        {"cauldron", p("cauldron")},
        {"chain", e("\u26D3\uFE0F")},
        {"charcoal", e("\U0001FAA8", Rgba::hex(0x202020, 0.9))},
        {"compass", e("\U0001F9ED")},
        {"cup", e("\u2615")},
        {"diamond", e("\U0001F48E", Rgba::hex(0xd8e4f0, 0.85))},
        {"djembe", e("\U0001FA98")},
        {"flute", e("\U0001FA88")},
        {"glass_ball", e("\U0001F52E")},
        {"gold_bar", p("gold bar")},
        {"grape", e("\U0001F347")},
        {"hammer", e("\U0001F528")},
        {"herb", e("\U0001F33F")},
        {"honey_bee", e("\U0001F41D")},
        {"honey_spoon", e("\U0001F944", kGoldTint)},
        {"horn", p("horn")},
        {"jar", e("\U0001FAD9")},
        {"knife", e("\U0001F52A")},
        {"lamp", e("\U0001FA94")},
        {"lion_ornament", e("\U0001F981", kGoldTint)},
        {"lute", e("\U0001FA95")},
        {"magic_book", e("\U0001F4D4", kPurple)},
        {"magic_powder", e("\U0001F9C2", kPurple)},
        {"meat", e("\U0001F356")},
        {"mirror", e("\U0001FA9E")},
        {"mortar", e("\U0001F963", kGrey)},
        {"ore", e("\U0001FAA8", kBrown)},
        {"pearl", e("\U0001F9AA")},
        {"post_horn", e("\U0001F4EF")},
        {"ruby", e("\U0001F48E", kRed)},
        {"sapphire", e("\U0001F48E", kDeepBlue)},
        {"scissors", e("\u2702\uFE0F")},
        {"shell", e("\U0001F41A")},
        {"shield", e("\U0001F6E1\uFE0F")},
        {"skull", e("\U0001F480")},
        {"smoking_pipe", p("pipe")},
        {"staff", p("staff")},
        {"steel", p("steel bar")},
        {"tobacco_leaf", e("\U0001F342")},
        {"trumpet", e("\U0001F3BA")},
        {"vase", e("\U0001F3FA")},
        {"violin", e("\U0001F3BB")},
        {"water", e("\U0001F4A7")},
        {"wood_branch", e("\U0001FAB5")},
        // Amulets.
        {"energy_drink", e("\U0001F9EA")},
        {"double_coins", e("\U0001F4B0")},
        {"moves_card", e("\U0001F0CF")},
        {"lucky_drop", e("\U0001F340")},
        {"exp_star", e("\u2B50")},
        {"energy_refill", e("\U0001F50B")},
        {"pocket_watch", e("\u23F1\uFE0F")},
        {"snowflake", e("\u2744\uFE0F")},
        {"searchlight", e("\U0001F526")},
        {"magnifier_hint", e("\U0001F50D")},
        {"binocular_hint", p("binoculars")},
        {"magnet_hint", e("\U0001F9F2")},
        // Collection gifts: the object each complete set forms.
        {"imperial_dagger", e("\U0001F5E1\uFE0F", kGoldTint)},
        {"ancient_coin", e("\U0001FA99", kBrown)},
        {"crown", e("\U0001F451")},
        {"ancient_vase", e("\U0001F3FA", kBrown)},
        {"goblet", e("\U0001F3C6")},
        {"imperial_shield", e("\U0001F6E1\uFE0F", kGoldTint)},
        {"necklace", e("\U0001F4FF")},
        {"lantern", e("\U0001F3EE")},
        {"magic_mirror", e("\U0001FA9E", kPurple)},
        {"magic_compass", e("\U0001F9ED", kPurple)},
        {"imperial_staff", e("\U0001FA84")},
        {"ancient_book", e("\U0001F4D6", kBrown)},
        {"wiccan_box", e("\U0001F9F0", kPurple)},
        {"royal_meal", e("\U0001F357")},
        {"viking_horn", e("\U0001F4EF", kBrown)},
        {"gold_pipe", p("pipe")},
        {"elixir", e("\u2697\uFE0F")},
        {"ancient_fossil", e("\U0001F9B4")},
        {"honey_jar", e("\U0001F36F")},
        {"gramofone", e("\U0001F4FB")},
    };
    return looks;
}

// These looks use no tint, unlike those of the collection. The two tables stand apart even where
// names agree, so a new picture for "candle" in one leaves the other as it is. Nothing in this
// code reads the string of letters after each look; it is handed on with the entry.
const std::vector<SceneObject>& sceneObjects() {
    static const std::vector<SceneObject> objects = {
        {"key", e("\U0001F511"), "hsbtw"},
        {"old key", e("\U0001F5DD\uFE0F"), "hmsbtwo"},
        {"padlock", e("\U0001F512"), "htwo"},
        {"hourglass", e("\u231B"), "hmsb"},
        {"candle", e("\U0001F56F\uFE0F"), "hmsbk"},
        {"oil lamp", e("\U0001FA94"), "hmst"},
        {"red book", e("\U0001F4D5"), "hsmb"},
        {"green book", e("\U0001F4D7"), "hsm"},
        {"blue book", e("\U0001F4D8"), "hsm"},
        {"books", e("\U0001F4DA"), "hs"},
        {"scroll", e("\U0001F4DC"), "hsmwo"},
        {"feather", e("\U0001FAB6"), "hsmgo"},
        {"magnifier", e("\U0001F50D"), "hs"},
        {"crown", e("\U0001F451"), "hbw"},
        {"ring", e("\U0001F48D"), "hb"},
        {"gem", e("\U0001F48E"), "hbm"},
        {"bell", e("\U0001F514"), "hkgo"},
        {"hammer", e("\U0001F528"), "twho"},
        {"axe", e("\U0001FA93"), "twgo"},
        {"dagger", e("\U0001F5E1\uFE0F"), "wh"},
        {"swords", e("\u2694\uFE0F"), "w"},
        {"shield", e("\U0001F6E1\uFE0F"), "wo"},
        {"bow", e("\U0001F3F9"), "wo"},
        {"wrench", e("\U0001F527"), "t"},
        {"gear", e("\u2699\uFE0F"), "tm"},
        {"chain", e("\u26D3\uFE0F"), "twh"},
        {"horseshoe magnet", e("\U0001F9F2"), "tm"},
        {"scissors", e("\u2702\uFE0F"), "hsbk"},
        {"paperclip", e("\U0001F4CE"), "s"},
        {"pushpin", e("\U0001F4CC"), "s"},
        {"ruler", e("\U0001F4CF"), "st"},
        {"fountain pen", e("\U0001F58B\uFE0F"), "sb"},
        {"pencil", e("\u270F\uFE0F"), "s"},
        {"paintbrush", e("\U0001F58C\uFE0F"), "sht"},
        {"envelope", e("\u2709\uFE0F"), "sbho"},
        {"parcel", e("\U0001F4E6"), "to"},
        {"money bag", e("\U0001F4B0"), "hwo"},
        {"old coin", e("\U0001FA99"), "hwo"},
        {"dice", e("\U0001F3B2"), "hb"},
        {"chess pawn", e("\u265F\uFE0F"), "hs"},
        {"puzzle piece", e("\U0001F9E9"), "hb"},
        {"teddy bear", e("\U0001F9F8"), "b"},
        {"gift", e("\U0001F381"), "hb"},
        {"ribbon", e("\U0001F380"), "hb"},
        {"trophy", e("\U0001F3C6"), "hw"},
        {"medal", e("\U0001F3C5"), "hw"},
        {"violin", e("\U0001F3BB"), "hb"},
        {"trumpet", e("\U0001F3BA"), "hw"},
        {"guitar", e("\U0001F3B8"), "hb"},
        {"drum", e("\U0001F941"), "hw"},
        {"banjo", e("\U0001FA95"), "ho"},
        {"accordion", e("\U0001FA97"), "h"},
        {"alarm clock", e("\u23F0"), "hb"},
        {"mantel clock", e("\U0001F570\uFE0F"), "hsb"},
        {"compass", e("\U0001F9ED"), "hso"},
        {"telescope", e("\U0001F52D"), "ms"},
        {"globe", e("\U0001F30D"), "sm"},
        {"map", e("\U0001F5FA\uFE0F"), "so"},
        {"lantern", e("\U0001F3EE"), "gok"},
        {"flashlight", e("\U0001F526"), "t"},
        {"teapot", e("\U0001FAD6"), "kb"},
        {"coffee cup", e("\u2615"), "ksb"},
        {"teacup", e("\U0001F375"), "kb"},
        {"beer mug", e("\U0001F37A"), "ko"},
        {"wine glass", e("\U0001F377"), "kb"},
        {"bottle", e("\U0001F37E"), "kt"},
        {"jar", e("\U0001FAD9"), "kt"},
        {"bowl", e("\U0001F963"), "k"},
        {"spoon", e("\U0001F944"), "k"},
        {"cutlery", e("\U0001F374"), "k"},
        {"knife", e("\U0001F52A"), "kw"},
        {"salt", e("\U0001F9C2"), "k"},
        {"frying pan", e("\U0001F373"), "k"},
        {"bread", e("\U0001F35E"), "ko"},
        {"cheese", e("\U0001F9C0"), "ko"},
        {"apple", e("\U0001F34E"), "kgo"},
        {"pear", e("\U0001F350"), "kgo"},
        {"grapes", e("\U0001F347"), "kg"},
        {"lemon", e("\U0001F34B"), "k"},
        {"cherries", e("\U0001F352"), "kg"},
        {"strawberry", e("\U0001F353"), "kg"},
        {"carrot", e("\U0001F955"), "kg"},
        {"corn", e("\U0001F33D"), "kgo"},
        {"mushroom", e("\U0001F344"), "gom"},
        {"onion", e("\U0001F9C5"), "k"},
        {"garlic", e("\U0001F9C4"), "k"},
        {"egg", e("\U0001F95A"), "k"},
        {"honey pot", e("\U0001F36F"), "kg"},
        {"pie", e("\U0001F967"), "k"},
        {"cake", e("\U0001F370"), "kb"},
        {"cookie", e("\U0001F36A"), "k"},
        {"candy", e("\U0001F36C"), "b"},
        {"pretzel", e("\U0001F968"), "k"},
        {"croissant", e("\U0001F950"), "k"},
        {"baguette", e("\U0001F956"), "k"},
        {"pumpkin", e("\U0001F383"), "gt"},
        {"tomato", e("\U0001F345"), "k"},
        {"chili", e("\U0001F336\uFE0F"), "k"},
        {"watermelon", e("\U0001F349"), "kg"},
        {"banana", e("\U0001F34C"), "k"},
        {"pineapple", e("\U0001F34D"), "k"},
        {"peach", e("\U0001F351"), "kg"},
        {"fish", e("\U0001F41F"), "k"},
        {"crab", e("\U0001F980"), "k"},
        {"seashell", e("\U0001F41A"), "hb"},
        {"snail", e("\U0001F40C"), "go"},
        {"butterfly", e("\U0001F98B"), "go"},
        {"bee", e("\U0001F41D"), "g"},
        {"ladybug", e("\U0001F41E"), "go"},
        {"spider", e("\U0001F577\uFE0F"), "tmh"},
        {"cat", e("\U0001F408"), "hbo"},
        {"mouse", e("\U0001F401"), "tkh"},
        {"owl", e("\U0001F989"), "msg"},
        {"frog", e("\U0001F438"), "gm"},
        {"rabbit", e("\U0001F407"), "go"},
        {"duck", e("\U0001F986"), "go"},
        {"bird", e("\U0001F426"), "go"},
        {"parrot", e("\U0001F99C"), "gb"},
        {"squirrel", e("\U0001F43F\uFE0F"), "go"},
        {"hedgehog", e("\U0001F994"), "go"},
        {"turtle", e("\U0001F422"), "g"},
        {"snake", e("\U0001F40D"), "mg"},
        {"bat", e("\U0001F987"), "mt"},
        {"rose", e("\U0001F339"), "gb"},
        {"tulip", e("\U0001F337"), "gb"},
        {"sunflower", e("\U0001F33B"), "go"},
        {"daisy", e("\U0001F33C"), "go"},
        {"cactus", e("\U0001F335"), "g"},
        {"clover", e("\U0001F340"), "go"},
        {"maple leaf", e("\U0001F341"), "go"},
        {"herbs", e("\U0001F33F"), "gkm"},
        {"seedling", e("\U0001F331"), "g"},
        {"bone", e("\U0001F9B4"), "tm"},
        {"skull", e("\U0001F480"), "mt"},
        {"crystal ball", e("\U0001F52E"), "m"},
        {"magic wand", e("\U0001FA84"), "m"},
        {"test tube", e("\U0001F9EA"), "m"},
        {"alembic", e("\u2697\uFE0F"), "m"},
        {"top hat", e("\U0001F3A9"), "mb"},
        {"cap", e("\U0001F9E2"), "o"},
        {"boot", e("\U0001F462"), "bo"},
        {"shoe", e("\U0001F45E"), "bo"},
        {"high heel", e("\U0001F460"), "b"},
        {"gloves", e("\U0001F9E4"), "bow"},
        {"scarf", e("\U0001F9E3"), "bo"},
        {"socks", e("\U0001F9E6"), "b"},
        {"dress", e("\U0001F457"), "b"},
        {"handbag", e("\U0001F45C"), "b"},
        {"purse", e("\U0001F45B"), "bh"},
        {"glasses", e("\U0001F453"), "sb"},
        {"umbrella", e("\u2602\uFE0F"), "ob"},
        {"lipstick", e("\U0001F484"), "b"},
        {"mirror", e("\U0001FA9E"), "b"},
        {"soap", e("\U0001F9FC"), "bk"},
        {"sponge", e("\U0001F9FD"), "k"},
        {"basket", e("\U0001F9FA"), "kgot"},
        {"broom", e("\U0001F9F9"), "tk"},
        {"bucket", e("\U0001FAA3"), "tgo"},
        {"ladder", e("\U0001FA9C"), "t"},
        {"saw", e("\U0001FA9A"), "t"},
        {"screwdriver", e("\U0001FA9B"), "t"},
        {"bolt", e("\U0001F529"), "t"},
        {"pickaxe", e("\u26CF\uFE0F"), "to"},
        {"yarn", e("\U0001F9F6"), "b"},
        {"thread", e("\U0001F9F5"), "b"},
        {"safety pin", e("\U0001F9F7"), "b"},
        {"anchor", e("\u2693"), "t"},
        {"kite", e("\U0001FA81"), "g"},
        {"boomerang", e("\U0001FA83"), "o"},
        {"amphora", e("\U0001F3FA"), "hg"},
        {"urn", e("\u26B1\uFE0F"), "hm"},
        {"mask", e("\U0001F3AD"), "hb"},
        {"rock", e("\U0001FAA8"), "go"},
        {"log", e("\U0001FAB5"), "got"},
        {"post horn", e("\U0001F4EF"), "ow"},
        {"bookmark", e("\U0001F516"), "s"},
        {"price tag", e("\U0001F3F7\uFE0F"), "t"},
        {"lollipop", e("\U0001F36D"), "b"},
        {"drumstick", e("\U0001F357"), "k"},
        {"roast meat", e("\U0001F356"), "k"},
        {"milk", e("\U0001F95B"), "k"},
        {"nest", e("\U0001FABA"), "g"},
        {"rosette", e("\U0001F3F5\uFE0F"), "hb"},
        {"wheat", e("\U0001F33E"), "gok"},
        {"bouquet", e("\U0001F490"), "bg"},
        {"blossom", e("\U0001F338"), "g"},
        {"chestnut", e("\U0001F330"), "go"},
        {"mousetrap", e("\U0001FAA4"), "tk"},
        {"fishing rod", e("\U0001F3A3"), "go"},
        {"dog", e("\U0001F415"), "o"},
        {"horse", e("\U0001F40E"), "o"},
        {"rooster", e("\U0001F413"), "o"},
        {"chick", e("\U0001F424"), "go"},
        {"sheep", e("\U0001F411"), "o"},
        {"stew pot", e("\U0001F372"), "k"},
        {"needle", e("\U0001FAA1"), "b"},
        {"rope", e("\U0001FAA2"), "to"},
        {"amulet", e("\U0001F9FF"), "mb"},
        {"beads", e("\U0001F4FF"), "mb"},
        {"potato", e("\U0001F954"), "k"},
        {"cabbage", e("\U0001F96C"), "kg"},
        {"cucumber", e("\U0001F952"), "k"},
        {"olives", e("\U0001FAD2"), "k"},
        {"coconut", e("\U0001F965"), "k"},
        {"orange", e("\U0001F34A"), "kg"},
        {"palette", e("\U0001F3A8"), "s"},
        {"painting", e("\U0001F5BC\uFE0F"), "hb"},
        {"toothbrush", e("\U0001FAA5"), "b"},
        {"playing card", e("\U0001F0CF"), "hb"},
        {"coral", e("\U0001FAB8"), "h"},
        {"flag", e("\U0001F6A9"), "wo"},
        {"chair", e("\U0001FA91"), "t"},
        {"cauldron", p("cauldron"), "mk"},
        {"bee hive", p("bee hive"), "g"},
        {"gold bar", p("gold bar"), "wht"},
        {"drinking horn", p("horn"), "kwo"},
        {"pipe", p("pipe"), "s"},
        {"wizard staff", p("staff"), "m"},
        {"binoculars", p("binoculars"), "ot"},
        {"barrel", p("barrel"), ""},
    };
    return objects;
}

// Bare sequences with neither name nor tint. Listing them here is what brings them into
// allEmojiSequences. Some also occur in the other tables, such as the ladybug, and that does no
// harm because repeats are dropped there.
const std::vector<std::string>& sceneryEmoji() {
    static const std::vector<std::string> s = {
        "\U0001F578\uFE0F",  // spider web
        "\U0001FAB4",        // potted plant
        "\U0001F33F",        // herb sprig, for garlands
        "\U0001F343",        // leaves in the wind
        "\U0001F33E",        // sheaf
        "\U0001F337",        // tulip
        "\U0001F33C",        // blossom
        "\U0001F3FA",        // amphora
        "\U0001F4DA",        // books
        "\U0001FA91",        // chair
        "\U0001FAB5",        // wood
        "\U0001F332",        // fir
        "\U0001F333",        // tree
        "\U0001F98B",        // butterfly
        "\U0001FAB6",        // feather (the maker's logo)
        "\U0001F41E",        // ladybug
        "\U0001F41D",        // bee
    };
    return s;
}

// Looks painted by a recipe have no sequence and are skipped. The tint is left out, so the four
// coloured gems of the collection and the gem of the scenes all add the same string.
std::vector<std::string> allEmojiSequences() {
    std::vector<std::string> out;
    for (const NamedLook& l : collectionLooks())
        if (!l.look.emoji.empty()) out.push_back(l.look.emoji);
    for (const SceneObject& o : sceneObjects())
        if (!o.look.emoji.empty()) out.push_back(o.look.emoji);
    for (const std::string& s : sceneryEmoji()) out.push_back(s);
    // The sort must come first, because std::unique drops only neighbours that are equal. The bee
    // U+1F41D arrives three times, once from each table, and leaves once. Sorting also makes the
    // result independent of the order of the tables.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Worth asking before drawLook, which returns nothing and so can't report a missing recipe. For a
// painted look only the table is searched; for an emoji look an empty glyph means there is no
// picture.
bool lookAvailable(const ItemLook& look) {
    if (!look.painted.empty()) return recipes().count(look.painted) > 0;
    return !Emoji::glyph(look.emoji).empty();
}

// Gives the upright box that holds the picture after turning, through w and h, which are
// overwritten. Size is the longer side before the turn, so a turned picture can need more than
// size in either direction.
void lookBox(const ItemLook& look, double size, double degrees, double& w, double& h) {
    if (!look.painted.empty()) {
        auto it = recipes().find(look.painted);
        // An unknown recipe counts as square, so the caller still gets a usable box although
        // drawLook paints nothing for that name.
        const double aspect = it == recipes().end() ? 1.0 : it->second.aspect;
        // The longer side gets the full size and the other follows from the aspect. At size 100
        // the barrel with 0.9 is 90 by 100, and the horn with 1.3 is 100 by about 77.
        const double gw = aspect >= 1 ? size : size * aspect, gh = aspect >= 1 ? size / aspect : size;
        const double a = degrees * M_PI / 180;
        // Adds up how far both sides of the turned rectangle reach across; the absolute values
        // make any angle work, negative ones included. A gold bar of size 100 is 100 by 47.6, and
        // at 30 degrees it needs 86.6 + 23.8 = 110.4 across and 50 + 41.2 = 91.2 down.
        w = std::abs(gw * std::cos(a)) + std::abs(gh * std::sin(a));
        h = std::abs(gw * std::sin(a)) + std::abs(gh * std::cos(a));
        return;
    }
    Emoji::box(Emoji::glyph(look.emoji), size, degrees, w, h);
}

// The centre (cx, cy) is also the point the picture turns about. The tint reaches only emoji; a
// painted recipe keeps its own colours whatever look.tint holds.
void drawLook(cairo_t* cr, const ItemLook& look, double cx, double cy, double size, double degrees) {
    if (look.painted.empty()) {
        Emoji::draw(cr, Emoji::glyph(look.emoji), cx, cy, size, degrees, look.tint);
        return;
    }
    auto it = recipes().find(look.painted);
    // Returns before cairo_save, so saves and restores stay paired on this path too.
    if (it == recipes().end()) return;
    // Recipes draw with their longer side 100 units (plus their outline).
    const double k = size / 104.0;
    cairo_save(cr);
    // Cairo applies the last transform first, so a point is scaled, turned about the recipe's own
    // origin and only then moved. With size 52, 90 degrees and centre (200, 100), the recipe point
    // (50, 0) becomes (25, 0), then (0, 25), then (200, 125). Moving after the rotation would
    // swing the centre away too.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, k, k);
    if (it->second.aspect < 1) {
        // Tall recipes are drawn in a 100-high box whose width is the aspect.
    }
    // The context should have no path pending here, because a recipe's first fill paints whatever
    // path is current and the save above does not set an old one aside.
    it->second.draw(cr);
    cairo_restore(cr);
}

}  // namespace contentgen
