#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "ColorBytes.h"
#include "SdlHandles.h"
#include "core/RenderQueue.h"

namespace mj {

// Rendered lines of text as textures, kept while they are drawn and dropped a while after.
class TextTextures {
  public:
    // Frames an unused text stays cached.
    static constexpr uint32_t KEEP_FRAMES = 90;

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        uint32_t lastUsed = 0;
        uint8_t alpha = 255;
    };

    TextTextures(SDL_Renderer* renderer, std::string fontFile);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Null for empty text or when the font cannot be used (logged once).
    Entry* Get(std::string_view text, int pixelSize, Rgba8 color, TextAlign align);
    // Ends a frame: forgets texts not drawn for KEEP_FRAMES frames.
    void EndFrame();
    void Clear() { _entries.clear(); }
    void SetRenderer(SDL_Renderer* renderer) { _renderer = renderer; }
    size_t Count() const { return _entries.size(); }

  private:
    struct Key {
        std::string text;
        int pixelSize;
        uint32_t color;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        uint32_t color;
        TextAlign align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            // Views on both sides: clang with libstdc++ will not order a tuple of a string against
            // one of a view.
            std::string_view aText = a.text;
            std::string_view bText = b.text;
            return std::tie(a.pixelSize, a.color, a.align, aText) <
                   std::tie(b.pixelSize, b.color, b.align, bText);
        }
    };

    bool OpenFont();
    Entry Render(std::string_view text, int pixelSize, Rgba8 color, TextAlign align);

    SDL_Renderer* _renderer;
    std::string _fontFile;
    FontPtr _font;
    bool _fontFailed = false;
    bool _ttfStarted = false;
    uint32_t _frame = 0;
    std::map<Key, Entry, KeyLess> _entries;
};

}  // namespace mj
