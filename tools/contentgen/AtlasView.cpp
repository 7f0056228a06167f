/*
 * Turns picture files into cairo surfaces and draws single named textures out of a packed atlas
 * page. AtlasView::load has to run first: it keeps the page surface, the scale the atlas was drawn
 * at and a pixel rectangle for each SubTexture of the descriptor. The drawing and size methods
 * then look names up in those rectangles and divide by the scale, so callers work in logical
 * units.
 */
#include "AtlasView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>

namespace contentgen {

cairo_surface_t* loadPicture(const std::filesystem::path& file, const Rgba& tint) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
    cairo_surface_flush(c);
    unsigned char* d = cairo_image_surface_get_data(c);
    const int stride = cairo_image_surface_get_stride(c);
    for (int y = 0; y < s->h; ++y) {
        const auto* src = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(d + y * stride);
        for (int x = 0; x < s->w; ++x) {
            const unsigned a = src[x * 4 + 3];
            // Cairo wants colours premultiplied by alpha while SDL delivers them straight, so each
            // channel is scaled by tint and alpha together: 200 at tint 0.5 and alpha 128 gives
            // 50.
            auto ch = [&](int i, double t) {
                return static_cast<unsigned>(std::lround(src[x * 4 + i] * t * a / 255.0));
            };
            row[x] = (a << 24) | (ch(0, tint.r) << 16) | (ch(1, tint.g) << 8) | ch(2, tint.b);
        }
    }
    cairo_surface_mark_dirty(c);
    SDL_FreeSurface(s);
    return c;
}

AtlasView::~AtlasView() {
    if (m_page) cairo_surface_destroy(m_page);
}

bool AtlasView::load(const std::filesystem::path& dir, const std::string& name, double scale) {
    m_scale = scale;
    m_page = loadPicture(dir / (name + ".png"));
    pugi::xml_document doc;
    if (!m_page || !doc.load_file((dir / (name + ".xml")).string().c_str())) return false;
    for (auto st : doc.child("TextureAtlas").children("SubTexture"))
        m_rects[st.attribute("name").as_string()] = {st.attribute("x").as_int(), st.attribute("y").as_int(),
                                                     st.attribute("width").as_int(), st.attribute("height").as_int()};
    return true;
}

void AtlasView::draw(cairo_t* cr, const std::string& name, double cx, double cy, double sx, double sy, double alpha,
                     double rotation) const {
    auto it = m_rects.find(name);
    if (it == m_rects.end() || !m_page) return;
    const Rect& r = it->second;
    // The steps below act on the picture in reverse order: it is centred on the origin, scaled
    // from pixels to logical units, turned, then moved to (cx, cy).
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, sx / m_scale, sy / m_scale);
    cairo_translate(cr, -r.w / 2.0, -r.h / 2.0);
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    // Shifts the page so that the texture's corner falls on the origin; the clip hides its
    // neighbours.
    cairo_set_source_surface(cr, m_page, -r.x, -r.y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

double AtlasView::width(const std::string& name) const {
    auto it = m_rects.find(name);
    return it == m_rects.end() ? 0 : it->second.w / m_scale;
}

double AtlasView::height(const std::string& name) const {
    auto it = m_rects.find(name);
    return it == m_rects.end() ? 0 : it->second.h / m_scale;
}

}  // namespace contentgen
