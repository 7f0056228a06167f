#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// A least-squares line through a count sampled level after level: its slope and how far that
// slope stands from zero against the scatter of the samples about the line.
struct Trend {
    double slope = 0;       // per level
    double slopeError = 0;  // its standard error; 0 when the samples lie on the line
    std::size_t samples = 0;

    static Trend fit(const std::vector<double>& levels, const std::vector<double>& values) {
        Trend t;
        const std::size_t n = std::min(levels.size(), values.size());
        t.samples = n;
        if (n < 2) return t;
        double mx = 0, my = 0;
        for (std::size_t i = 0; i < n; ++i) mx += levels[i], my += values[i];
        mx /= static_cast<double>(n);
        my /= static_cast<double>(n);
        double sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            sxx += (levels[i] - mx) * (levels[i] - mx);
            sxy += (levels[i] - mx) * (values[i] - my);
        }
        if (sxx <= 0) return t;
        t.slope = sxy / sxx;
        if (n > 2) {
            double rss = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double r = values[i] - (my + t.slope * (levels[i] - mx));
                rss += r * r;
            }
            t.slopeError = std::sqrt(rss / static_cast<double>(n - 2) / sxx);
        }
        return t;
    }

    // Growth beyond noise: a rise of more than `least` over `span` levels, and a slope more
    // than three standard errors above zero.
    bool grows(double span, double least) const {
        return samples >= 2 && slope > 0 && slope * span > least && slope > 3 * slopeError;
    }
};
