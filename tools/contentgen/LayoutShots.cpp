/*
 * Renders still pictures of four game screens from the generated content, so that layouts can be
 * looked at without running the game. writeLayoutShots runs one function per screen; each builds a
 * Stage, loads the screen's layout, background and atlases into it, and paints on a 1024 by 600
 * canvas that is saved as PNG. Layout items supply the positions, while the screen functions add
 * what the layout lacks: places after sliding in, sample numbers and extra pictures. Painting
 * order is stacking order throughout, and a Stage must have loaded successfully before anything is
 * drawn with it.
 */
#include "LayoutShots.h"

#include "ArtKit.h"
#include "AtlasView.h"
#include "BitmapText.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "MapArt.h"
#include "MenuArt.h"
#include "Output.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace contentgen {

using namespace palette;

namespace {

// One layout entry. Which fields count depends on kind: images use sx and sy, buttons use base and
// the caption fields, texts use w, h and hAlign. A negative base mirrors a button.
struct Item {
    std::string kind, key, texture, btnText, font, text, hAlign;
    double x = 0, y = 0, sx = 1, sy = 1, base = 1, size = 0, w = 0, h = 0;
    std::uint32_t color = 0;
};

std::vector<Item> readLayout(const std::filesystem::path& file) {
    std::vector<Item> out;
    pugi::xml_document doc;
    // A file that cannot be read yields an empty list, which Stage::load treats as a failure.
    if (!doc.load_file(file.string().c_str())) return out;
    for (auto e : doc.document_element().children("item")) {
        const std::string name = e.attribute("name").as_string();
        // A name is a three-letter kind, one separator and a key, so shorter ones are skipped.
        // BTN_exit, for instance, splits into BTN and exit; the separator itself is not checked.
        if (name.size() < 5) continue;
        Item i;
        i.kind = name.substr(0, 3);
        i.key = name.substr(4);
        i.texture = e.attribute("texture").as_string();
        i.x = e.attribute("locX").as_double();
        i.y = e.attribute("locY").as_double();
        // A missing scale counts as 1, so the picture keeps its size; the other missing numbers
        // become 0.
        i.sx = e.attribute("scaleX").as_double(1);
        i.sy = e.attribute("scaleY").as_double(1);
        i.base = e.attribute("baseScale").as_double(1);
        i.btnText = e.attribute("btnText").as_string();
        i.font = e.attribute("font").as_string();
        i.size = e.attribute("size").as_double();
        // Read as hexadecimal, with or without a leading 0x; a missing colour is black.
        i.color = static_cast<std::uint32_t>(std::strtoul(e.attribute("color").as_string("0"), nullptr, 16));
        i.w = e.attribute("width").as_double();
        i.h = e.attribute("height").as_double();
        i.text = e.attribute("text").as_string();
        i.hAlign = e.attribute("hAlign").as_string();
        out.push_back(i);
    }
    return out;
}

// Turns the two characters backslash and n, as written in the layout, into a real line break. The
// search goes on one past the break it has just put in.
std::string unescape(std::string s) {
    for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

// Draws what one screen's layout builds, in stage units, with the screen's own atlas, the
// window atlas and the fonts of the mapping.
class Stage {
public:
    // Keeps a reference to the registry, which must outlive the Stage; the data path is copied.
    Stage(const std::filesystem::path& data, const FontRegistry& fonts) : m_data(data), m_fonts(fonts) {}

    // Every part is required: an empty layout, a missing background or an atlas that fails to load
    // makes the result false. The checks stop at the first failure, so the atlases may be left
    // unloaded.
    bool load(const std::string& screen) {
        const auto hd = m_data / "graphic" / "hd";
        m_items = readLayout(m_data / "UI" / (screen + "Pos.xml"));
        m_background = loadPicture(hd / (screen + "_BG.jpg"));
        return !m_items.empty() && m_background && m_screen.load(hd, screen, 1.0) && m_window.load(hd, "window", 1.0);
    }
    ~Stage() {
        // The Stage owns the background surface; it is still null when load was not called or
        // found no picture.
        if (m_background) cairo_surface_destroy(m_background);
    }

    const AtlasView& screenAtlas() const { return m_screen; }
    const AtlasView& windowAtlas() const { return m_window; }
    cairo_surface_t* background() const { return m_background; }
    std::vector<Item>& items() { return m_items; }
    // Returns the first item with that key, or null. The pointer leads into m_items, so it holds
    // only while that list is not resized.
    Item* item(const std::string& key) {
        for (Item& i : m_items)
            if (i.key == key) return &i;
        return nullptr;
    }

    void texture(cairo_t* cr, const std::string& name, double x, double y, double sx, double sy, double alpha = 1,
                 double rotation = 0) const {
        // The prefix WIN: sends a name to the window atlas and is cut off before the lookup; other
        // names belong to the screen's own atlas.
        if (name.rfind("WIN:", 0) == 0)
            m_window.draw(cr, name.substr(4), x, y, sx, sy, alpha, rotation);
        else
            m_screen.draw(cr, name, x, y, sx, sy, alpha, rotation);
    }

    // A text box of w by h centred on (cx, cy), words wrapped to its width.
    void text(cairo_t* cr, const std::string& font, double size, std::uint32_t color, const std::string& raw, double cx,
              double cy, double w, double h, const std::string& align) {
        const Rgba c = Rgba::hex(color);
        // Null for a vector font and also for a bitmap font that would not load; measuring and
        // drawing below then both go through TextPainter, so wrapping matches what is painted.
        BitmapText* bitmap = bitmapFont(font);
        const auto vector = m_fonts.vectorFile(font);
        auto measure = [&](const std::string& s) {
            return bitmap ? bitmap->measure(s, size) : TextPainter::measure(cr, vector, size, s);
        };
        // Bitmap fonts bring their own line height; vector text gets 1.2 times its size, so 26
        // gives 31.2.
        const double lineH = bitmap ? bitmap->lineHeight(size) : size * 1.2;
        std::vector<std::string> lines;
        std::istringstream paragraphs(unescape(raw));
        std::string paragraph;
        while (std::getline(paragraphs, paragraph)) {
            std::istringstream words(paragraph);
            std::string word, line;
            while (words >> word) {
                const std::string next = line.empty() ? word : line + " " + word;
                // A line breaks only when it already holds a word. A single word wider than the
                // box therefore gets its own line instead of an empty one before it, and a width
                // of 0 puts each word on a line of its own.
                if (!line.empty() && measure(next) > w) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = next;
                }
            }
            // Pushes the last line of the paragraph, and also the empty line of a blank paragraph,
            // so that double breaks keep their gap.
            lines.push_back(line);
        }
        (void)h;  // the game shrinks text that overflows its box; the shots let it run over
        // Spreads the lines evenly about cy: three lines of height 30 around 100 go to 70, 100 and
        // 130. The count is cast before 1 is taken off, since an unsigned 0 would wrap round when
        // there is no text.
        double y = cy - lineH * (static_cast<double>(lines.size()) - 1) / 2;
        for (const std::string& l : lines) {
            const double lw = measure(l);
            // With cx 512 and w 420, left starts at 302 and right ends at 722. An empty or unknown
            // alignment centres the line.
            const double x = align == "left" ? cx - w / 2 : align == "right" ? cx + w / 2 - lw : cx - lw / 2;
            if (bitmap) {
                bitmap->left(cr, l, x, y, size, c);
            } else {
                TextPainter::Style st;
                st.fill = c;
                TextPainter::left(cr, vector, size, l, x, y, st);
            }
            y += lineH;
        }
    }

    // One layout item at (x, y); buttons carry their caption, offset within the button.
    void draw(cairo_t* cr, const Item& i, double x, double y, double captionDx = 0, double captionDy = 0,
              std::optional<std::string> caption = std::nullopt) {
        // Kinds other than IMG, BTN and TXT draw nothing.
        if (i.kind == "IMG") {
            texture(cr, i.texture, x, y, i.sx, i.sy);
        } else if (i.kind == "BTN") {
            // The sign of base goes into the horizontal scale only, so -1 flips the picture left
            // to right without turning it upside down.
            texture(cr, i.texture, x, y, i.base, std::abs(i.base));
            // A caption passed in replaces the layout's own, and an empty one passed in suppresses
            // it.
            const std::string cap = caption ? *caption : i.btnText;
            if (!cap.empty()) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // The caption is laid out in the button's unscaled units, so its offsets and font
                // size shrink with the button: at base 0.5 an offset of -15 moves it 7.5 stage
                // units. The absolute value keeps the letters readable on a mirrored button.
                cairo_scale(cr, std::abs(i.base), std::abs(i.base));
                // The size lookup below needs the bare name and the right atlas, so the prefix is
                // resolved here just as texture() does it.
                const std::string tex = i.texture.rfind("WIN:", 0) == 0 ? i.texture.substr(4) : i.texture;
                const AtlasView& a = i.texture.rfind("WIN:", 0) == 0 ? m_window : m_screen;
                text(cr, i.font, i.size, i.color, cap, captionDx, captionDy - 2, a.width(tex), a.height(tex), "");
                cairo_restore(cr);
            }
        } else if (i.kind == "TXT") {
            text(cr, i.font, i.size, i.color, i.text, x, y, i.w, i.h, i.hAlign);
        }
    }

    void paintBackground(cairo_t* cr) const {
        // The background goes at the origin of the current transform, so the map's zoom applies to
        // it as well. It must not be null, which a successful load ensures.
        cairo_set_source_surface(cr, m_background, 0, 0);
        cairo_paint(cr);
    }

private:
    BitmapText* bitmapFont(const std::string& name) {
        const FontRegistry::Font* f = m_fonts.find(name);
        if (!f || f->kind != "bitmap") return nullptr;
        // Cached under the registry's own name for the font. The slot is a reference into the map,
        // so filling it here also stores it for later calls.
        auto& slot = m_bitmaps[f->name];
        if (!slot) {
            slot = std::make_unique<BitmapText>();
            // A failed load empties the slot again: this call returns null, and the next request
            // for the font tries once more.
            if (!slot->load(f->file)) slot.reset();
        }
        return slot.get();
    }

    std::filesystem::path m_data;
    const FontRegistry& m_fonts;
    std::vector<Item> m_items;
    AtlasView m_screen, m_window;
    cairo_surface_t* m_background = nullptr;
    std::map<std::string, std::unique_ptr<BitmapText>> m_bitmaps;
};

// Reports the problem and returns false, so that a screen function can report and leave in one
// statement.
bool fail(const std::string& what) {
    Output::fail("shots: " + what + " is missing or incomplete; generate the content first");
    return false;
}

// The title screen once the intro has settled.
bool mainMenu(const std::filesystem::path& data, const FontRegistry& fonts, const std::filesystem::path& out) {
    Stage s(data, fonts);
    if (!s.load("MainMenuScreen")) return fail("the title screen's content");
    Canvas c(1024, 600);
    cairo_t* cr = c.cr();
    s.paintBackground(cr);
    // Where the controls slide to.
    const std::map<std::string, std::pair<char, double>> slide = {
        {"music", {'y', 40}},    {"sound", {'y', 41}}, {"story", {'x', 895}},      {"moreGames", {'x', 920}},
        {"credits", {'x', 920}}, {"exit", {'x', 920}}, {"playerText", {'x', 190}}, {"changePlayerText", {'x', 210}}};
    const std::map<std::string, std::pair<double, double>> captionOffset = {
        {"story", {0, -15}}, {"moreGames", {25, 0}}, {"credits", {20, 0}}, {"exit", {20, 0}}};
    for (const Item& i : s.items()) {
        // The title is left out here and drawn further down, together with its ribbons.
        if (i.key == "title") continue;
        double x = i.x, y = i.y;
        // Replaces one coordinate and keeps the other from the layout: exit moves to x 920 at its
        // own height, music to y 40 at its own x.
        if (auto it = slide.find(i.key); it != slide.end()) (it->second.first == 'x' ? x : y) = it->second.second;
        auto off = captionOffset.count(i.key) ? captionOffset.at(i.key) : std::pair<double, double>{0, 0};
        s.draw(cr, i, x, y, off.first, off.second);
    }
    // Crossed swords and the shield behind the title.
    s.texture(cr, "sword", 512, 300, 0.75, 0.75);
    // The negative horizontal scale mirrors the second sword on the same centre, which makes the
    // pair cross; the shield then covers the crossing.
    s.texture(cr, "sword", 512, 300, -0.75, 0.75);
    s.texture(cr, "shield", 512, 300, 0.75, 0.75);
    // The title assembly, centred on its contents at (487, 300), clipped to 450 by 250.
    if (const Item* t = s.item("title")) {
        const AtlasView& a = s.screenAtlas();
        struct Piece {
            std::string tex;
            double x, y;
        };
        const Piece pieces[] = {
            {"ribbon_belakang", t->x - 74, t->y + 45}, {"title", t->x, t->y}, {"pita_00", t->x + 23, t->y + 52}};
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (const Piece& p : pieces) {
            // 0.375 is half of the 0.75 at which the pieces are drawn, so these are half sizes on
            // the stage: a piece 400 wide reaches 150 to either side. Change both factors
            // together.
            const double hw = a.width(p.tex) * 0.375, hh = a.height(p.tex) * 0.375;
            minX = std::min(minX, p.x - hw);
            maxX = std::max(maxX, p.x + hw);
            minY = std::min(minY, p.y - hh);
            maxY = std::max(maxY, p.y + hh);
        }
        cairo_save(cr);
        // Brings the middle of the pieces' common box to (487, 300). The clip is set after this
        // shift and so moves with it: for a box from x 50 to 400 the shift is 487 - 225 = 262, and
        // the clip covers 262 to 712.
        cairo_translate(cr, 487 - (minX + maxX) / 2, 300 - (minY + maxY) / 2);
        cairo_rectangle(cr, 0, 0, 450, 250);
        cairo_clip(cr);
        for (const Piece& p : pieces) s.texture(cr, p.tex, p.x, p.y, 0.75, 0.75);
        cairo_restore(cr);
    }
    // The corner shade behind the greeting.
    cairo_pattern_t* shade = cairo_pattern_create_mesh();
    // Corners are numbered in the order the path visits them: 0 top left, 1 top right, 2 bottom
    // right, 3 bottom left. Cairo closes the fourth side itself. The patch runs down to 712, past
    // the canvas, so at the lower edge, y 600, the black has reached only about 0.5 on the left
    // and 0.6 on the right.
    cairo_mesh_pattern_begin_patch(shade);
    cairo_mesh_pattern_move_to(shade, 0, 512);
    cairo_mesh_pattern_line_to(shade, 300, 512);
    cairo_mesh_pattern_line_to(shade, 300, 712);
    cairo_mesh_pattern_line_to(shade, 0, 712);
    cairo_mesh_pattern_set_corner_color_rgba(shade, 0, 0, 0, 0, 0.1);
    cairo_mesh_pattern_set_corner_color_rgba(shade, 1, 0, 0, 0, 0.3);
    cairo_mesh_pattern_set_corner_color_rgba(shade, 2, 0, 0, 0, 1);
    cairo_mesh_pattern_set_corner_color_rgba(shade, 3, 0, 0, 0, 1);
    cairo_mesh_pattern_end_patch(shade);
    cairo_rectangle(cr, 0, 512, 300, 200);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one from its
    // creation.
    cairo_pattern_destroy(shade);
    return Output::png(c, out / "MainMenuScreen.png");
}

// The default level serves rows that the scene file does not supply.
struct SceneRow {
    std::string name;
    int level = 1;
};

std::vector<SceneRow> sceneRows(const std::filesystem::path& data) {
    std::vector<SceneRow> rows;
    pugi::xml_document doc;
    if (doc.load_file((data / "SceneInfo.xml").string().c_str()))
        for (auto r : doc.document_element().children("Info"))
            rows.push_back({r.child_value("Scene"), std::atoi(r.child_value("Player_Level"))});
    // Forces exactly kScenes rows, because mapLayer indexes them without a check. Surplus rows are
    // dropped and absent ones get an empty name and level 1, which also covers a file that cannot
    // be read.
    rows.resize(mapgeo::kScenes);
    return rows;
}

// The map layer of a profile part-way through the story: scenes 0 to 4 open (scene 0
// mastered), scene 5 within reach, the others locked; the trader at his first spot.
void mapLayer(cairo_t* cr, Stage& s, const std::vector<SceneRow>& rows) {
    using namespace mapgeo;
    constexpr int open = 5;
    s.paintBackground(cr);
    s.texture(cr, "map", 512, 300, 1, 1);
    s.texture(cr, "scroll", kRollerLeft, 300, 1, 1);
    s.texture(cr, "scroll", kRollerRight, 300, -1, 1);
    // Picture k + 1 shades scene k + 1, and scene 0 has none. With five scenes open the first one
    // drawn is quad_5, at index 4 of the position tables.
    for (int k = 0; k < kScenes - 1; ++k)
        if (k + 1 >= open) s.texture(cr, "quad_" + std::to_string(k + 1), kQuadX[k], kQuadY[k], 1, 1, 0.5);
    for (int i = 0; i < kScenes; ++i) {
        s.text(cr, "Pristina", 22, 0x000000, rows[i].name, kTextX[i], kTextY[i], i == 0 ? 110 : 90, 50, "");
        const bool locked = i >= open;
        if (locked) {
            s.texture(cr, "WIN:expIndicator", kDotX[i] - 20, kDotY[i], 0.25, 0.25);
            cairo_save(cr);
            // The level number shares the badge's centre and its scale of 0.25, so size 50 comes
            // out as 12.5 map units and the box of 84 as 21.
            cairo_translate(cr, kDotX[i] - 20, kDotY[i]);
            cairo_scale(cr, 0.25, 0.25);
            s.text(cr, "brady", 50, 0xFFFFFF, std::to_string(rows[i].level), 0, 0, 84, 84, "");
            cairo_restore(cr);
        }
        // The next scene in line, index 5, is still drawn with the locked picture but larger than
        // its neighbours.
        const double pulse = i == open ? 0.95 : 0.8;
        s.texture(cr, locked ? "locked" : "dot", kDotX[i], kDotY[i], pulse, pulse);
        if (i == 0) s.texture(cr, "flag", kDotX[i] + 20, kDotY[i] - 26, 0.8, 0.8);
    }
    // The trader: pointer, disc, frame, portrait and the frame's edge, at scale 0.75.
    cairo_save(cr);
    cairo_translate(cr, 400, 350);
    cairo_scale(cr, 0.75, 0.75);
    s.texture(cr, "charPointer", 0, 40, 1, 1);
    s.texture(cr, "charBG", 0, 0, 1, 1);
    s.texture(cr, "char_frame", 0, 0, 1, 1);
    // Places the portrait by its foot: half its scaled height above 26 is its centre. A picture
    // 200 high gives 180, a centre at -64 and a foot at 26, so portraits of other heights stand on
    // the same line. The frame's edge is drawn after it and lies over that foot.
    const double ph = s.screenAtlas().height("char_4") * 0.9;
    s.texture(cr, "char_4", 0, 26 - ph / 2, 0.9, 0.9);
    s.texture(cr, "frame_edit", 0, 24, 1, 1);
    cairo_restore(cr);
}

// Draws the energy bar, then the experience bar, in plain stage units, so the map's zoom must be
// undone before the call. Without the brady font it draws nothing, and the shot is still saved.
void bars(cairo_t* cr, Stage& s, const FontRegistry& fonts) {
    BitmapText brady;
    const FontRegistry::Font* f = fonts.find("brady");
    if (!f || !brady.load(f->file)) return;
    const AtlasView& win = s.windowAtlas();
    for (int which = 0; which < 2; ++which) {
        const double ox = which == 0 ? 510 : 285, oy = 5;
        const double gx = ox + 10, gy = oy + 14;
        cairo_save(cr);
        // The clip cuts the bar to its filled part. The bar's centre lies 90 from the clip's left
        // edge, so against a full length of 180 the widths 140 and 95 show about 78 and 53
        // percent, in step with the captions below.
        cairo_rectangle(cr, gx + 3, gy + 4, which == 0 ? 140 : 95, 22);
        cairo_clip(cr);
        win.draw(cr, which == 0 ? "energyBar" : "expBar", gx + 3 + 90, gy + 4 + 11);
        cairo_restore(cr);
        // Drawn outside the clip on the same centre as the bar, so the glass spans the empty part
        // too.
        win.draw(cr, "glass", gx + 93, gy + 15);
        if (which == 0) {
            win.draw(cr, "energyIndicator", ox + 32, oy + 32);
            brady.centred(cr, "78 / 100", ox + 120, oy + 30, 26, {1, 1, 1, 1});
        } else {
            win.draw(cr, "playerNameWidget", ox + 120, oy + 8);
            TextPainter::Style st;
            st.fill = Rgba::hex(0xFFFF00);
            TextPainter::centred(cr, fonts.vectorFile("chelsea"), 18, "Rosalind", ox + 120, oy + 8, st);
            win.draw(cr, "expIndicator", ox + 21, oy + 21, 0.5, 0.5);
            brady.centred(cr, "6", ox + 21, oy + 23, 26, {1, 1, 1, 1});
            brady.centred(cr, "52%", ox + 120, oy + 30, 26, {1, 1, 1, 1});
        }
    }
}

bool levelMap(const std::filesystem::path& data, const FontRegistry& fonts, const std::filesystem::path& out) {
    Stage s(data, fonts);
    if (!s.load("LevelSelectScreen")) return fail("the level map's content");
    const auto rows = sceneRows(data);
    bool ok = true;
    {
        // The unrolled map before the zoom: the whole picture at scale 1.
        Canvas c(1024, 600);
        mapLayer(c.cr(), s, rows);
        // The picture is written before ok is consulted, so a failure here does not keep the
        // second shot from being made.
        ok = Output::png(c, out / "LevelSelectScreen_overview.png") && ok;
    }
    Canvas c(1024, 600);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Shift first, then scale: a map point x lands at kViewX + x * kViewScale. The restore after
    // the layer returns to stage units for the bars and buttons.
    cairo_translate(cr, mapgeo::kViewX, mapgeo::kViewY);
    cairo_scale(cr, mapgeo::kViewScale, mapgeo::kViewScale);
    mapLayer(cr, s, rows);
    cairo_restore(cr);
    bars(cr, s, fonts);
    const std::map<std::string, std::pair<char, double>> slide = {
        {"settingBtn", {'y', 24.5}}, {"fullScreenBtn", {'y', 24.5}}, {"achievementBtn", {'y', 24.5}},
        {"fbBtn", {'y', 24.5}},      {"inventoryBtn", {'x', 50}},    {"backBtn", {'x', 60}}};
    for (const Item& i : s.items()) {
        double x = i.x, y = i.y;
        if (auto it = slide.find(i.key); it != slide.end()) (it->second.first == 'x' ? x : y) = it->second.second;
        // Works on a copy, so the sample values do not get into the Stage's own items.
        Item shown = i;
        if (i.key == "coinTxt") shown.text = "12,450";
        if (i.key == "gemsTxt") shown.text = "8";
        if (i.key == "starTxt") shown.text = "17 / 75";
        s.draw(cr, shown, x, y);
        if (i.key == "achievementBtn") {
            // The attention mark, a child of the button at (38, 20) from its top-left corner.
            const double w = s.screenAtlas().width(i.texture), h = s.screenAtlas().height(i.texture);
            // Turns the corner offset into stage units: for a button 60 by 50 centred at (300,
            // 24.5) the mark's centre is (308, 19.5).
            s.texture(cr, "exclamation_mark", x - w / 2 + 38, y - h / 2 + 20, 0.8, 0.8);
        }
    }
    return Output::png(c, out / "LevelSelectScreen.png") && ok;
}

// The achievements screen on the first achievement: first tier reached and waiting to be
// claimed, the bar on its way to the second.
bool achievements(const std::filesystem::path& data, const FontRegistry& fonts, const std::filesystem::path& out) {
    Stage s(data, fonts);
    if (!s.load("AchievementScreen")) return fail("the achievements screen's content");
    Canvas c(1024, 600);
    cairo_t* cr = c.cr();
    s.paintBackground(cr);
    s.texture(cr, "numismatist", 261, 278.5, 1, 1);
    for (int t = 0; t < 3; ++t) {
        s.texture(cr, "star_holder", 700 + 75 * t, 445, 1, 1);
        if (t == 0) s.texture(cr, "star", 700, 445, 1, 1);
    }
    // 0.6 of the bar; it has to agree with the caption 1500/2500 set below.
    const double share = 1500.0 / 2500.0;
    for (const Item& i : s.items()) {
        if (i.key == "prevBtn") continue;  // hidden on the first achievement
        Item shown = i;
        if (i.key == "completeFill") {
            const double w = s.screenAtlas().width(i.texture), h = s.screenAtlas().height(i.texture);
            cairo_save(cr);
            // The fill is placed at a fixed centre instead of its layout position, and the clip
            // keeps its left 60 percent: a picture 200 wide shows from 667.5 to 787.5. The
            // continue then skips the ordinary drawing, which would paint it whole.
            cairo_rectangle(cr, 767.5 - w / 2, 391.5 - h / 2, w * share, h);
            cairo_clip(cr);
            s.draw(cr, i, 767.5, 391.5);
            cairo_restore(cr);
            continue;
        }
        if (i.key == "percentTxt") shown.text = "1500/2500";
        if (i.key == "coinTxt") shown.text = "x12450";
        // Mirrors the button at full size, whatever scale the layout gives.
        if (i.key == "nextBtn") shown.base = -1;
        s.draw(cr, shown, i.x, i.y, 0, 0,
               i.key == "claimButton" ? std::optional<std::string>("GET REWARD") : std::nullopt);
    }
    return Output::png(c, out / "AchievementScreen.png");
}

// The scene window over the map: Castle Gate with two stars and half of the third, the
// mirrored mode next, its six drops in the items panel.
bool sceneWindow(const std::filesystem::path& data, const FontRegistry& fonts, const std::filesystem::path& out) {
    Stage s(data, fonts);
    // The window has no layout of its own here: the map's content supplies the backdrop and the
    // mode and play pictures, and the positions below are fixed in the code.
    if (!s.load("LevelSelectScreen")) return fail("the level map's content");
    const auto hd = data / "graphic" / "hd";
    Canvas c(1024, 600);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, mapgeo::kViewX, mapgeo::kViewY);
    cairo_scale(cr, mapgeo::kViewScale, mapgeo::kViewScale);
    mapLayer(cr, s, sceneRows(data));
    cairo_restore(cr);
    // Dims the entire stage, so it must come after the map and before the window's first picture.
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setColor(cr, Rgba{0, 0, 0, 0.8});
    cairo_fill(cr);
    const AtlasView& win = s.windowAtlas();
    win.draw(cr, "widget_BG", 512, 270);
    win.draw(cr, "title_widget", 512, 50, 0.85, 0.85);
    // The scene's picture at 0.35 (a stand-in when the scenes are not generated), its frame.
    if (cairo_surface_t* pic = loadPicture(hd / "ho" / "Castle Gate_BG.jpg")) {
        const double w = cairo_image_surface_get_width(pic) * 0.35, h = cairo_image_surface_get_height(pic) * 0.35;
        cairo_save(cr);
        // Moves to the top left corner before scaling, which centres the picture on (617, 207),
        // the same centre as the frame drawn over it afterwards.
        cairo_translate(cr, 617 - w / 2, 207 - h / 2);
        cairo_scale(cr, 0.35, 0.35);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // loadPicture hands the surface over to the caller, so it is released here once painted.
        cairo_surface_destroy(pic);
    } else {
        cairo_rectangle(cr, 617 - 144, 207 - 105, 288, 210);
        draw::setLinear(cr, 0, 102, 0, 312, {{0.0, Rgba::hex(0x8ab8e0)}, {1.0, Rgba::hex(0x6a5a3a)}});
        cairo_fill(cr);
    }
    win.draw(cr, "scene_BG", 617, 207);
    win.draw(cr, "info_BG", 352, 207);
    // The text starts 15 in and 24 down from the panel's top left corner, found from its centre
    // and size: a panel 240 wide gives ix 247.
    const double ix = 352 - win.width("info_BG") / 2 + 15, iy = 207 - win.height("info_BG") / 2 + 24;
    TextPainter::Style ink;
    ink.fill = Rgba::hex(0x000000);
    TextPainter::Style value;
    value.fill = Rgba::hex(0x6F4E37);
    const auto chelsea = fonts.vectorFile("chelsea");
    TextPainter::left(cr, chelsea, 26, "Best Score:", ix, iy, ink);
    TextPainter::left(cr, chelsea, 26, "1,250", ix + 60, iy + 30, value);
    TextPainter::left(cr, chelsea, 26, "Mastery:", ix, iy + 66, ink);
    TextPainter::left(cr, chelsea, 26, "49%", ix + 60, iy + 96, value);
    for (int k = 0; k < 5; ++k) win.draw(cr, "gray_star", 542 + 40 * k, 285);
    for (int k = 0; k < 2; ++k) win.draw(cr, "gold_star", 542 + 40 * k, 285);
    cairo_save(cr);
    // The third star is centred at 622 in a slot 40 wide, so the clip starts at 602 and is 19.6
    // wide, matching the 49% written beside it.
    cairo_rectangle(cr, 542 - 20 + 80, 285 - 25, 0.49 * 40, 50);
    cairo_clip(cr);
    win.draw(cr, "gold_star", 622, 285);
    cairo_restore(cr);
    win.draw(cr, "found_BG", 512, 390);
    s.texture(cr, "mode_bg", 732, 130, 1, 1);
    s.texture(cr, "mirror_mode", 734, 137, 1, 1);
    // The six drops: pictures of the items atlas when it exists, else their names' initials.
    AtlasView items;
    // The items atlas is optional: if it does not load, the window is drawn all the same.
    const bool haveItems = items.load(hd, "items", 1.0);
    const char* drops[] = {"sapphire", "gold_bar", "antique_coin", "cup", "water", "wood_branch"};
    for (int k = 0; k < 6; ++k) {
        const double x = 345 + 65 * k;
        if (haveItems && items.has(drops[k])) {
            // Fits the longer side into 56 without enlarging: 112 by 80 is halved, while 40 by 30
            // keeps its size.
            const double w = items.width(drops[k]), h = items.height(drops[k]), f = std::min(1.0, 56 / std::max(w, h));
            items.draw(cr, drops[k], x, 390, f, f);
        } else {
            // A drop without a picture gets a painted coin in its place.
            art::coin(cr, x, 390, 22);
        }
    }
    s.text(cr, "brady", 25, 0xFFFFFF, "You may find these collectible items:", 512, 325, 420, 40, "");
    s.text(cr, "brady", 34, 0xFFFF00, "Castle Gate", 352, 117, 400, 60, "");
    s.texture(cr, "playBtn", 544, 530, 1, 1);
    win.draw(cr, "close_button", 760, 45);
    // The borrowed energy bar at (410, 20).
    win.draw(cr, "glass", 410 + 103, 20 + 29);
    // The offsets from the corner (410, 20) are those bars() uses from its own corner, so a change
    // there has to be repeated here.
    win.draw(cr, "energyIndicator", 410 + 32, 20 + 32);
    return Output::png(c, out / "WLevelInfo.png");
}

}  // namespace

// Makes all four shots even when an earlier one fails, since each call stands before the && and so
// is not skipped. The result is true only if every shot was written.
bool writeLayoutShots(const std::filesystem::path& dataDir, const FontRegistry& fonts,
                      const std::filesystem::path& outDir) {
    bool ok = mainMenu(dataDir, fonts, outDir);
    ok = levelMap(dataDir, fonts, outDir) && ok;
    ok = achievements(dataDir, fonts, outDir) && ok;
    ok = sceneWindow(dataDir, fonts, outDir) && ok;
    return ok;
}

}  // namespace contentgen
