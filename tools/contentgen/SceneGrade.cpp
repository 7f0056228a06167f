/*
 * Measures image colours in L*a*b* and regrades a drawn object so that it sits closer to its
 * surroundings. Pixels are unpacked from premultiplied words to straight colour, taken through
 * linear light and XYZ to L*a*b*, and for grading brought back the same way. Grading reads the
 * whole object first to find its mean colour and middle, then shifts each pixel, and blurs last.
 * The measuring functions leave the image's pixels unchanged, while grading rewrites them in
 * place.
 */
#include "SceneGrade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace contentgen {

namespace {

// Tables for the sRGB curve: the pictures are 8-bit, so 4096 steps each way are plenty.
constexpr int kSteps = 4096;
// Looks up the nearest table entry, built on the first call. The clamp keeps the index within
// 0..4096, and the extra entry holds 1.0 itself. For example 0.5 reads entry 2048, about 0.214.
double toLinear(double c) {
    static const std::vector<double> table = [] {
        std::vector<double> t(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const double v = static_cast<double>(i) / kSteps;
            t[static_cast<std::size_t>(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(std::lround(std::clamp(c, 0.0, 1.0) * kSteps))];
}
// The clamp matters here, because a shifted L*a*b* colour can lie outside sRGB and give linear
// values below 0 or above 1.
double toGamma(double c) {
    static const std::vector<double> table = [] {
        std::vector<double> t(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const double v = static_cast<double>(i) / kSteps;
            t[static_cast<std::size_t>(i)] = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        }
        return t;
    }();
    return table[static_cast<std::size_t>(std::lround(std::clamp(c, 0.0, 1.0) * kSteps))];
}
// The white point. Dividing by it makes white come out near L 100 with a and b near 0.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
double f(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; }
// Inverse of f. Its threshold 0.206893 is the cube root of 0.008856, so the two must change
// together or the branches stop matching.
double fInv(double t) { return t > 0.206893 ? t * t * t : (t - 16.0 / 116) / 7.787; }

struct Pixel {
    double r, g, b, a;  // straight, 0..1
};
// Undoes the premultiplication: alpha 128 with red 64 gives red 0.5. Zero alpha returns early to
// avoid dividing by zero, and min holds a channel stored above its alpha at 1.
Pixel unpack(std::uint32_t p) {
    const double a = (p >> 24) / 255.0;
    if (a <= 0) return {0, 0, 0, 0};
    return {std::min(1.0, ((p >> 16) & 255) / 255.0 / a), std::min(1.0, ((p >> 8) & 255) / 255.0 / a),
            std::min(1.0, (p & 255) / 255.0 / a), a};
}
std::uint32_t pack(const Pixel& q) {
    // Multiplies by alpha again, so no channel ends up above the alpha, as cairo's premultiplied
    // format requires.
    auto c = [&](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * q.a * 255)); };
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(q.a, 0.0, 1.0) * 255));
    return a << 24 | c(q.r) << 16 | c(q.g) << 8 | c(q.b);
}

}  // namespace

Lab labOf(double r, double g, double b) {
    const double lr = toLinear(r), lg = toLinear(g), lb = toLinear(b);
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / kXn;
    const double y = (0.2126 * lr + 0.7152 * lg + 0.0722 * lb) / kYn;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / kZn;
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

void rgbOf(const Lab& lab, double& r, double& g, double& b) {
    // Solves labOf's last line backwards: fy comes from L alone, then a and b give fx and fz as
    // offsets from it.
    const double fy = (lab.L + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
    const double x = fInv(fx) * kXn, y = fInv(fy) * kYn, z = fInv(fz) * kZn;
    r = std::clamp(toGamma(3.2406 * x - 1.5372 * y - 0.4986 * z), 0.0, 1.0);
    g = std::clamp(toGamma(-0.9689 * x + 1.8758 * y + 0.0415 * z), 0.0, 1.0);
    b = std::clamp(toGamma(0.0557 * x - 0.2040 * y + 1.0570 * z), 0.0, 1.0);
}

// Plain Euclidean distance in L*a*b*, the CIE 1976 form.
double deltaE(const Lab& x, const Lab& y) { return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b); }

Lab meanLab(cairo_surface_t* image, int x0, int y0, int x1, int y1) {
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    Lab sum;
    double n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            const Pixel p = unpack(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
            // Pixels under half coverage are left out and the rest count equally, whereas
            // gradeGroup weights by alpha.
            if (p.a < 0.5) continue;
            const Lab l = labOf(p.r, p.g, p.b);
            sum.L += l.L;
            sum.a += l.a;
            sum.b += l.b;
            ++n;
        }
    // With no pixel to average, answers a neutral mid grey.
    if (n == 0) return {50, 0, 0};
    return {sum.L / n, sum.a / n, sum.b / n};
}

// x and y must lie inside the image, as there is no clipping here, and drawing still pending needs
// a flush by the caller first. A fully transparent pixel reads as black.
Lab pixelLab(cairo_surface_t* image, int x, int y) {
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const Pixel p = unpack(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    return labOf(p.r, p.g, p.b);
}

double meanDeltaE(cairo_surface_t* image, const Lab& against) {
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = unpack(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
            if (p.a < 0.5) continue;
            sum += deltaE(labOf(p.r, p.g, p.b), against);
            ++n;
        }
    // An image with no opaque pixels gives 0, the same as an exact match.
    return n ? sum / n : 0;
}

void gradeGroup(cairo_t* cr, const SceneGrade& grade) {
    cairo_surface_t* s = cairo_get_group_target(cr);
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data || w <= 0 || h <= 0) return;
    auto at = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
    };

    // The object's own mean colour and its middle, weighted by coverage.
    std::vector<Lab> lab(static_cast<std::size_t>(w) * h);
    Lab mean;
    double weight = 0, cx = 0, cy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = unpack(at(x, y));
            if (p.a <= 0) continue;
            const Lab l = labOf(p.r, p.g, p.b);
            lab[static_cast<std::size_t>(y) * w + x] = l;
            mean.L += l.L * p.a;
            mean.a += l.a * p.a;
            mean.b += l.b * p.a;
            cx += x * p.a;
            cy += y * p.a;
            weight += p.a;
        }
    if (weight <= 0) return;
    mean = {mean.L / weight, mean.a / weight, mean.b / weight};
    cx /= weight;
    cy /= weight;
    // Half the longer side, so the light term reaches about full strength at that distance from
    // the middle.
    const double radius = std::max(1.0, 0.5 * std::max(w, h));
    const Lab& sur = grade.surround;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel p = unpack(at(x, y));
            if (p.a <= 0) continue;
            const Lab& l = lab[static_cast<std::size_t>(y) * w + x];
            // Positive on the side facing the light. With the default direction (0, -1), a pixel
            // above the middle has y - cy below 0 and so gets lighter.
            const double lit = ((x - cx) * grade.lightX + (y - cy) * grade.lightY) / radius;
            // Surround L 40, object mean 60 and pixel 70 give, with the default factors and no
            // light, 40 + 0.3 * 20 + 0.7 * 10 = 53.
            Lab q{sur.L + grade.keepMean * (mean.L - sur.L) + grade.keepDetail * (l.L - mean.L) +
                      grade.lightStrength * std::clamp(lit, -1.0, 1.0),
                  sur.a + grade.keepMean * (mean.a - sur.a) + grade.keepChroma * (l.a - mean.a),
                  sur.b + grade.keepMean * (mean.b - sur.b) + grade.keepChroma * (l.b - mean.b)};
            q.L = std::clamp(q.L, 0.0, 100.0);
            rgbOf(q, p.r, p.g, p.b);
            // rgbOf replaced only the colour, so the pixel's alpha goes back as it was.
            at(x, y) = pack(p);
        }
    // Soft edges: a binomial 3 by 3 blur of the premultiplied pixels.
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * h);
    // Each pass reads from a snapshot, since blurring in place would mix in neighbours already
    // blurred.
    for (int pass = 0; pass < grade.softenPasses; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) copy[static_cast<std::size_t>(y) * w + x] = at(x, y);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned sum[4] = {0, 0, 0, 0}, total = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int k = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1);
                        // Counted before the bounds test, so total is 16 even at the border:
                        // neighbours outside count as transparent and the picture fades there.
                        total += k;
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        const std::uint32_t v = copy[static_cast<std::size_t>(sy) * w + sx];
                        for (int c = 0; c < 4; ++c) sum[c] += ((v >> (8 * c)) & 255) * k;
                    }
                std::uint32_t out = 0;
                // Adding half the total rounds to nearest. Alpha and colours share the same
                // weights, so colours stay within alpha.
                for (int c = 0; c < 4; ++c) out |= ((sum[c] + total / 2) / total) << (8 * c);
                at(x, y) = out;
            }
    }
    // Tells cairo the pixels were changed behind its back, so that later drawing uses the new
    // ones.
    cairo_surface_mark_dirty(s);
}

}  // namespace contentgen
