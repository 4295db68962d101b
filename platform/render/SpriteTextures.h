#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColorBytes.h"
#include "RasterSpans.h"
#include "ScaledCopies.h"
#include "SdlHandles.h"
#include "core/Sprite.h"

namespace mj {

// Sprite pictures as textures of one renderer. Each raster has the exact pixel size it is drawn at
// and its constant tint baked in, because the software renderer is fast only when it copies 1:1
// without colour modulation. A size or tint that keeps changing (a pop-in, a colour pulse) is drawn
// from a raster the sprite already has until it settles, so animation never rasterises every frame.
// A picture larger than the output (a background with side bleed) is rasterised only where it is
// on screen, and an SVG is rasterised in bands straight into its texture, so making it never holds
// a second copy of it.
class SpriteTextures {
  public:
    // Frames a size or tint must be asked for in a row before it gets its own raster.
    static constexpr uint32_t SETTLE_FRAMES = 8;
    // Frames an unused raster stays, unless the scene now shown was prepared with it.
    static constexpr uint32_t KEEP_FRAMES = 150;
    // Rasters are at most this many times the output's larger side.
    static constexpr int SCREEN_FACTOR = 2;
    // Pixels a band of an SVG raster has at most: the only memory making a raster takes beside it.
    static constexpr int BAND_PIXELS = 1 << 18;
    // Pixels PrepareSome rasterises at most in one call (one band more when a band starts below it),
    // about 40 ms of the SVG rasteriser at 1920x1080; every band also counts BAND_COST for its
    // parsing and upload.
    static constexpr long STEP_PIXELS = 700'000;
    static constexpr long BAND_COST = 20'000;

    // A raster queued or under way: the part of the picture it is for and, for an SVG, the rows of
    // it done so far, in a texture not drawn yet.
    struct Build {
        SDL_Rect part{};
        bool started = false;
        std::string text;
        int row = 0;
        TexturePtr texture;
        bool alpha = false;  // the texture keeps an alpha channel
        bool opaque = true;
        bool shows = false;  // some pixel so far is not fully see-through
        RasterSpans spans;   // scanned only for a big picture
    };

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;     // of the whole picture
        SDL_Rect part{};               // the part of the whole picture the texture holds
        std::unique_ptr<Build> build;  // queued by Prepare, or being made
        Rgba8 baked{};                 // the tint multiplied into the pixels (alpha unused)
        bool opaque = false;
        uint32_t lastUsed = 0;
        uint32_t askedFrames = 0;  // frames in a row this size was asked for before it had a raster
        bool kept = false;         // prepared for the scene now shown
        bool drawn = false;        // and drawn since
        Rgba8 modulation{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // For a big picture that is not opaque all over: its empty, see-through and solid parts.
        std::vector<RasterSpans::Band> bands;
        ScaledCopies scaled;  // software renderer only
    };

    explicit SpriteTextures(SDL_Renderer* renderer);

    // The raster to draw the whole sprite at width x height pixels tinted by tint: the exact one
    // when it exists or may be made now, else the best one the sprite has (drawn scaled or
    // modulated). shown is the part of the picture on screen, for a sprite drawn unturned and
    // unmirrored; without it the whole picture is needed. An exact raster may hold only part of the
    // picture (see Holds). Null when the file cannot be loaded (logged once).
    Entry* Get(const Sprite& sprite, int width, int height, Rgba8 tint, const SDL_Rect* shown = nullptr);
    // The exact raster holding the shown part if it exists; never loads.
    const Entry* Find(const Sprite& sprite, int width, int height, Rgba8 tint,
                      const SDL_Rect* shown = nullptr) const;
    // The entry's whole raster resampled to width x height once that size is asked for often (see
    // ScaledCopies), with the entry's tint and blending; null when it is to be drawn scaled.
    SDL_Texture* Resized(Entry& entry, int width, int height);
    // Preparing the next scene, while the screen is covered: StartPreparing, then Prepare for
    // each thing it draws, then FinishPreparing drops every other raster (before the new ones are
    // made, so two scenes never take memory at once) and queues those missing, which PrepareSome
    // makes a part at a time. They are kept while that scene is shown, drawn or not.
    void StartPreparing();
    void Prepare(const Sprite& sprite, int width, int height, Rgba8 tint, const SDL_Rect* shown = nullptr);
    void FinishPreparing();
    // Makes about STEP_PIXELS of the queued rasters; false when none was queued.
    bool PrepareSome();
    bool Preparing() const;
    // Ends a frame: drops rasters not drawn for KEEP_FRAMES frames and not prepared, and big ones
    // the scene drew and then stopped drawing (the backdrop of a step that is over): they are most
    // of the memory a scene holds, and the few that come back are made again.
    void EndFrame();
    void Clear() {
        _sprites.clear();
        _recent = {};
    }

    // How many times a file was loaded or rasterised.
    int LoadCount() const { return _loads; }
    // Rasters held, over every sprite.
    size_t Count() const;
    // The size a raster of width x height gets: within SCREEN_FACTOR times the screen, same shape.
    std::pair<int, int> RasterSize(int width, int height) const;

    // Whether the entry's texture holds the part of the picture needed.
    static bool Holds(const Entry& entry, const SDL_Rect& needed);

  private:
    struct Rasters {
        std::vector<Entry> entries;
        bool vector = false;
        bool failed = false;
        bool saidEmpty = false;
    };

    std::pair<int, int> Fit(const Sprite& sprite, int width, int height) const;
    SDL_Rect Needed(int width, int height, int rasterWidth, int rasterHeight, const SDL_Rect* shown) const;
    SDL_Rect PartToMake(int width, int height, const SDL_Rect& needed) const;
    Rasters& Of(const Sprite& sprite);
    Entry* Make(const std::string& path, Rasters& rasters, Entry& entry, const SDL_Rect& needed);
    long Continue(const std::string& path, Rasters& rasters, Entry& entry, long budget);
    bool StartBuild(const std::string& path, Rasters& rasters, Entry& entry);
    bool AddBand(Entry& entry, int rows);
    void Finish(Entry& entry, TexturePtr texture, bool opaque, const SDL_Rect& part,
                const RasterSpans* spans);
    void Fail(const std::string& path, Rasters& rasters);
    static Entry& Slot(Rasters& rasters, int width, int height, Rgba8 tint);
    bool Expired(const Entry& entry) const;
    static Entry* StandIn(Rasters& rasters, Rgba8 tint, int width, int height, const SDL_Rect& needed);
    template <class Drop>
    void DropWhere(Drop drop);

    SDL_Renderer* _renderer;
    int _maxSide = 4096;
    bool _software = false;
    int _loads = 0;
    uint32_t _frame = 1;
    int _madeThisFrame = 0;
    // Ordered, so the rasters are made in the same order wherever the content lies, and every run
    // holds for the same frames.
    std::map<std::string, Rasters> _sprites;
    // The sprites looked up lately, by address: a frame asks for the same ones as the last, and
    // the map's keys are long paths alike in their first letters. Emptied whenever a key goes.
    struct Recent {
        const Sprite* sprite = nullptr;
        std::map<std::string, Rasters>::iterator at;
    };
    static constexpr size_t RECENT_SLOTS = 64;
    std::array<Recent, RECENT_SLOTS> _recent{};
};

// Sets the texture's colour and alpha modulation and its blend mode unless it already has them:
// a raster without transparency drawn at full alpha needs no blending, unless alwaysBlend (for
// meshes, whose vertex colours may be see-through).
void ApplyModulation(SpriteTextures::Entry& entry, Rgba8 modulation, bool alwaysBlend = false);

}  // namespace mj
