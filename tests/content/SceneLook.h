/*
 * Measures how well a pack's findable items blend into their scene and reports those that break
 * the limits. measureScenePack loads the atlas, layout and background, draws the layers into
 * memory, then goes over the items a second time to compare each with its surroundings. The second
 * pass needs the finished drawing, since what covers an item comes later in the layout. Its
 * PackLook goes to checkSceneLook, which touches no pixels and turns numbers into messages. Both
 * add to the Problems list of the caller, and a pack that could not be measured comes back empty
 * with the reason in that list.
 */
#pragma once

// How the findable items of a pack sit in their scene, measured on the rendered scene: the
// background with every layer of the layout drawn over it in file order (coins and logos left
// out, as most plays hide them). Per item: its silhouette's share of the play area, how much of
// it later overlays and blockers cover, the colour difference (CIE76 Delta E) between it and
// the ring of scene around it, and how much sharper its outline is than the painting there.
// The limits are those of docs/formats.md.

#include "content/ContentChecks.h"
#include "content/SceneChecks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

inline constexpr double kPlayWidth = 824, kPlayHeight = 600;
// 0.6 percent of 824 by 600 is about 2966 square units, roughly a solid square of 54 by 54.
inline constexpr double kMaxItemAreaShare = 0.006;  // of the play area, per item
inline constexpr double kCoveredFraction = 0.2;     // an item counts as covered from this share on
inline constexpr double kMinCoveredItems = 0.5;     // share of a pack's items that are covered
inline constexpr double kMinInView = 0.4;           // of every item's silhouette
inline constexpr double kMaxMedianDeltaE = 15;      // item mean against its ring's mean
// Higher than the limit on the means because it measures something harsher. Averaging distances
// never gives less than the distance of the average, so a black and white item on grey may match
// its ring in the mean and still stand out here.
inline constexpr double kMaxItemPixelDeltaE = 25;   // an item's pixels on average against the ring's mean
inline constexpr double kMaxMedianSharpness = 3;    // outline gradient over the painting's
inline constexpr int kRingWidth = 6;                // units around the silhouette
// Keeps the ratio meaningful on flat backgrounds, where the painting's gradient is near 0 and any
// outline would look endlessly sharp. With this floor and a limit of 3, an outline gradient up to
// 12 is accepted on a plain wall.
inline constexpr double kSharpnessFloor = 4;        // painting gradient below this counts as this

struct Lab {
    double L = 0, a = 0, b = 0;
};

// Converts 8-bit sRGB to CIE Lab by way of linear light and XYZ, relative to the D65 white. The
// arguments index a table of 256 entries, so they must lie in 0 to 255. The table is built on the
// first call, which spares a pow per channel for each pixel measured.
inline Lab labOf(int r8, int g8, int b8) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    const double r = linear[static_cast<std::size_t>(r8)], g = linear[static_cast<std::size_t>(g8)],
                 b = linear[static_cast<std::size_t>(b8)];
    // The cube root is replaced by a straight line near zero, where its slope would grow without
    // bound and blow up small differences between dark colours.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Plain Euclidean distance in Lab; black against white comes to about 100.
inline double deltaE(const Lab& x, const Lab& y) { return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b); }

// An RGBA32 picture in memory, straight alpha.
struct RgbaPicture {
    // Rows are packed without padding, four bytes a pixel in the order red, green, blue, alpha.
    // at() relies on this layout and does no bounds check, so callers must test against w and h
    // first.
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Returns false and leaves the picture as it was when the file cannot be read or converted.
    // Each surface is freed here, since the pixels are copied out. Converting first gives one byte
    // order whatever the file's format.
    bool load(const fs::path& file) {
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return false;
        w = s->w;
        h = s->h;
        px.resize(static_cast<std::size_t>(w) * h * 4);
        // Copied row by row because a surface's pitch may be wider than its pixels.
        for (int y = 0; y < h; ++y)
            std::copy_n(static_cast<unsigned char*>(s->pixels) + y * s->pitch, w * 4, px.data() + y * w * 4);
        SDL_FreeSurface(s);
        return true;
    }
    const unsigned char* at(int x, int y) const { return px.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

struct ItemLook {
    std::string layer;
    double area = 0;         // silhouette, share of the play area
    double covered = 0;      // share of the silhouette under later overlays and blockers
    // This and pixelDeltaE stay 0 when nothing of the item shows or no ring pixel lies in the
    // scene, so such an item cannot fail the colour limits; being hidden is judged by covered.
    double deltaE = 0;       // mean colour of what shows against the ring's mean
    double pixelDeltaE = 0;  // its pixels on average against the ring's mean
    double sharpness = 0;    // outline gradient over the painting's gradient there
    std::string coveredBy;   // the last layer covering it, for messages
};

struct PackLook {
    std::vector<ItemLook> items;
    // The area median counts only what is in view, unlike ItemLook::area, and no limit is set on
    // it. coveredShare is the part of the items covered by at least kCoveredFraction.
    double medianVisibleArea = 0, coveredShare = 0, medianDeltaE = 0, medianSharpness = 0;
};

// Takes a copy so that sorting leaves the caller's list alone. An even count gives the mean of the
// middle two: 1, 2, 3, 4 gives 2.5. An empty list gives 0.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Renders the pack over its background (hd, one pixel a unit) and measures every findable item.
inline PackLook measureScenePack(const fs::path& layout, const fs::path& atlasXml, const fs::path& background,
                                 Problems& p) {
    PackLook look;
    const auto atlas = checkAtlas(atlasXml, p);
    const auto doc = loadXml(layout, p);
    RgbaPicture page, bg;
    if (!atlas || !doc) return look;
    // The background's size must match exactly, because the buffers below are sized from the
    // constants and filled from its pixels by the same index.
    if (!page.load(atlas->image) || !bg.load(background) || bg.w != kPlayWidth || bg.h != kPlayHeight) {
        p.add(layout, "[look] the atlas picture or the background cannot be read at 824 by 600");
        return look;
    }
    // x and y are in play area units, with the layout's offset already taken off; r is the
    // picture's place on the atlas page.
    struct L {
        std::string name;
        LayerKind kind;
        int x, y;
        Region r;
    };
    std::vector<L> layers;
    for (const rt::XmlElement& item : doc->root().children("item")) {
        const std::string name = layoutField(item, "name"), lx = layoutField(item, "locX"),
                          ly = layoutField(item, "locY");
        // The flags are what follows the first comma, so "sun_1,nm,mul" gives "nm,mul". The atlas
        // is searched with the full name, flags included.
        const auto comma = name.find(',');
        const LayerKind kind = kindOf(comma == std::string::npos ? "" : name.substr(comma + 1));
        auto region = atlas->textures.find(name);
        // Layers without a picture or with unreadable coordinates are left out silently here;
        // checkScenePack is where a missing atlas entry is reported.
        if (region == atlas->textures.end() || !isWholeNumber(lx) || !isWholeNumber(ly)) continue;
        if (kind == LayerKind::Coin || kind == LayerKind::Logo || kind == LayerKind::Unknown) continue;
        // The play area begins at x 200 in the layout, so a locX of 230 lands on column 30 of the
        // background.
        layers.push_back({name, kind, std::stoi(lx) - 200, std::stoi(ly), region->second});
    }
    const int W = static_cast<int>(kPlayWidth), H = static_cast<int>(kPlayHeight);
    // The scene with everything, the painting without findable items and their shadows, and
    // for each pixel the last overlay or blocker solid there.
    std::vector<float> scene(static_cast<std::size_t>(W) * H * 3), painting;
    for (int i = 0; i < W * H; ++i)
        for (int c = 0; c < 3; ++c)
            scene[static_cast<std::size_t>(i) * 3 + c] = bg.px[static_cast<std::size_t>(i) * 4 + c];
    painting = scene;
    // Holds indices into layers, with -1 for no cover.
    std::vector<int> coverTop(static_cast<std::size_t>(W) * H, -1);
    std::set<std::string> itemBases;
    // Gathered before drawing because a shadow comes ahead of its item in the layout. The name
    // before the comma ties them together: "apple,sh" belongs to "apple,nm".
    for (const L& l : layers)
        if (l.kind == LayerKind::Item) itemBases.insert(l.name.substr(0, l.name.find(',')));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const L& l = layers[i];
        const bool findable = l.kind == LayerKind::Item;
        const bool itemShadow = l.kind == LayerKind::Shadow && itemBases.count(l.name.substr(0, l.name.find(',')));
        const bool covers = l.kind == LayerKind::Overlay || l.kind == LayerKind::Blocker;
        for (int y = 0; y < l.r.height; ++y)
            for (int x = 0; x < l.r.width; ++x) {
                const int sx = l.x + x, sy = l.y + y;
                // Clips against both the play area and the atlas page, so a layer hanging over an
                // edge or a region too large for the picture never reads or writes outside the
                // buffers.
                if (sx < 0 || sy < 0 || sx >= W || sy >= H || l.r.x + x >= page.w || l.r.y + y >= page.h) continue;
                const unsigned char* s = page.at(l.r.x + x, l.r.y + y);
                const double a = s[3] / 255.0;
                if (a <= 0) continue;
                const std::size_t k = static_cast<std::size_t>(sy) * W + sx;
                for (int c = 0; c < 3; ++c) {
                    // Ordinary alpha blending: at half alpha, 200 over 100 gives 150. Buffers are
                    // floats so that several thin layers do not add up rounding errors.
                    scene[k * 3 + c] = static_cast<float>(scene[k * 3 + c] * (1 - a) + s[c] * a);
                    // Items and their shadows stay out of the painting, which has to show what the
                    // scene looks like without them. Otherwise an item's own outline would raise
                    // the sharpness it is compared with.
                    if (!findable && !itemShadow)
                        painting[k * 3 + c] = static_cast<float>(painting[k * 3 + c] * (1 - a) + s[c] * a);
                }
                // Later layers overwrite earlier ones, so the highest index remains. Alpha of 128,
                // about half, is where a pixel begins to count as solid; the silhouettes below use
                // the same threshold.
                if (covers && s[3] >= 128) coverTop[k] = static_cast<int>(i);
            }
    }
    auto labAt = [&](const std::vector<float>& img, std::size_t k) {
        return labOf(static_cast<int>(std::lround(img[k * 3])), static_cast<int>(std::lround(img[k * 3 + 1])),
                     static_cast<int>(std::lround(img[k * 3 + 2])));
    };
    // Coordinates are clamped to the picture, so the gradient next to an edge sees the edge pixel
    // repeated instead of reading outside or meeting a false step.
    auto luma = [&](const std::vector<float>& img, int x, int y) {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        const std::size_t k = static_cast<std::size_t>(y) * W + x;
        return 0.299 * img[k * 3] + 0.587 * img[k * 3 + 1] + 0.114 * img[k * 3 + 2];
    };
    auto sobel = [&](const std::vector<float>& img, int x, int y) {
        const double gx = luma(img, x + 1, y - 1) + 2 * luma(img, x + 1, y) + luma(img, x + 1, y + 1) -
                          luma(img, x - 1, y - 1) - 2 * luma(img, x - 1, y) - luma(img, x - 1, y + 1);
        const double gy = luma(img, x - 1, y + 1) + 2 * luma(img, x, y + 1) + luma(img, x + 1, y + 1) -
                          luma(img, x - 1, y - 1) - 2 * luma(img, x, y - 1) - luma(img, x + 1, y - 1);
        // Dividing by 8 turns the Sobel sums into a slope per pixel: a ramp rising by 1 a pixel
        // gives 1. A sharp straight step of 80 gives 40 on either side of it.
        return std::hypot(gx, gy) / 8;
    };

    std::vector<double> visibleAreas, deltas, sharpnesses;
    int coveredItems = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const L& l = layers[i];
        if (l.kind != LayerKind::Item) continue;
        const int bw = l.r.width, bh = l.r.height, pad = kRingWidth;
        // Silhouette in a box padded by the ring, with a summed table for the ring test.
        const int ew = bw + 2 * pad, eh = bh + 2 * pad;
        // The sum table has an extra row and column of zeros at the top and left, so rectangle
        // lookups need no special case at the border.
        std::vector<int> solid(static_cast<std::size_t>(ew) * eh, 0),
            sum(static_cast<std::size_t>(ew + 1) * (eh + 1), 0);
        int area = 0, visible = 0, lastCover = -1;
        Lab itemSum, ringSum;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                if (l.r.x + x >= page.w || l.r.y + y >= page.h) continue;
                if (page.at(l.r.x + x, l.r.y + y)[3] >= 128) {
                    solid[static_cast<std::size_t>(y + pad) * ew + x + pad] = 1;
                    ++area;
                }
            }
        for (int y = 0; y < eh; ++y)
            for (int x = 0; x < ew; ++x)
                sum[static_cast<std::size_t>(y + 1) * (ew + 1) + x + 1] =
                    solid[static_cast<std::size_t>(y) * ew + x] + sum[static_cast<std::size_t>(y) * (ew + 1) + x + 1] +
                    sum[static_cast<std::size_t>(y + 1) * (ew + 1) + x] -
                    sum[static_cast<std::size_t>(y) * (ew + 1) + x];
        // Tells whether a solid pixel lies in the 13 by 13 square around this one, cut off at the
        // box. Four table reads replace up to 169 pixel tests. The square window makes the ring
        // reach the corners too.
        auto near = [&](int x, int y) {
            const int x0 = std::max(0, x - pad), y0 = std::max(0, y - pad), x1 = std::min(ew, x + pad + 1),
                      y1 = std::min(eh, y + pad + 1);
            return sum[static_cast<std::size_t>(y1) * (ew + 1) + x1] -
                       sum[static_cast<std::size_t>(y0) * (ew + 1) + x1] -
                       sum[static_cast<std::size_t>(y1) * (ew + 1) + x0] +
                       sum[static_cast<std::size_t>(y0) * (ew + 1) + x0] >
                   0;
        };
        std::vector<std::size_t> shown;
        double edge = 0, paint = 0;
        int edges = 0, paints = 0, rings = 0;
        for (int y = 0; y < eh; ++y)
            for (int x = 0; x < ew; ++x) {
                const int sx = l.x - pad + x, sy = l.y - pad + y;
                if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                const std::size_t k = static_cast<std::size_t>(sy) * W + sx;
                // Averaged over the whole padded box, including parts under the item or a cover,
                // to get the usual roughness of the painting in that spot.
                paint += sobel(painting, sx, sy);
                ++paints;
                if (solid[static_cast<std::size_t>(y) * ew + x]) {
                    // Only layers drawn after the item can cover it. Keeping just the last cover
                    // per pixel is enough: if that one comes before the item, no later one exists.
                    if (coverTop[k] > static_cast<int>(i)) {
                        lastCover = std::max(lastCover, coverTop[k]);
                        continue;
                    }
                    ++visible;
                    shown.push_back(k);
                    const Lab c = labAt(scene, k);
                    itemSum = {itemSum.L + c.L, itemSum.a + c.a, itemSum.b + c.b};
                    // Solid pixels lie at least the ring's width inside the box, so the four
                    // neighbours can be read without bounds checks.
                    const bool border = !solid[static_cast<std::size_t>(y) * ew + x - 1] ||
                                        !solid[static_cast<std::size_t>(y) * ew + x + 1] ||
                                        !solid[static_cast<std::size_t>(y - 1) * ew + x] ||
                                        !solid[static_cast<std::size_t>(y + 1) * ew + x];
                    if (border) {
                        edge += sobel(scene, sx, sy);
                        ++edges;
                    }
                } else if (near(x, y)) {
                    const Lab c = labAt(scene, k);
                    ringSum = {ringSum.L + c.L, ringSum.a + c.a, ringSum.b + c.b};
                    ++rings;
                }
            }
        ItemLook m;
        m.layer = l.name;
        m.area = area / (kPlayWidth * kPlayHeight);
        // For a 40 by 40 item, 480 of 1600 pixels under a leaf give 0.3. A picture with no solid
        // pixel gives 0 instead of a division by zero.
        m.covered = area ? 1.0 - static_cast<double>(visible) / area : 0;
        if (lastCover >= 0) m.coveredBy = layers[static_cast<std::size_t>(lastCover)].name;
        if (visible > 0 && rings > 0) {
            const Lab mean{itemSum.L / visible, itemSum.a / visible, itemSum.b / visible};
            const Lab ring{ringSum.L / rings, ringSum.a / rings, ringSum.b / rings};
            m.deltaE = deltaE(mean, ring);
            double pix = 0;
            // Needs its own loop because the ring's mean is known only after the whole box has
            // been visited; shown remembers which pixels to revisit.
            for (std::size_t k : shown) pix += deltaE(labAt(scene, k), ring);
            m.pixelDeltaE = pix / visible;
        }
        const double paintGradient = std::max(kSharpnessFloor, paints ? paint / paints : 0);
        m.sharpness = edges ? edge / edges / paintGradient : 0;
        visibleAreas.push_back(visible / (kPlayWidth * kPlayHeight));
        deltas.push_back(m.deltaE);
        sharpnesses.push_back(m.sharpness);
        coveredItems += m.covered >= kCoveredFraction;
        look.items.push_back(std::move(m));
    }
    if (!look.items.empty()) {
        look.medianVisibleArea = median(visibleAreas);
        look.coveredShare = static_cast<double>(coveredItems) / look.items.size();
        look.medianDeltaE = median(deltas);
        look.medianSharpness = median(sharpnesses);
    }
    return look;
}

inline std::string fixed(double v, int digits = 1) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

// The limits on a measured pack: items drawn into their scene rather than stuck on it.
inline void checkSceneLook(const PackLook& look, const fs::path& layout, Problems& p) {
    // The tests search for this exact form, layer name first and rule in brackets, so the wording
    // has to change in both places.
    auto layerProblem = [&](const std::string& layer, const std::string& rule, const std::string& what) {
        p.add(layout, "layer \"" + layer + "\": [" + rule + "] " + what);
    };
    for (const ItemLook& m : look.items) {
        if (m.area > kMaxItemAreaShare)
            layerProblem(m.layer, "item-area",
                         "its silhouette takes " + fixed(m.area * 100, 2) + "% of the play area, more than " +
                             fixed(kMaxItemAreaShare * 100, 2) + "%");
        // Tested first so that a fully covered item gets one message, not two. The 0.98 lets a few
        // stray edge pixels show and still calls the item hidden.
        if (m.covered >= 0.98)
            layerProblem(m.layer, "hidden", "it lies fully under the overlay or blocker \"" + m.coveredBy + "\"");
        else if (m.covered > 1 - kMinInView)
            layerProblem(m.layer, "in-view",
                         fixed((1 - m.covered) * 100, 0) + "% of it is in view, less than " +
                             fixed(kMinInView * 100, 0) + "% (covered by \"" + m.coveredBy + "\")");
        if (m.pixelDeltaE > kMaxItemPixelDeltaE)
            layerProblem(m.layer, "item-contrast",
                         "its pixels lie on average " + fixed(m.pixelDeltaE) +
                             " Delta E from the scene around it, more than " + fixed(kMaxItemPixelDeltaE, 0));
    }
    // With no items the covered share is 0 and would be reported as too little cover, although
    // nothing was measured.
    if (look.items.empty()) return;
    auto packProblem = [&](const std::string& rule, const std::string& what) {
        p.add(layout, "[" + rule + "] " + what);
    };
    // Half the items is enough: 19 of 38 pass and 18 do not. The medians below likewise judge the
    // pack as a whole, so a few odd items do not fail it here but may still fail the limits per
    // item above.
    if (look.coveredShare < kMinCoveredItems)
        packProblem("cover", fixed(look.coveredShare * 100, 0) + "% of the items have a fifth or more covered, not " +
                                 fixed(kMinCoveredItems * 100, 0) + "%");
    if (look.medianDeltaE > kMaxMedianDeltaE)
        packProblem("contrast", "the median Delta E of an item against the scene around it is " +
                                    fixed(look.medianDeltaE) + ", more than " + fixed(kMaxMedianDeltaE, 0));
    if (look.medianSharpness > kMaxMedianSharpness)
        packProblem("outline", "the items' outlines are " + fixed(look.medianSharpness) +
                                   " times as sharp as the painting around them (median), more than " +
                                   fixed(kMaxMedianSharpness, 0));
}

}  // namespace content
