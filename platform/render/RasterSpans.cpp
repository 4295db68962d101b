/*
 * Reduces a raster to the column ranges worth drawing. AddRows has Scan boil each pixel row down
 * to its visible range and its longest opaque run; Bands then combines the stored rows in fixed
 * groups, so it describes just what has been added so far.
 */
#include "RasterSpans.h"

#include <algorithm>
#include <limits>

namespace mj {

RasterSpans::Row RasterSpans::Scan(const uint32_t* pixels, int width, uint32_t alphaMask) {
    Row row{width, 0, 0, 0};
    int runStart = -1;
    for (int x = 0; x < width; ++x) {
        uint32_t alpha = pixels[x] & alphaMask;
        if (alpha != 0) {
            row.left = std::min(row.left, x);
            row.right = x + 1;
        }
        if (alpha != alphaMask) {
            runStart = -1;
            continue;
        }
        if (runStart < 0) runStart = x;
        // Strictly longer only, so the leftmost of equally long runs is kept.
        if (x + 1 - runStart > row.solidRight - row.solidLeft)
            row.solidLeft = runStart, row.solidRight = x + 1;
    }
    // No visible pixel was found, so left goes from width back to 0 and the range is empty.
    if (row.right == 0) row.left = 0;
    return row;
}

void RasterSpans::AddRows(const SDL_Surface& surface, int width, int rows) {
    // Clamped so that a request larger than the surface reads no pixels outside it.
    rows = std::min(rows, surface.h);
    width = std::min(width, surface.w);
    for (int y = 0; y < rows; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                               size_t(y) * size_t(surface.pitch));
        _rows.push_back(Scan(pixels, width, surface.format->Amask));
    }
}

namespace {

// Alike in everything but where they are.
bool AlikeBut(const RasterSpans::Band& a, const RasterSpans::Band& b) {
    return a.left == b.left && a.right == b.right && a.solidLeft == b.solidLeft &&
           a.solidRight == b.solidRight;
}

}  // namespace

std::vector<RasterSpans::Band> RasterSpans::Bands() const {
    std::vector<Band> bands;
    for (size_t start = 0; start < _rows.size(); start += BAND_ROWS) {
        size_t end = std::min(_rows.size(), start + BAND_ROWS);
        Band band{int(start), int(end - start), _rows[start].left, _rows[start].right, 0, 0};
        int solidLeft = 0, solidRight = std::numeric_limits<int>::max();
        bool empty = true;
        for (size_t y = start; y < end; ++y) {
            const Row& row = _rows[y];
            // The solid range is what all rows share: [100, 500) and [200, 600) leave [200, 500),
            // 300 wide and so kept. This must precede the empty-row skip, because an empty row's
            // solidRight of 0 has to rule out a solid middle.
            solidLeft = std::max(solidLeft, row.solidLeft);
            solidRight = std::min(solidRight, row.solidRight);
            if (row.right == 0) continue;
            band.left = empty ? row.left : std::min(band.left, row.left);
            band.right = empty ? row.right : std::max(band.right, row.right);
            empty = false;
        }
        if (empty) band.left = band.right = 0;
        if (solidRight - solidLeft >= MIN_SOLID) band.solidLeft = solidLeft, band.solidRight = solidRight;
        // Groups come in row order, so the last band always ends where this one starts and can
        // simply grow.
        if (!bands.empty() && AlikeBut(bands.back(), band))
            bands.back().h += band.h;
        else
            bands.push_back(band);
    }
    return bands;
}

}  // namespace mj
