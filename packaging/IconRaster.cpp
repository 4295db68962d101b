// Draws the game's SVG icon as a square PNG of the given size, the way the game draws its sprites,
// for the desktop's icon theme.
// Usage: iconraster ICON.svg OUT.png SIZE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT.png SIZE\n", argv[0]);
        return 2;
    }
    int size = std::atoi(argv[3]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "iconraster: SIZE must be 1 to 4096 pixels, not %s\n", argv[3]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || icon->w != size || icon->h != size) {
        std::fprintf(stderr, "iconraster: %s: can not draw it at %dx%d: %s\n", argv[1], size, size,
                     SDL_GetError());
        if (icon) SDL_FreeSurface(icon);
        return 1;
    }
    int status = IMG_SavePNG(icon, argv[2]) == 0 ? 0 : 1;
    if (status) std::fprintf(stderr, "iconraster: %s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(icon);
    return status;
}
