#pragma once
// The commands of tintora-studio, callable in-process so tests see their exit statuses and
// messages without spawning the program.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/studio/StudioImport.hpp"

namespace Engine {
struct Color;
struct Image;
}  // namespace Engine

namespace Tintora::Studio {

class StudioCommands {
public:
    static constexpr int kOk = StudioImport::kOk;
    static constexpr int kBadInput = StudioImport::kBadInput;
    static constexpr int kBadUsage = StudioImport::kBadUsage;

    // `args` excludes the program name. Results go to `out`, warnings and errors to `err`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // OUT.asset gives OUT_raster_front.png beside it.
    static std::string RasterFrontPathFor(const std::string& assetPath);

    // `maxPathSegments`: the most segments one outline may have (0: no limit).
    static constexpr size_t kDefaultMaxPathSegments = StudioImport::kDefaultMaxPathSegments;
    static int Import(const std::string& svgPath, const std::string& assetPath, std::ostream& out, std::ostream& err,
                      size_t maxPathSegments = kDefaultMaxPathSegments);
    static int ImportDir(const std::string& svgDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                         size_t maxPathSegments = kDefaultMaxPathSegments);
    // With the picture's numbers files (in `numbersDir`, beside the asset when empty): its
    // palette in palette order and its label count.
    static int Info(const std::string& assetPath, std::ostream& out, std::ostream& err,
                    const std::string& numbersDir = {});
    // Computes the numbers file and the palette-info file of a picture, keeping what existing
    // ones hold (see Preprocessing::PictureNumbers).
    static int Numbers(const std::string& assetPath, const std::string& outDir, std::ostream& out, std::ostream& err);
    // An empty `background` gives white; a colour text gives the drawing laid over that colour.
    static int Render(const std::string& assetPath, const std::string& pngPath, int sizePx, const std::string& colors,
                      std::ostream& out, std::ostream& err, const std::string& background = {});
    // Writes "content_catalog.json" at the top of `contentDir`, listing every file below it.
    static int Catalog(const std::string& contentDir, std::ostream& out, std::ostream& err);

    static void PrintUsage(std::ostream& os);

    // An RGBA drawing laid over an opaque colour, as RGB: a render with a background and the
    // gallery's previews.
    static Engine::Image OnBackground(const Engine::Image& rgba, const Engine::Color& back);
};

}  // namespace Tintora::Studio
