// Screenshots of generated scenes: background and layout composed as a story level shows
// them, read back from the files in data/ (so they show what the game loads).
#include "Canvas.h"
#include "Output.h"
#include "Scenes.h"

#include "runtime/xml/XmlDocument.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

namespace contentgen {

namespace {

// A picture file as a cairo surface (premultiplied), or null.
cairo_surface_t* loadPicture(const std::filesystem::path& file) {
    // Null covers both a file that cannot be read and a failed conversion; shot() decides which
    // missing pictures matter. Otherwise the caller owns the surface and must destroy it.
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    // Gives each pixel as one 32-bit word with alpha on top, the layout cairo's ARGB32 uses, so
    // the loop below need not care whether the file was a PNG or a JPEG.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
    cairo_surface_flush(out);
    unsigned char* dst = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch and stride in bytes, not by width, because either side may pad
        // its rows.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        auto* o = reinterpret_cast<std::uint32_t*>(dst + y * stride);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // SDL's colours are straight while cairo expects them multiplied by alpha: red 200 at
            // alpha 128 becomes 200 * 128 / 255 = 100. Without this, soft edges would come out too
            // bright.
            o[x] = (a << 24) | ((((p >> 16) & 0xFF) * a / 255) << 16) | ((((p >> 8) & 0xFF) * a / 255) << 8) |
                   ((p & 0xFF) * a / 255);
        }
    }
    cairo_surface_mark_dirty(out);
    SDL_FreeSurface(s);
    return out;
}

struct Region {
    int x, y, w, h;
};

// Sub-texture name to its rectangle on the atlas page. An unreadable file gives an empty map, so
// lookups simply find nothing; a repeated name keeps its last rectangle.
std::map<std::string, Region> readAtlas(const std::filesystem::path& xml) {
    std::map<std::string, Region> out;
    auto doc = rt::XmlDocument::load(xml);
    if (!doc) return out;
    for (const rt::XmlElement& st : doc->root().children("SubTexture"))
        out[std::string(st.attribute("name", ""))] = {st.attributeInt("x"), st.attributeInt("y"),
                                                      st.attributeInt("width"), st.attributeInt("height")};
    return out;
}

void paintRegion(cairo_t* cr, cairo_surface_t* page, const Region& r, double x, double y) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, r.w, r.h);
    cairo_clip(cr);
    // Shifts the whole page so that the region's corner lands on (x, y): a region at (300, 40)
    // drawn at (210, 100) puts the page's origin at (-90, 60). The clip hides the neighbouring
    // pictures.
    cairo_set_source_surface(cr, page, x - r.x, y - r.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool shot(const std::filesystem::path& dataDir, const std::filesystem::path& out, int scene, char letter) {
    const auto dir = dataDir / "graphic" / "hd";
    const std::string stem = sceneStems()[static_cast<std::size_t>(scene)];
    const std::string pack(1, letter);
    Canvas canvas(1024, 600);
    cairo_t* cr = canvas.cr();
    // Stays visible in the left 200 units when the panel is missing, which does not fail the shot.
    cairo_set_source_rgb(cr, 0.15, 0.08, 0.04);
    cairo_paint(cr);
    // The left panel from the screen's atlas, when it is there.
    if (cairo_surface_t* ui = loadPicture(dir / "HiddenObjectScreen.png")) {
        const auto regions = readAtlas(dir / "HiddenObjectScreen.xml");
        if (auto it = regions.find("ui_bg"); it != regions.end()) paintRegion(cr, ui, it->second, 0, 0);
        cairo_surface_destroy(ui);
    }
    cairo_surface_t* bg = loadPicture(dir / "ho" / (stem + "_BG.jpg"));
    cairo_surface_t* page = loadPicture(dir / "ho" / (stem + "_" + pack + ".png"));
    const auto regions = readAtlas(dir / "ho" / (stem + "_" + pack + ".xml"));
    auto layout = rt::XmlDocument::load(dir / "ho" / (stem + "_data_" + pack + ".xml"));
    if (!bg || !page || !layout) {
        Output::fail("scene shot: the files of " + stem + " pack " + pack + " are missing");
        if (bg) cairo_surface_destroy(bg);
        if (page) cairo_surface_destroy(page);
        return false;
    }
    // The painting starts at stage x 200, right of the panel. Item positions already are stage
    // units and get no such shift.
    cairo_set_source_surface(cr, bg, 200, 0);
    cairo_paint(cr);
    // As a story level: four coins visible, one logo, everything else as laid out.
    int coins = 0, logos = 0;
    // File order is drawing order, so later items cover earlier ones.
    for (const rt::XmlElement& item : layout->root().children("item")) {
        const std::string name(item.attribute("name", ""));
        // The counter moves only on a name match: coins one to four are painted, the fifth and
        // later skipped.
        if (name.find(",nm,coin") != std::string::npos && ++coins > 4) continue;
        if (name.find(",nm,logo") != std::string::npos && ++logos > 1) continue;
        auto it = regions.find(name);
        if (it == regions.end()) continue;
        paintRegion(cr, page, it->second, item.attributeInt("locX"), item.attributeInt("locY"));
    }
    cairo_surface_destroy(bg);
    cairo_surface_destroy(page);
    return Output::png(canvas, out / ("shot_" + stem + "_" + pack + ".png"));
}

}  // namespace

bool writeSceneShots(const std::filesystem::path& dataDir, const std::filesystem::path& outDir,
                     const std::vector<std::pair<int, char>>& shots) {
    bool ok = true;
    // shot() stands before ok so that a failed shot does not stop the remaining ones from being
    // written.
    for (const auto& [scene, letter] : shots) ok = shot(dataDir, outDir, scene, letter) && ok;
    return ok;
}

}  // namespace contentgen
