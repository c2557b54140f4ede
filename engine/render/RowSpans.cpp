/*
 * Scans a picture's alpha into one span record per row, then groups consecutive rows into bands by
 * dynamic programming on estimated draw cost. The records are matched to rows by index alone, so
 * the second step needs one for every row, in order from the top. Both steps keep no state between
 * calls.
 */
#include "engine/render/RowSpans.h"

#include <SDL.h>

#include <algorithm>

namespace engine::gfx {

std::vector<RowSpan> RowSpansOf(const SDL_Surface* s)
{
    std::vector<RowSpan> rows;
    if (!s || !s->format || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return rows;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    constexpr int alpha = 3;  // RGBA32 is in byte order
    rows.reserve(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch) + alpha;
        RowSpan r;
        int first = -1, last = -1, start = -1;
        // Runs one step past the row with alpha taken as 0, so a run reaching the right edge is
        // closed too. Alphas 0, 255, 255, 128 give seen [1, 4) and solid [1, 3).
        for (int x = 0; x <= s->w; ++x) {
            const Uint8 a = x < s->w ? p[4 * x] : 0;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            const bool solid = a == 255;
            if (solid && start < 0) start = x;
            if (!solid && start >= 0) {
                // Strictly longer, so the leftmost of equally long runs is kept.
                if (x - start > r.solid1 - r.solid0) r.solid0 = start, r.solid1 = x;
                start = -1;
            }
        }
        if (first >= 0) r.seen0 = first, r.seen1 = last + 1;
        rows.push_back(r);
    }
    return rows;
}

std::vector<CopyPart> CopyPartsOf(const std::vector<RowSpan>& rows, int width)
{
    // Costs in hundredths of a nanosecond, as measured on a software target: blending a pixel costs about six
    // times copying it, and a draw of its own about as much as blending 140 pixels.
    constexpr long long kBlend = 110, kCopy = 17, kDraw = 15000;
    constexpr int kMostRows = 96;  // rows one band may take (bounds the search)
    const int n = static_cast<int>(rows.size());
    enum class Band { Skip, Blend, Split };
    struct Step {
        long long cost = 0;
        int from = 0;
        Band band = Band::Skip;
        int v0 = 0, v1 = 0, o0 = 0, o1 = 0;
    };
    // best[i] is the cheapest way to draw rows 0 to i - 1; best[0] costs nothing.
    std::vector<Step> best(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        Step& b = best[static_cast<std::size_t>(i)];
        b.cost = -1;
        int v0 = width, v1 = 0, o0 = 0, o1 = width;
        bool seen = false;
        // The band grows upwards from row i - 1, so v0 to v1 widens to the union of seen spans
        // while o0 to o1 shrinks to the columns solid in every row.
        for (int j = i - 1; j >= 0 && i - j <= kMostRows; --j) {
            const RowSpan& r = rows[static_cast<std::size_t>(j)];
            if (r.seen1 > r.seen0) {
                seen = true;
                v0 = std::min(v0, std::max(r.seen0, 0));
                v1 = std::max(v1, std::min(r.seen1, width));
            }
            if (r.solid1 > r.solid0) {
                o0 = std::max(o0, r.solid0);
                o1 = std::min(o1, r.solid1);
            } else {
                // Stays empty for all taller bands, since o0 only rises and o1 only falls.
                o1 = o0;
            }
            const long long before = best[static_cast<std::size_t>(j)].cost, h = i - j;
            auto offer = [&](long long cost, Band band) {
                if (b.cost < 0 || before + cost < b.cost) b = {before + cost, j, band, v0, v1, o0, o1};
            };
            if (!seen) {
                offer(0, Band::Skip);
                continue;
            }
            offer(kDraw + kBlend * (v1 - v0) * h, Band::Blend);
            // Ten rows seen [0, 100) and solid [10, 90) cost 125000 blended, but 26000 + 28600 +
            // 26000 = 80600 split.
            if (o1 > o0 && o0 >= v0 && o1 <= v1)
                offer((o0 > v0 ? kDraw + kBlend * (o0 - v0) * h : 0) + kDraw + kCopy * (o1 - o0) * h +
                          (v1 > o1 ? kDraw + kBlend * (v1 - o1) * h : 0),
                      Band::Split);
        }
    }
    std::vector<CopyPart> parts;
    // Walks the chosen bands from the bottom up, pushing right edge, middle, left edge; the
    // reversal below yields top to bottom, left to right.
    for (int i = n; i > 0;) {
        const Step& b = best[static_cast<std::size_t>(i)];
        const int y = b.from, h = i - b.from;
        if (b.band == Band::Blend) {
            parts.push_back({{b.v0, y, b.v1 - b.v0, h}, false});
        } else if (b.band == Band::Split) {
            if (b.v1 > b.o1) parts.push_back({{b.o1, y, b.v1 - b.o1, h}, false});
            parts.push_back({{b.o0, y, b.o1 - b.o0, h}, true});
            if (b.o0 > b.v0) parts.push_back({{b.v0, y, b.o0 - b.v0, h}, false});
        }
        i = b.from;
    }
    std::reverse(parts.begin(), parts.end());
    return parts;
}

}  // namespace engine::gfx
