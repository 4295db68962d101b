#pragma once

#include <SDL.h>

#include <vector>

namespace mj {

// Where a raster is empty, partly see-through or solid, in bands of rows. A big picture with a
// solid middle (a hill, a floor) is then copied there without blending and its empty rows not at
// all: the software renderer copies a row as it is several times faster than it blends it.
class RasterSpans {
  public:
    static constexpr int BAND_ROWS = 32;
    // Smaller pictures are copied whole: the extra copies would cost more than they save.
    static constexpr int MIN_PIXELS = 1 << 18;
    // A solid run narrower than this is blended with the rest of its band: what an unblended copy
    // saves on fewer pixels does not pay for the two copies more.
    static constexpr int MIN_SOLID = 256;

    // Rows y to y + h of the raster: every pixel that shows lies in [left, right); every pixel in
    // [solidLeft, solidRight) is opaque (an empty range when there is no wide solid run).
    struct Band {
        int y = 0, h = 0;
        int left = 0, right = 0;
        int solidLeft = 0, solidRight = 0;
        bool operator==(const Band&) const = default;
    };

    // Scans the top rows x width pixels of a 32-bit surface with alpha and appends them below
    // those already added.
    void AddRows(const SDL_Surface& surface, int width, int rows);
    // Bands of BAND_ROWS rows, neighbours alike in every range joined into one.
    std::vector<Band> Bands() const;

  private:
    struct Row {
        int left, right, solidLeft, solidRight;
    };
    static Row Scan(const uint32_t* pixels, int width, uint32_t alphaMask);

    std::vector<Row> _rows;
};

}  // namespace mj
