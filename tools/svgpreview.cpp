// Rasterises SVG sprites the way the game does, onto a checkerboard, into one PNG sheet,
// so art can be looked at without starting the game.
// Usage: svgpreview OUT.png SCALE FILE.svg [FILE.svg ...]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Opens the picture twice from one stream: first at its natural size, just to learn its
// dimensions, then rasterised from the vectors at the scaled size. The caller owns the surface
// returned; null means the file could not be opened or drawn.
SDL_Surface* Load(const char* path, float scale) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return nullptr;
    // The 0 leaves the stream open for the second pass, so each way out from here closes it by
    // hand.
    SDL_Surface* natural = IMG_Load_RW(rw, 0);
    if (!natural) {
        SDL_RWclose(rw);
        return nullptr;
    }
    // Adding 0.5 before the cut rounds to the nearest pixel: 33 wide at scale 1.5 is 49.5 and
    // becomes 50.
    int w = int(natural->w * scale + 0.5f), h = int(natural->h * scale + 0.5f);
    SDL_FreeSurface(natural);
    // The first pass has moved the read position, so the second needs it back at the start.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

void Checker(SDL_Surface* sheet) {
    for (int y = 0; y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            // Neighbouring cells differ by one in the sum: cell (1,0) gives 1 and is dark, cell
            // (1,1) gives 2 and is light.
            bool dark = ((x / 16) + (y / 16)) % 2;
            SDL_FillRect(
                sheet, &r,
                dark ? SDL_MapRGB(sheet->format, 90, 90, 110) : SDL_MapRGB(sheet->format, 130, 130, 150));
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png SCALE FILE.svg [FILE.svg ...]\n", argv[0]);
        return 2;
    }
    float scale = std::strtof(argv[2], nullptr);
    std::vector<SDL_Surface*> images;
    int width = 8, height = 0;
    // Everything is loaded before the sheet is made, since its size depends on all the pictures.
    // Those of 64x64 and 32x48 give a width of 8 + 72 + 40 = 120 and a height of 64 + 16 = 80. One
    // that fails to load ends the run with no sheet written.
    for (int i = 3; i < argc; ++i) {
        SDL_Surface* s = Load(argv[i], scale);
        if (!s) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        std::printf("%s: %dx%d\n", argv[i], s->w, s->h);
        images.push_back(s);
        width += s->w + 8;
        height = std::max(height, s->h);
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height + 16, 32, SDL_PIXELFORMAT_RGBA32);
    Checker(sheet);
    int x = 8;
    for (SDL_Surface* s : images) {
        SDL_Rect dst{x, 8, s->w, s->h};
        // Blending lets the checkerboard show through the transparent parts.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        x += s->w + 8;
        SDL_FreeSurface(s);
    }
    int ok = IMG_SavePNG(sheet, argv[1]);
    SDL_FreeSurface(sheet);
    return ok == 0 ? 0 : 1;
}
