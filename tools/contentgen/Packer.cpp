/*
 * Keeps the upper outline of the packed area as segments ordered by x and puts each rectangle
 * where its lower edge ends highest on the page. On a page 100 wide with padding 2, a 40 by 30
 * rectangle goes to (0, 0); a following 40 by 10 one goes to (42, 0), ending at 12 instead of 44.
 */
#include "Packer.h"

#include <algorithm>
#include <climits>

namespace contentgen {

Packer::Packer(int width, int padding) : m_width(width), m_padding(padding) { m_skyline.push_back({0, 0, width}); }

std::optional<Packer::Place> Packer::insert(int w, int h) {
    w += m_padding;
    h += m_padding;
    // The right padding may hang over the page edge, so a rectangle exactly as wide as the page
    // still fits.
    if (w > m_width + m_padding) return std::nullopt;
    int bestTop = INT_MAX, bestX = 0, bestIndex = -1;
    for (std::size_t i = 0; i < m_skyline.size(); ++i) {
        const int x = m_skyline[i].x;
        if (x + w > m_width + m_padding) break;
        // Resting height over the segments this rectangle spans.
        int y = 0, covered = 0;
        for (std::size_t j = i; j < m_skyline.size() && covered < w; ++j) {
            y = std::max(y, m_skyline[j].y);
            covered += m_skyline[j].width;
        }
        if (covered < w && x + w <= m_width + m_padding) covered = w;  // the last segment reaches the page edge
        // The strict comparison keeps the leftmost place on a tie.
        if (y + h < bestTop) {
            bestTop = y + h;
            bestX = x;
            bestIndex = static_cast<int>(i);
        }
    }
    if (bestIndex < 0) return std::nullopt;
    const int y = bestTop - h;
    // Raise the skyline under the new rectangle.
    std::vector<Segment> next;
    for (const Segment& s : m_skyline) {
        const int s0 = s.x, s1 = s.x + s.width;
        const int r0 = bestX, r1 = bestX + w;
        if (s1 <= r0 || s0 >= r1) {
            next.push_back(s);
            continue;
        }
        // Parts sticking out on either side keep their height; gaps beneath the rectangle are
        // given up.
        if (s0 < r0) next.push_back({s0, s.y, r0 - s0});
        if (s1 > r1) next.push_back({r1, s.y, s1 - r1});
    }
    next.push_back({bestX, bestTop, w});
    // The new segment was appended last, and both the search and the merge need order by x.
    std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
    // Merge neighbours at the same height.
    m_skyline.clear();
    for (const Segment& s : next) {
        if (!m_skyline.empty() && m_skyline.back().y == s.y && m_skyline.back().x + m_skyline.back().width == s.x)
            m_skyline.back().width += s.width;
        else
            m_skyline.push_back(s);
    }
    m_height = std::max(m_height, bestTop);
    return Place{bestX, y};
}

}  // namespace contentgen
