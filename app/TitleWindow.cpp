/*
 * Rasterises the title on a helper thread while the window is created on the calling one, then
 * joins them, builds the title screen and presents its first frame. The picture is shared by
 * reference in between, so it is moved only after the helper is gone.
 */
#include "TitleWindow.h"

#include <system_error>
#include <thread>

namespace mj {

namespace {

// The title's raster made on a helper thread while the window opens, which takes longer; where no
// thread can start (the browser) Take makes it.
class RasterMeanwhile {
  public:
    RasterMeanwhile(const TitlePicture& picture, SDL_Point size) : _picture(picture), _size(size) {
        try {
            // The thread holds this, so the object must stay where it is.
            _worker = std::thread([this] { _raster = _picture.Raster(_size.x, _size.y); });
        } catch (const std::system_error&) {
        }
    }
    ~RasterMeanwhile() {
        // If opening the window throws, this still joins; destroying a joinable std::thread would
        // end the program.
        if (_worker.joinable()) _worker.join();
    }
    RasterMeanwhile(const RasterMeanwhile&) = delete;
    RasterMeanwhile& operator=(const RasterMeanwhile&) = delete;

    SurfacePtr Take() {
        // Joining comes before _raster is read, as the worker writes it without a lock.
        if (_worker.joinable())
            _worker.join();
        else
            _raster = _picture.Raster(_size.x, _size.y);
        return std::move(_raster);
    }

  private:
    const TitlePicture& _picture;
    SDL_Point _size;
    SurfacePtr _raster;
    std::thread _worker;
};

}  // namespace

TitleWindow OpenTitleWindow(const Options& options, const std::string& assetsDir) {
    TitlePicture picture(assetsDir);
    SDL_Point size{options.width, options.height};
    TitleWindow opened;
    SurfacePtr raster;
    {
        RasterMeanwhile meanwhile(picture, size);
        opened.window =
            std::make_unique<SdlWindow>("Moon Journey", options.width, options.height, options.fullscreen);
        raster = meanwhile.Take();
    }
    opened.title =
        std::make_unique<TitleScreen>(opened.window->Renderer(), std::move(picture), std::move(raster), size);
    opened.title->Present(opened.window->OutputWidth(), opened.window->OutputHeight());
    // No game is drawn yet, so the cover counts as fully opaque.
    opened.startup.Presented(1, true);
    return opened;
}

}  // namespace mj
