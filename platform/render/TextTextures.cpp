/*
 * Renders text with SDL_ttf and caches the textures by text, size, colour and alignment. Get
 * returns the cached entry, or opens the font on first need and renders one, and stamps it with
 * the current frame; EndFrame drops entries by that stamp and advances the frame. Colour is baked
 * into the pixels, but alpha is set on the shared texture, so an entry must be drawn before the
 * same text is asked for with another alpha.
 */
#include "TextTextures.h"

#include <cstdio>

namespace mj {

namespace {

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::string fontFile)
    : _renderer(renderer), _fontFile(std::move(fontFile)) {}

TextTextures::~TextTextures() {
    // The font has to be closed before TTF_Quit, and the members' own destructors would run after
    // it.
    _entries.clear();
    _font.reset();
    if (_ttfStarted) TTF_Quit();
}

bool TextTextures::OpenFont() {
    if (_font) return true;
    // A failure is final: later calls stop here, without trying the file or logging again.
    if (_fontFailed) return false;
    if (!_ttfStarted) _ttfStarted = TTF_Init() == 0;
    // The size here is provisional, as Render sets the real one before drawing.
    if (_ttfStarted) _font.reset(TTF_OpenFont(_fontFile.c_str(), 32));
    if (!_font) {
        _fontFailed = true;
        std::fprintf(stderr, "cannot open font %s: %s\n", _fontFile.c_str(), SDL_GetError());
    }
    return bool(_font);
}

TextTextures::Entry* TextTextures::Get(std::string_view text, int pixelSize, Rgba8 color, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Alpha is modulation, so a fading label keeps its one texture.
    Rgba8 solid{color.r, color.g, color.b, 255};
    // Looking up by view means a hit copies no string; the owning key is built after a successful
    // render, so failures are not cached.
    KeyView view{text, pixelSize, solid.Packed(), align};
    auto found = _entries.find(view);
    if (found == _entries.end()) {
        if (!OpenFont()) return nullptr;
        Entry made = Render(text, pixelSize, solid, align);
        if (!made.texture) return nullptr;
        found = _entries.emplace(Key{std::string(text), pixelSize, view.color, align}, std::move(made)).first;
    }
    Entry& entry = found->second;
    entry.lastUsed = _frame;
    if (entry.alpha != color.a) SDL_SetTextureAlphaMod(entry.texture.get(), color.a);
    entry.alpha = color.a;
    return &entry;
}

TextTextures::Entry TextTextures::Render(std::string_view text, int pixelSize, Rgba8 color, TextAlign align) {
    TTF_SetFontSize(_font.get(), pixelSize);
    TTF_SetFontWrappedAlign(_font.get(), WrappedAlign(align));
    // SDL_ttf needs a terminated string, which a view does not promise. The wrap width 0 below
    // breaks lines at newlines only.
    std::string owned(text);
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(_font.get(), owned.c_str(),
                                                      SDL_Color{color.r, color.g, color.b, 255}, 0));
    if (!surface) return {};
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!entry.texture) return {};
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
    return entry;
}

void TextTextures::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 survives the end of frame 100 (difference 90) and goes at
        // the end of 101. Erasing it invalidates pointers Get returned for it.
        if (_frame - it->second.lastUsed > KEEP_FRAMES)
            it = _entries.erase(it);
        else
            ++it;
    }
    ++_frame;
}

}  // namespace mj
