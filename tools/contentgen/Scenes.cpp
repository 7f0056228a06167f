#include "Scenes.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Emoji.h"
#include "ItemArt.h"
#include "Output.h"
#include "SceneArt.h"
#include "SceneCover.h"
#include "SceneGrade.h"
#include "ScenePlaces.h"

#include "runtime/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace contentgen {

const std::vector<std::string>& sceneStems() {
    static const std::vector<std::string> stems = {
        "Road To Castle", "Castle Gate", "Hallway",       "Book Shelves", "Queen Desk",
        "Weapon Room",    "Wizard Desk", "Royal Kitchen", "Wizard Room",  "Reading Room",
        "Gazebo",         "Tower",       "Secret Garden", "Storage Room", "King And Queen Bedroom"};
    return stems;
}

namespace {

using R = rt::Random;
double rnd(R& r, double a, double b) { return a + (b - a) * r.nextDouble(); }

constexpr double kLeft = 200, kRight = 1024, kTop = 0, kBottom = 600, kMiddle = 612;

struct SceneStyle {
    std::string themes;     // object themes (see SceneObject)
    bool outdoor;           // items stay off the sky
    double lightX, lightY;  // stage position of the scene's main soft light
    bool pulsingLight;      // the scene's effects pulse "lighting,shade" here
    std::string huntItem;   // the item-hunt object of pack C
    bool huntCoins;         // pack C scatters the ten coins too
};

const SceneStyle& sceneStyle(int scene) {
    static const SceneStyle styles[15] = {
        {"og", true, 800, 120, false, "butterfly", false}, {"ow", true, 660, 250, false, "old key", false},
        {"hw", false, 470, 170, false, "spider", true},    {"sh", false, 612, 150, false, "feather", false},
        {"bsh", false, 845, 260, false, "ribbon", false},  {"wt", false, 615, 110, false, "dagger", false},
        {"msh", false, 500, 200, false, "gem", false},     {"k", false, 855, 380, false, "cherries", true},
        {"mh", false, 497.5, 362.5, true, "gear", false},  {"sbh", false, 615, 200, false, "bookmark", false},
        {"go", true, 834, 225, true, "ladybug", false},    {"th", false, 610, 200, false, "mouse", false},
        {"go", true, 703, 123.5, true, "bee", true},       {"tk", false, 470, 110, false, "candle", false},
        {"bh", false, 335, 180, false, "rose", false},
    };
    return styles[std::clamp(scene, 0, 14)];
}

// One layer of a layout, with the picture its sub-texture shows.
struct Layer {
    std::string name;  // base name, comma, flags: the sub-texture's name too
    double w = 0, h = 0;
    int x = 0, y = 0;
    Atlas::DrawFn draw;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

struct Circle {
    double x, y, r;
};

struct Box {
    double x0, y0, x1, y1;
};

// The alpha of a layer's picture at hd, one byte a unit, for coverage sums.
struct Mask {
    int w = 0, h = 0;
    std::vector<unsigned char> solid;  // alpha >= 128
    int area = 0;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && solid[y * w + x]; }
};

Mask maskOf(const Canvas& c) {
    Mask m;
    m.w = c.width();
    m.h = c.height();
    cairo_surface_flush(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    m.solid.resize(static_cast<std::size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            const bool on = (px >> 24) >= 128;
            m.solid[static_cast<std::size_t>(y) * m.w + x] = on;
            m.area += on;
        }
    return m;
}

// A picture drawn once at hd; the atlases of both sizes paint that drawing.
std::shared_ptr<Canvas> drawnOnce(const Atlas::DrawFn& draw, double w, double h) {
    auto c = std::make_shared<Canvas>(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    draw(c->cr());
    return c;
}
Atlas::DrawFn paintOf(std::shared_ptr<Canvas> c) {
    return [c](cairo_t* cr) {
        cairo_set_source_surface(cr, c->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    };
}

Mask maskOf(const Atlas::DrawFn& draw, double w, double h) { return maskOf(*drawnOnce(draw, w, h)); }

Layer lookLayer(const std::string& name, const ItemLook& look, double size, double degrees) {
    double w = 0, h = 0;
    lookBox(look, size, degrees, w, h);
    Layer l;
    l.name = name;
    l.w = std::ceil(w + 2);
    l.h = std::ceil(h + 2);
    const double lw = l.w, lh = l.h;
    l.draw = [look, size, degrees, lw, lh](cairo_t* cr) { drawLook(cr, look, lw / 2, lh / 2, size, degrees); };
    return l;
}

void placeAt(Layer& l, double cx, double cy) {
    l.x = static_cast<int>(std::lround(cx - l.w / 2));
    l.y = static_cast<int>(std::lround(cy - l.h / 2));
}

// A picture drawn in the scene's light and colours (see SceneGrade).
Atlas::DrawFn graded(Atlas::DrawFn inner, const SceneGrade& grade) {
    return [inner, grade](cairo_t* cr) {
        cairo_push_group(cr);
        inner(cr);
        gradeGroup(cr, grade);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
}

// The soft drop shadow of an item layer: its silhouette, blurred by layering, cast away from
// the light by (dx, dy).
Layer shadowOf(const Layer& item, const std::string& base, double dx, double dy) {
    constexpr double pad = 8;
    Layer s;
    s.name = base + ",sh";
    s.w = item.w + 2 * pad;
    s.h = item.h + 2 * pad;
    s.x = item.x - static_cast<int>(pad) + static_cast<int>(std::lround(dx));
    s.y = item.y - static_cast<int>(pad) + static_cast<int>(std::lround(dy));
    const Atlas::DrawFn inner = item.draw;
    s.draw = [inner](cairo_t* cr) {
        cairo_push_group(cr);
        cairo_translate(cr, pad, pad);
        inner(cr);
        cairo_pattern_t* silhouette = cairo_pop_group(cr);
        const double offsets[][2] = {{0, 0},  {-2, 0}, {2, 0},  {0, -2}, {0, 2},  {-3, -3}, {3, 3},
                                     {-3, 3}, {3, -3}, {-5, 0}, {5, 0},  {0, -5}, {0, 5}};
        for (const auto& o : offsets) {
            cairo_save(cr);
            cairo_translate(cr, o[0], o[1]);
            cairo_set_source_rgba(cr, 0.06, 0.03, 0.0, 0.075);
            cairo_mask(cr, silhouette);
            cairo_restore(cr);
        }
        cairo_pattern_destroy(silhouette);
    };
    return s;
}

Layer coinLayer(int k, R& r) {
    const double d = rnd(r, 28, 34);
    Layer l;
    l.name = "coin_" + std::to_string(k) + ",nm,coin";
    l.w = l.h = std::ceil(d);
    l.draw = [d](cairo_t* cr) { art::coin(cr, d / 2, d / 2, d / 2 - 1.5); };
    return l;
}

// The maker's logo collectible: a feather on a gold medallion.
Layer logoLayer(int k) {
    Layer l;
    l.name = "quillfenlogo_" + std::to_string(k) + ",nm,logo";
    l.w = l.h = 42;
    l.draw = [](cairo_t* cr) {
        cairo_arc(cr, 21, 21, 19, 0, 2 * M_PI);
        draw::setRadial(cr, 16, 15, 2, 22, {{0, palette::kGoldLight}, {0.7, palette::kGold}, {1, palette::kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, palette::kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 21, 21, 14, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0x2a3a7a));
        cairo_fill(cr);
        Emoji::draw(cr, Emoji::glyph("\U0001FAB6"), 21, 21, 22, -20);
    };
    return l;
}

// A soft light of the scene: a warm glow that fades to nothing.
Layer lightLayer(const std::string& name, double size, const Rgba& c, double alpha) {
    Layer l;
    l.name = name;
    l.w = l.h = size;
    l.draw = [size, c, alpha](cairo_t* cr) {
        draw::setRadial(cr, size / 2, size / 2, 0, size / 2,
                        {{0, c.withAlpha(alpha)}, {0.5, c.withAlpha(alpha * 0.45)}, {1, c.withAlpha(0)}});
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_fill(cr);
    };
    return l;
}

// The iron fence of the gate scene, in front of its brazier.
Layer fenceLayer() {
    Layer l;
    l.name = "pagar,bg";
    l.w = 84;
    l.h = 116;
    l.draw = [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double x = 8; x <= 76; x += 17) {
            cairo_move_to(cr, x, 16);
            cairo_line_to(cr, x, 112);
            draw::setColor(cr, palette::kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            draw::setColor(cr, Rgba::hex(0x4a4a52));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            draw::star(cr, x, 10, 7, 2.5, 4);
            draw::setColor(cr, Rgba::hex(0x5a5a62));
            cairo_fill(cr);
        }
        for (double y : {40.0, 96.0}) {
            cairo_rectangle(cr, 2, y, 80, 7);
            draw::setColor(cr, Rgba::hex(0x2a2a30));
            cairo_fill(cr);
        }
    };
    return l;
}

Layer cobwebLayer(const std::string& name, double size, bool right) {
    Layer l;
    l.name = name;
    l.w = l.h = size;
    l.draw = [size, right](cairo_t* cr) {
        const Emoji::Glyph& g = Emoji::glyph("\U0001F578\uFE0F");
        cairo_save(cr);
        if (right) {
            cairo_translate(cr, size, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_push_group(cr);
        Emoji::draw(cr, g, size / 2, size / 2, size * 0.98, 0);
        cairo_pattern_t* web = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, 0.9, 0.88, 0.84, 0.6);  // pale and thin over the scene
        cairo_mask(cr, web);
        cairo_pattern_destroy(web);
        cairo_restore(cr);
    };
    return l;
}

Layer emojiScenery(const std::string& name, const std::string& emoji, double size) {
    ItemLook look{emoji, Rgba{0, 0, 0, 0}, ""};
    return lookLayer(name, look, size, 0);
}

Layer crateLayer(const std::string& name) {
    Layer l;
    l.name = name;
    l.w = 130;
    l.h = 128;
    l.draw = [](cairo_t* cr) {
        // Two crates, the smaller one set askew on the larger: their corners leave gaps.
        auto crate = [cr](double x, double y, double w, double h) {
            cairo_rectangle(cr, x, y, w, h);
            draw::setLinear(cr, 0, y, 0, y + h, {{0, Rgba::hex(0xb07a3a)}, {1, Rgba::hex(0x6a4218)}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, palette::kInk.withAlpha(0.5));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 6);
            draw::setColor(cr, Rgba::hex(0x5a3410));
            cairo_move_to(cr, x + 6, y + 6);
            cairo_line_to(cr, x + w - 6, y + h - 6);
            cairo_stroke(cr);
        };
        crate(4, 62, 122, 62);
        cairo_save(cr);
        cairo_translate(cr, 62, 36);
        cairo_rotate(cr, -0.12);
        crate(-34, -26, 68, 52);
        cairo_restore(cr);
    };
    return l;
}

struct Pack {
    std::vector<Layer> layers;
};

const std::set<std::string>& blockerEmoji() {
    static const std::set<std::string> s = {"\U0001FAB4", "\U0001F3FA", "\U0001FA91",
                                            "\U0001F332", "\U0001F4DA", "\U0001FAB5"};
    return s;
}

// The pool of objects for a scene: every object of its themes that the font draws, in a
// seeded order.
std::vector<const SceneObject*> objectPool(int scene, R& r) {
    std::vector<const SceneObject*> pool, general;
    const std::string& themes = sceneStyle(scene).themes;
    for (const SceneObject& o : sceneObjects()) {
        if (o.name == "barrel" || !lookAvailable(o.look) || blockerEmoji().count(o.look.emoji)) continue;
        const bool fits =
            std::any_of(themes.begin(), themes.end(), [&](char t) { return o.themes.find(t) != std::string::npos; });
        (fits ? pool : general).push_back(&o);
    }
    auto shuffle = [&](std::vector<const SceneObject*>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(r.range(0, static_cast<int>(i) - 1))]);
    };
    shuffle(pool);
    shuffle(general);
    for (const SceneObject* o : general) pool.push_back(o);  // themed first, then anything
    return pool;
}

const SceneObject* objectNamed(const std::string& name) {
    for (const SceneObject& o : sceneObjects())
        if (o.name == name) return &o;
    return nullptr;
}

// What covers an item, by scene and by the kind of place it lies on: ivy on stone walls,
// the bars of the weapon racks, nothing on the other walls.
std::vector<CoverKind> coverKinds(int scene, char where) {
    using K = CoverKind;
    if (where == 'l' || (where == 'w' && (scene == 1 || scene == 2 || scene == 11))) return {K::Leaves};
    if (where == 'w') return scene == 5 ? std::vector<K>{K::Bars} : std::vector<K>{};
    const bool outdoor = sceneStyle(scene).outdoor;
    if (outdoor)
        return where == 'f' ? std::vector<K>{K::Grass, K::Grass, K::Leaves, K::Clutter} : std::vector<K>{K::Leaves};
    const bool study = scene == 3 || scene == 4 || scene == 6 || scene == 8 || scene == 9;
    const bool rough = scene == 1 || scene == 5 || scene == 7 || scene == 11 || scene == 13;
    if (where == 's') {
        if (study) return {K::Book, K::Papers, K::Clutter, K::Clutter};
        if (scene == 7) return {K::Clutter, K::Clutter, K::Leaves};
        if (scene == 14) return {K::Clutter, K::Papers, K::Clutter};
        return {K::Clutter, K::Clutter, K::Papers};
    }
    if (rough) return {K::Straw, K::Clutter, K::Clutter};
    if (study) return {K::Papers, K::Book, K::Clutter, K::Clutter};
    return {K::Clutter, K::Clutter, K::Papers};
}

const Rgba kBookCovers[] = {Rgba::hex(0x8a1a1a), Rgba::hex(0x1a4a8a), Rgba::hex(0x1a6a3a), Rgba::hex(0x6a3a8a)};

// Largest share of the play area an item's silhouette may take, and the smallest side.
constexpr double kPlayArea = (kRight - kLeft) * (kBottom - kTop);
constexpr double kMaxItemArea = 0.0054 * kPlayArea;
// How far an item's pixels may lie on average from the colour around it (Delta E).
constexpr double kItemSpread = 17;

// A picture graded into the scene; busy ones keep less of their inner contrast, so that
// none stands out of what lies around it.
std::shared_ptr<Canvas> gradedPicture(const Atlas::DrawFn& plain, SceneGrade g, double w, double h) {
    std::shared_ptr<Canvas> picture;
    for (int pass = 0; pass < 5; ++pass) {
        picture = drawnOnce(graded(plain, g), w, h);
        const double spread = meanDeltaE(picture->surface(), g.surround);
        if (spread <= kItemSpread) break;
        const double k = kItemSpread / spread * 0.95;
        g.keepMean *= k;
        g.keepDetail *= k;
        g.keepChroma *= k;
    }
    return picture;
}

// Lays out one pack: where objects lie, how they are lit and coloured, what covers them.
class PackBuilder {
public:
    PackBuilder(int scene, char letter, R& r, cairo_surface_t* background)
        : m_scene(scene),
          m_letter(letter),
          m_r(r),
          m_bg(background),
          m_style(sceneStyle(scene)),
          m_places(scenePlaces(scene)) {
        // Taps of the scripted runs that must miss, and the fence's brazier.
        keepOut({955, 545, 1030, 610});
        if (scene == 1) keepOut({270, 205, 392, 360});
        if (scene == 0 && letter != 'C')
            keepOut(letter == 'A' ? Box{323, 268, 423, 368} : Box{469, 280, 569, 380});  // the barrel's spot
    }

    void keepOut(Box b) { m_boxes.push_back(b); }

    // Mean colour of the painting around a stage rectangle.
    Lab surround(double x, double y, double w, double h, double margin = 8) const {
        return meanLab(m_bg, static_cast<int>(x - kLeft - margin), static_cast<int>(y - margin),
                       static_cast<int>(x - kLeft + w + margin), static_cast<int>(y + h + margin));
    }

    // Mean colour of the painting in the ring of 6 units around a silhouette at (x, y).
    Lab ring(const Mask& m, int x, int y) const { return ringOn(m_bg, m, x, y); }
    Lab ringOn(cairo_surface_t* picture, const Mask& m, int x, int y) const {
        cairo_surface_flush(picture);
        Lab sum;
        int n = 0;
        for (int my = -6; my < m.h + 6; ++my)
            for (int mx = -6; mx < m.w + 6; ++mx) {
                const int bx = x + mx - static_cast<int>(kLeft), by = y + my;
                if (bx < 0 || by < 0 || bx >= 824 || by >= 600 || m.at(mx, my)) continue;
                bool near = false;
                for (int dy = -6; dy <= 6 && !near; dy += 3)
                    for (int dx = -6; dx <= 6 && !near; dx += 3) near = m.at(mx + dx, my + dy);
                if (!near) continue;
                const Lab c = pixelLab(picture, bx, by);
                sum = {sum.L + c.L, sum.a + c.a, sum.b + c.b};
                ++n;
            }
        if (n == 0) return surround(x, y, m.w, m.h);
        return {sum.L / n, sum.a / n, sum.b / n};
    }

    SceneGrade gradeFor(const Layer& l, double keepMean) const {
        SceneGrade g;
        g.surround = surround(l.x, l.y, l.w, l.h);
        g.keepMean = keepMean;
        g.keepDetail = 0.72;
        g.keepChroma = 0.5;
        g.softenPasses = 3;
        const double dx = m_style.lightX - l.cx(), dy = m_style.lightY - l.cy(), d = std::hypot(dx, dy);
        g.lightX = d > 1 ? dx / d : 0;
        g.lightY = d > 1 ? dy / d : -1;
        return g;
    }

    // Places a picture made by `make` at a spot of the scene's places on the given half
    // (-1 left, 1 right, 0 either); `make` gets the depth scale. False when no spot is free.
    bool place(const std::function<Layer(double)>& make, int half, double spacing, Layer& out) {
        if (m_pinned) {
            // A spot the first level's tutorial points at.
            Layer l = make(1.0);
            placeAt(l, m_pin.x, m_pin.y);
            m_taken.push_back({m_pin.x, m_pin.y, std::max(l.w, l.h) * spacing});
            m_lastKind = 'f';
            m_pinned = false;
            out = std::move(l);
            return true;
        }
        double total = 0;
        for (const ScenePlace& p : m_places) total += weight(p);
        for (int tries = 0; tries < 400; ++tries) {
            const double slack = tries < 200 ? 1.0 : tries < 300 ? 0.85 : 0.7;
            double pick = rnd(m_r, 0, total);
            const ScenePlace* p = &m_places.back();
            for (const ScenePlace& c : m_places)
                if ((pick -= weight(c)) <= 0) {
                    p = &c;
                    break;
                }
            double x0 = p->x0, x1 = p->x1;
            if (half < 0) x1 = std::min(x1, kMiddle - 8);
            if (half > 0) x0 = std::max(x0, kMiddle + 8);
            if (x0 >= x1) continue;
            const double ty = p->surface ? 1.0 : rnd(m_r, 0, 1);
            Layer l = make(p->farScale + (p->nearScale - p->farScale) * ty);
            const double cx = rnd(m_r, x0, x1);
            const double cy = p->surface ? p->y1 - l.h / 2 + 3 : p->y0 + ty * (p->y1 - p->y0);
            if (std::abs(cx - kMiddle) < 7) continue;
            if (cx - l.w / 2 < kLeft + 1 || cx + l.w / 2 > kRight - 1 || cy - l.h / 2 < kTop + 1 ||
                cy + l.h / 2 > kBottom - 1)
                continue;
            bool ok = true;
            for (const Box& b : m_boxes)
                if (cx > b.x0 && cx < b.x1 && cy > b.y0 && cy < b.y1) ok = false;
            const double radius = std::max(l.w, l.h) * spacing;
            for (const Circle& c : m_taken)
                if (ok && std::hypot(c.x - cx, c.y - cy) < (c.r + radius) * slack) ok = false;
            if (!ok) continue;
            placeAt(l, cx, cy);
            m_taken.push_back({cx, cy, radius});
            m_lastKind = p->kind;
            out = std::move(l);
            return true;
        }
        return false;
    }

    // A findable object: placed, kept within the size limits, graded into the scene.
    bool findable(const std::string& name, const ItemLook& look, double size, double turn, int half, bool withShadow) {
        Layer l;
        double drawn = size;
        const auto make = [&](double scale) {
            drawn = size * scale;
            return lookLayer(name, look, drawn, turn);
        };
        if (!place(make, half, 0.42, l)) return false;
        // Keep the silhouette within the largest share of the play area.
        Mask m = maskOf(l.draw, l.w, l.h);
        for (int i = 0; i < 3 && m.area > kMaxItemArea; ++i) {
            drawn *= std::sqrt(kMaxItemArea / m.area) * 0.97;
            const double cx = l.cx(), cy = l.cy();
            l = lookLayer(name, look, drawn, turn);
            placeAt(l, cx, cy);
            m = maskOf(l.draw, l.w, l.h);
        }
        const double camouflage = rnd(m_r, 0, 1);
        SceneGrade g = gradeFor(l, camouflage < 0.3 ? rnd(m_r, 0.15, 0.25) : rnd(m_r, 0.3, 0.45));
        g.surround = ring(m, l.x, l.y);
        const Atlas::DrawFn plain = l.draw;
        const std::shared_ptr<Canvas> picture = gradedPicture(plain, g, l.w, l.h);
        l.draw = paintOf(picture);
        m = maskOf(*picture);
        if (withShadow) {
            Layer silhouette = l;
            silhouette.draw = plain;
            const double dx = l.cx() - m_style.lightX, dy = l.cy() - m_style.lightY,
                         d = std::max(1.0, std::hypot(dx, dy));
            m_layers.push_back(shadowOf(silhouette, name.substr(0, name.find(',')), 5 * dx / d, 2 + 4 * dy / d));
        }
        Item item{m_layers.size(), std::move(m), 0, m_lastKind, plain, g};
        for (int y = 0; y < item.mask.h; ++y)
            for (int x = 0; x < item.mask.w; ++x)
                item.covered += item.mask.at(x, y) && coveredAtStage(l.x + x, l.y + y);
        m_items.push_back(std::move(item));
        m_layers.push_back(std::move(l));
        return true;
    }

    // Clutter in the same painted style that is not to be found.
    void clutter(const std::vector<const SceneObject*>& objects, int count) {
        int k = 0;
        for (const SceneObject* o : objects) {
            if (k >= count) break;
            Layer l;
            const double size = rnd(m_r, 34, 56), turn = rnd(m_r, -30, 30);
            const std::string name = "clutter_" + std::to_string(k + 1) + ",bg2";
            if (!place([&](double scale) { return lookLayer(name, o->look, size * scale, turn); }, 0, 0.38, l))
                continue;
            // Its shadow is part of its picture: only findable items own shadow layers.
            SceneGrade g = gradeFor(l, 0.22);
            g.surround = ring(maskOf(l.draw, l.w, l.h), l.x, l.y);
            const Atlas::DrawFn body = paintOf(gradedPicture(l.draw, g, l.w, l.h));
            const double w = l.w, h = l.h;
            l.w += 8;
            l.h += 8;
            l.draw = [body, w, h](cairo_t* cr) {
                cairo_push_group(cr);
                cairo_translate(cr, 6, 6);
                body(cr);
                cairo_pattern_t* silhouette = cairo_pop_group(cr);
                cairo_set_source_rgba(cr, 0.06, 0.03, 0, 0.3);
                cairo_mask(cr, silhouette);
                cairo_pattern_destroy(silhouette);
                cairo_save(cr);
                cairo_translate(cr, 2, 2);
                body(cr);
                cairo_restore(cr);
                (void)w;
                (void)h;
            };
            l.x -= 2;
            l.y -= 2;
            m_layers.push_back(std::move(l));
            ++k;
        }
    }

    void add(Layer l) { m_layers.push_back(std::move(l)); }
    // Objects that may stand in front of items: never findable in this pack.
    void setDecoys(std::vector<const SceneObject*> d) { m_decoys = std::move(d); }

    // A foreground overlay laid before the items: they count what it covers and keep their
    // centres out of its middle.
    void coverFirst(Layer l) {
        markCovered(maskOf(l.draw, l.w, l.h), l.x, l.y);
        keepOut({l.x + l.w * 0.2, l.y + l.h * 0.2, l.x + l.w * 0.8, l.y + l.h * 0.8});
        m_foreground.push_back(std::move(l));
    }

    // Foreground pieces over about half of the findable items, each covering 20 to 45% of
    // its item and leaving every item at least 45% in view.
    void cover(double share) {
        std::vector<std::size_t> order(m_items.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<std::size_t>(m_r.range(0, static_cast<int>(i) - 1))]);
        const std::size_t wanted = static_cast<std::size_t>(std::ceil(share * m_items.size()));
        std::size_t done = 0;
        int k = 0;
        for (std::size_t idx : order) {
            if (done >= wanted) break;
            if (m_items[idx].covered >= 0.2 * m_items[idx].mask.area) {
                ++done;
                continue;
            }
            const std::vector<CoverKind> kinds = coverKinds(m_scene, m_items[idx].where);
            if (kinds.empty()) continue;
            for (int attempt = 0; attempt < 4; ++attempt)
                if (coverOne(idx, kinds[static_cast<std::size_t>(m_r.range(0, static_cast<int>(kinds.size()) - 1))],
                             ++k)) {
                    ++done;
                    break;
                }
        }
    }

    std::vector<Layer> take() { return std::move(m_layers); }

private:
    struct Item {
        std::size_t layer;
        Mask mask;
        int covered;  // solid pixels under covers
        char where;   // the kind of place it lies on
        Atlas::DrawFn plain;
        SceneGrade grade;
    };

    static double weight(const ScenePlace& p) {
        return p.surface ? (p.x1 - p.x0) * 45 : (p.x1 - p.x0) * (p.y1 - p.y0) * (p.kind == 'w' ? 0.5 : 1.0);
    }

    // Solid pixels of item `i` that a mask at (x, y) would newly cover.
    int newlyCovered(const Item& it, const Mask& m, int mx, int my) const {
        const Layer& l = m_layers[it.layer];
        int n = 0;
        for (int y = 0; y < it.mask.h; ++y)
            for (int x = 0; x < it.mask.w; ++x)
                if (it.mask.at(x, y) && !coveredAt(it, x, y) && m.at(l.x + x - mx, l.y + y - my)) ++n;
        return n;
    }
    bool coveredAt(const Item& it, int x, int y) const {
        const Layer& l = m_layers[it.layer];
        return coveredAtStage(l.x + x, l.y + y);
    }
    bool coveredAtStage(int x, int y) const {
        const int sx = x + kMapPad, sy = y + kMapPad;
        return sx >= 0 && sy >= 0 && sx < kMapW && sy < kMapH && m_coverMap[static_cast<std::size_t>(sy) * kMapW + sx];
    }
    void markCovered(const Mask& m, int mx, int my) {
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x) {
                const int sx = mx + x + kMapPad, sy = my + y + kMapPad;
                if (m.at(x, y) && sx >= 0 && sy >= 0 && sx < kMapW && sy < kMapH)
                    m_coverMap[static_cast<std::size_t>(sy) * kMapW + sx] = 1;
            }
    }
    static constexpr int kMapPad = 64, kMapW = 1024 + 2 * kMapPad, kMapH = 600 + 2 * kMapPad;
    std::vector<unsigned char> m_coverMap = std::vector<unsigned char>(static_cast<std::size_t>(kMapW) * kMapH, 0);

    bool coverOne(std::size_t idx, CoverKind kind, int k) {
        const Item& it = m_items[idx];
        const Layer& item = m_layers[it.layer];
        // The side it comes from: mostly from below (the front), else from the left or right.
        // From below (the front) on floors, shelves and tables; leaves reach in from any side.
        const double pickSide = rnd(m_r, 0, 1);
        const bool anySide = it.where == 'l' || (it.where == 'w' && kind == CoverKind::Leaves);
        const int side = !anySide || pickSide < 0.5 ? 0 : pickSide < 0.75 ? -1 : 1;
        const double along = side == 0 ? item.w : item.h;
        const double across = side == 0 ? item.h : item.w;
        const double cw = std::ceil(along * rnd(m_r, 1.3, 1.9) + 10), ch = std::ceil(across * rnd(m_r, 0.6, 0.85) + 8);
        const Layer& under = item;
        const Lab sur = surround(under.x, under.y, under.w, under.h, 14);
        Rgba base;
        rgbOf(sur, base.r, base.g, base.b);
        const Rgba green = m_style.outdoor ? Rgba::hex(0x4a7a2a) : Rgba::hex(0x4a6a2a);
        double keep = 0.55;
        switch (kind) {
            case CoverKind::Leaves: base = green.mix(base, 0.35); break;
            case CoverKind::Grass: base = Rgba::hex(0x5a8a30).mix(base, 0.3); break;
            case CoverKind::Straw: base = Rgba::hex(0xc8a860).mix(base, 0.3); break;
            case CoverKind::Papers: base = Rgba::hex(0xd8c8a0).mix(base, 0.5); break;
            case CoverKind::Book: base = kBookCovers[m_r.range(0, 3)].mix(base, 0.3); break;
            case CoverKind::Bars: base = Rgba::hex(0x6a4222); break;
            case CoverKind::Clutter: keep = 1; break;
        }
        const std::uint64_t seed = static_cast<std::uint64_t>(m_scene) * 7717 + static_cast<std::uint64_t>(k) * 131 +
                                   static_cast<std::uint64_t>(m_letter);
        Atlas::DrawFn canonical = coverPicture(kind, cw, ch, base, seed);
        double clutterW = cw, clutterH = ch;
        if (kind == CoverKind::Clutter) {
            if (m_decoys.empty()) return false;
            const SceneObject* o = m_decoys[static_cast<std::size_t>(k) % m_decoys.size()];
            const Layer thing =
                lookLayer("", o->look, std::max(item.w, item.h) * rnd(m_r, 0.85, 1.15), rnd(m_r, -15, 15));
            SceneGrade g;
            g.surround = sur;
            g.keepMean = 0.25;
            g.keepDetail = 0.65;
            g.keepChroma = 0.45;
            // A clear margin round it: the overlay rule wants see-through parts, and a boxy
            // picture has none of its own.
            const Atlas::DrawFn body = paintOf(gradedPicture(thing.draw, g, thing.w, thing.h));
            canonical = [body](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, 5, 5);
                body(cr);
                cairo_restore(cr);
            };
            clutterW = thing.w + 10;
            clutterH = thing.h + 10;
        }
        Layer l;
        static const char* names[] = {"leaves", "grass", "straw", "papers", "book", "bars", "front"};
        l.name = std::string(names[static_cast<int>(kind)]) + "_" + std::to_string(k) + ",bg2";
        l.w = side == 0 ? clutterW : clutterH;
        l.h = side == 0 ? clutterH : clutterW;
        Atlas::DrawFn turned = canonical;
        if (side < 0)
            turned = [canonical, ch](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, ch, 0);
                cairo_rotate(cr, M_PI / 2);
                canonical(cr);
                cairo_restore(cr);
            };
        else if (side > 0)
            turned = [canonical, cw](cairo_t* cr) {
                cairo_save(cr);
                cairo_translate(cr, 0, cw);
                cairo_rotate(cr, -M_PI / 2);
                canonical(cr);
                cairo_restore(cr);
            };
        // Where along its item it sits, then how deep it reaches in: the least depth that
        // covers a fifth, a little more for some.
        const double shift = rnd(m_r, -0.2, 0.2) * along;
        const double target = rnd(m_r, 0.24, 0.4);
        l.x = side == 0  ? static_cast<int>(std::lround(item.cx() - l.w / 2 + shift))
              : side < 0 ? item.x - static_cast<int>(l.w)
                         : item.x + static_cast<int>(item.w);
        l.y =
            side == 0 ? item.y + static_cast<int>(item.h) : static_cast<int>(std::lround(item.cy() - l.h / 2 + shift));
        SceneGrade g = gradeFor(l, keep);
        g.keepDetail = 0.9;
        g.keepChroma = 0.7;
        g.softenPasses = 0;
        const std::shared_ptr<Canvas> picture =
            drawnOnce(kind == CoverKind::Clutter ? turned : graded(turned, g), l.w, l.h);
        l.draw = paintOf(picture);
        const Mask m = maskOf(*picture);
        const int step = 2;
        for (int depth = 0; depth <= static_cast<int>(across); depth += step) {
            const int x = side == 0  ? l.x
                          : side < 0 ? item.x - static_cast<int>(l.w) + depth
                                     : item.x + static_cast<int>(item.w) - depth;
            const int y = side == 0 ? item.y + static_cast<int>(item.h) - depth : l.y;
            const int mine = newlyCovered(it, m, x, y);
            if (it.covered + mine < target * it.mask.area) continue;
            // Every item it reaches keeps at least 55% of itself in view.
            std::vector<std::pair<std::size_t, int>> gains;
            bool ok = x >= kLeft - 20 && x + l.w <= kRight + 20 && y >= kTop - 20 && y + l.h <= kBottom + 20;
            for (std::size_t j = 0; ok && j < m_items.size(); ++j) {
                const Item& o = m_items[j];
                const Layer& ol = m_layers[o.layer];
                if (ol.x > x + l.w || ol.x + ol.w < x || ol.y > y + l.h || ol.y + ol.h < y) continue;
                const int more = j == idx ? mine : newlyCovered(o, m, x, y);
                if (o.covered + more > 0.48 * o.mask.area) ok = false;
                gains.emplace_back(j, more);
            }
            if (!ok) return false;
            l.x = x;
            l.y = y;
            for (const auto& [j, more] : gains) m_items[j].covered += more;
            markCovered(m, x, y);
            m_foreground.push_back(std::move(l));
            return true;
        }
        return false;
    }

public:
    std::vector<Layer> takeForeground() { return std::move(m_foreground); }

    // Against the finished scene (covers, clutter and shadows in place) an item whose
    // pixels still stand out of the ring around it is drawn again, nearer that ring's colour.
    void settle(const std::vector<Layer>& before, const std::vector<Layer>& after) {
        Canvas scene(824, 600);
        cairo_t* cr = scene.cr();
        cairo_set_source_surface(cr, m_bg, 0, 0);
        cairo_paint(cr);
        auto paint = [cr](const Layer& l) {
            if (l.name.find(",nm,coin") != std::string::npos || l.name.find(",nm,logo") != std::string::npos) return;
            cairo_save(cr);
            cairo_translate(cr, l.x - kLeft, l.y);
            l.draw(cr);
            cairo_restore(cr);
        };
        for (const Layer& l : before) paint(l);
        for (const Layer& l : m_layers) paint(l);
        for (const Layer& l : after) paint(l);
        for (Item& it : m_items) {
            Layer& l = m_layers[it.layer];
            const Lab around = ringOn(scene.surface(), it.mask, l.x, l.y);
            const auto picture = drawnOnce(l.draw, l.w, l.h);
            if (meanDeltaE(picture->surface(), around) <= kItemSpread + 4) continue;
            SceneGrade g = it.grade;
            g.surround = around;
            l.draw = paintOf(gradedPicture(it.plain, g, l.w, l.h));
        }
    }

private:
    int m_scene;
    char m_letter;
    R& m_r;
    cairo_surface_t* m_bg;
    const SceneStyle& m_style;
    const std::vector<ScenePlace>& m_places;
    std::vector<Box> m_boxes;
    std::vector<Circle> m_taken;
    std::vector<Layer> m_layers, m_foreground;
    std::vector<Item> m_items;
    char m_lastKind = 'f';
    std::vector<const SceneObject*> m_decoys;
    bool m_pinned = false;
    Circle m_pin{0, 0, 0};

public:
    // The next object placed goes exactly there.
    void pinNext(double cx, double cy) {
        m_pinned = true;
        m_pin = {cx, cy, 0};
    }
};

void addBlockers(PackBuilder& b, int scene, int count, R& r) {
    struct Piece {
        const char* name;
        const char* emoji;  // "" for the crates
        double size;
    };
    const bool outdoor = sceneStyle(scene).outdoor;
    std::vector<Piece> pieces = outdoor ? std::vector<Piece>{{"fir tree", "\U0001F332", 120},
                                                             {"potted plant", "\U0001FAB4", 100},
                                                             {"woodpile", "\U0001FAB5", 100},
                                                             {"big amphora", "\U0001F3FA", 100}}
                                        : std::vector<Piece>{{"potted plant", "\U0001FAB4", 100},
                                                             {"big amphora", "\U0001F3FA", 100},
                                                             {"crates", "", 0},
                                                             {"stool", "\U0001FA91", 95},
                                                             {"book pile", "\U0001F4DA", 85},
                                                             {"woodpile", "\U0001FAB5", 90}};
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>((i + r.range(0, 5)) % static_cast<int>(pieces.size()))];
        const std::string name = std::string(p.name) + "_" + std::to_string(i + 1) + ",bg";
        Layer l;
        const auto make = [&](double scale) {
            Layer m = *p.emoji ? emojiScenery(name, p.emoji, p.size * scale) : crateLayer(name);
            return m;
        };
        if (!b.place(make, i % 2 ? 1 : -1, 0.3, l)) continue;
        l.draw = paintOf(drawnOnce(graded(l.draw, b.gradeFor(l, 0.45)), l.w, l.h));
        b.add(std::move(l));
    }
}

std::vector<Layer> shades(int scene) {
    std::vector<Layer> out;
    const SceneStyle& s = sceneStyle(scene);
    if (s.pulsingLight) {
        // Centred exactly on the position where the scene's effects pulse it.
        Layer l = lightLayer("lighting,shade", 261, Rgba::hex(0xfff0c0), 0.55);
        l.x = static_cast<int>(std::floor(s.lightX - l.w / 2));
        l.y = static_cast<int>(std::floor(s.lightY - l.h / 2));
        if (l.cx() != s.lightX) l.w = 2 * (s.lightX - l.x);
        if (l.cy() != s.lightY) l.h = 2 * (s.lightY - l.y);
        out.push_back(std::move(l));
    } else {
        Layer l = lightLayer("lighting_2,shade", 240, Rgba::hex(0xffe8b0), 0.35);
        placeAt(l, s.lightX, s.lightY);
        out.push_back(std::move(l));
    }
    return out;
}

// Findable items (singles and at most one multi-instance item), coins, logos and shadows,
// spread over the scene's places so that each half of the scene holds its share.
void addFindables(PackBuilder& b, int scene, char letter, R& r, R& pick, const std::vector<const SceneObject*>& pool) {
    const SceneStyle& s = sceneStyle(scene);
    if (letter == 'C') {
        const SceneObject* o = objectNamed(s.huntItem);
        for (int k = 1; k <= 20; ++k)
            b.findable(s.huntItem + "_" + std::to_string(k) + ",nm,mul", o->look, rnd(r, 38, 54), rnd(r, -50, 50),
                       k % 2 ? -1 : 1, false);
        return;
    }
    std::vector<const SceneObject*> list = pool;
    if (scene == 0) list.insert(list.begin(), objectNamed("barrel"));  // the first level's tutorial asks for it
    // The multi-instance item: a one-word name, 3 pieces in pack A and 2 in pack B, placed
    // first so that every piece finds a spot.
    const auto multi = std::find_if(list.begin() + (scene == 0 ? 1 : 0), list.end(),
                                    [](const SceneObject* o) { return o->name.find(' ') == std::string::npos; });
    const SceneObject* m = *multi;
    list.erase(multi);
    if (scene == 0) b.pinNext(letter == 'A' ? 373 : 519, letter == 'A' ? 318 : 330);  // where its arrow points
    const int singles = pick.range(37, 40);
    const int pieces = letter == 'A' ? 3 : 2;
    int placed = 0;
    for (std::size_t i = 0; i < list.size() && placed < singles; ++i) {
        const SceneObject* o = list[i];
        const double size = r.nextDouble() < 0.15 ? rnd(r, 38, 46) : rnd(r, 54, 76);
        const double turn = r.nextDouble() < 0.3 ? 0 : rnd(r, -35, 35);
        if (!b.findable(o->name + ",nm", o->look, size, turn, placed % 2 ? 1 : -1, r.nextDouble() < 0.85)) continue;
        ++placed;
        if (placed == 1)
            for (int k = 1; k <= pieces; ++k)
                b.findable(m->name + "_" + std::to_string(k) + ",nm,mul", m->look, rnd(r, 50, 66), rnd(r, -40, 40),
                           k % 2 ? -1 : 1, false);
    }
}

void addCollectibles(PackBuilder& b, int scene, char letter, R& r) {
    const SceneStyle& s = sceneStyle(scene);
    if (letter != 'C' || s.huntCoins)
        for (int k = 1; k <= 10; ++k) {
            Layer l;
            Layer coin = coinLayer(k, r);
            if (b.place([&](double) { return coin; }, k % 2 ? -1 : 1, 0.42, l)) b.add(std::move(l));
        }
    for (int k = 1; k <= 3; ++k) {
        Layer l;
        if (b.place([&](double) { return logoLayer(k); }, 0, 0.42, l)) b.add(std::move(l));
    }
}

Pack buildPack(int scene, char letter, std::uint64_t seed, cairo_surface_t* background) {
    const std::uint64_t packSeed =
        seed * 1000003 + static_cast<std::uint64_t>(scene) * 101 + static_cast<std::uint64_t>(letter);
    R r(packSeed);
    Pack pack;
    PackBuilder b(scene, letter, r, background);
    const bool gate = scene == 1;
    // Which objects a pack holds comes from its own stream, so reworking the layout never
    // renames what the plays ask for.
    R pick(packSeed ^ 0x9e3779b97f4a7c15ULL);
    const std::vector<const SceneObject*> pool = objectPool(scene, pick);
    if (!sceneStyle(scene).outdoor) {
        // Old cobwebs in the top corners, over whatever lies there.
        Layer left = cobwebLayer("cobweb_1,bg2", 110, false), right = cobwebLayer("cobweb_2,bg2", 120, true);
        placeAt(left, kLeft + left.w / 2 - 6, left.h / 2 - 6);
        placeAt(right, kRight - right.w / 2 + 6, right.h / 2 - 6);
        b.coverFirst(std::move(left));
        b.coverFirst(std::move(right));
    }
    addBlockers(b, scene, letter == 'C' ? 4 : 2, r);
    // Decoys come from the end of the pool, so they are never this pack's findable items.
    std::vector<const SceneObject*> decoys(pool.rbegin(), pool.rbegin() + std::min<std::size_t>(pool.size(), 30));
    b.clutter(decoys, letter == 'C' ? 14 : 6);
    b.setDecoys(
        std::vector<const SceneObject*>(decoys.begin() + std::min<std::size_t>(decoys.size(), 14), decoys.end()));
    addFindables(b, scene, letter, r, pick, pool);
    addCollectibles(b, scene, letter, r);
    b.cover(letter == 'C' ? 0.55 : 0.62);
    std::vector<Layer> front;
    if (gate) {
        Layer f = fenceLayer();
        f.x = 288;
        f.y = 226;
        front.push_back(std::move(f));
    }
    for (Layer& l : b.takeForeground()) front.push_back(std::move(l));
    std::vector<Layer> light = shades(scene);
    front.insert(front.end(), light.begin(), light.end());
    b.settle({}, front);
    for (Layer& l : b.take()) pack.layers.push_back(std::move(l));
    for (Layer& l : front) pack.layers.push_back(std::move(l));
    return pack;
}

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else
            out += c;
    }
    return out;
}

std::string layoutXml(const Pack& pack, const std::string& stem, char letter) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<!-- Generated by tools/contentgen; do not edit. The layers of " << escapeXml(stem) << " pack " << letter
        << " in drawing order; locX, locY: top-left corner in stage units. -->\n";
    xml << "<xml>\n";
    for (const Layer& l : pack.layers)
        xml << "  <item name=\"" << escapeXml(l.name) << "\" locX=\"" << l.x << "\" locY=\"" << l.y << "\"/>\n";
    xml << "</xml>\n";
    return xml.str();
}

bool writeScene(const std::filesystem::path& dataDir, int scene, std::uint64_t seed) {
    const std::string& stem = sceneStems()[static_cast<std::size_t>(scene)];
    bool ok = true;
    struct Size {
        const char* folder;
        double scale;
    };
    // The packs are laid out over the hd painting: objects take the colours around them.
    Canvas painting(824, 600);
    paintSceneBackground(painting.cr(), scene, seed);
    std::vector<std::pair<char, Pack>> packs;
    for (char letter : {'A', 'B', 'C'}) packs.emplace_back(letter, buildPack(scene, letter, seed, painting.surface()));
    for (const Size s : {Size{"hd", 1.0}, Size{"sd", 0.8}}) {
        const auto dir = dataDir / "graphic" / s.folder / "ho";
        Canvas bg(scaledPixels(824, s.scale), scaledPixels(600, s.scale));
        cairo_scale(bg.cr(), s.scale, s.scale);
        paintSceneBackground(bg.cr(), scene, seed);
        ok = Output::jpg(bg, dir / (stem + "_BG.jpg"), 88) && ok;
        for (const auto& [letter, pack] : packs) {
            Atlas atlas(stem + "_" + letter);
            double area = 0;
            for (const Layer& l : pack.layers) {
                atlas.add(l.name, l.w, l.h, l.draw);
                area += (l.w * s.scale + 2) * (l.h * s.scale + 2);
            }
            ok = atlas.write(dir, s.scale, area < 0.8 * 1024 * 1024 ? 1024 : 2048) && ok;
            ok = Output::text(dir / (stem + "_data_" + letter + ".xml"), layoutXml(pack, stem, letter)) && ok;
        }
    }
    return ok;
}

}  // namespace

bool writeScenes(const std::filesystem::path& dataDir, std::uint64_t seed) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int s = next++; s < 15; s = next++)
                if (!writeScene(dataDir, s, seed)) ok = false;
        });
    for (std::thread& t : pool) t.join();
    return ok;
}

}  // namespace contentgen
