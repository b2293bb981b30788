#pragma once
// tintora-studio's import and import-dir commands on their own: they need only the SVG import and
// the file writers, so the program runs them without loading the window, audio and network
// libraries the other commands stand on.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class VectorAsset;
}

namespace Tintora::Studio {

class StudioImport {
public:
    // The tool's exit statuses.
    static constexpr int kOk = 0;
    static constexpr int kBadInput = 1;
    static constexpr int kBadUsage = 2;
    static constexpr size_t kDefaultMaxPathSegments = 1000000;

    // OUT.asset gives OUT_raster_front.png beside it.
    static std::string RasterFrontPathFor(const std::string& assetPath);

    static int Import(const std::string& svgPath, const std::string& assetPath, std::ostream& out, std::ostream& err,
                      size_t maxPathSegments);
    static int ImportDir(const std::string& svgDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                         size_t maxPathSegments);

    // An engine error text that names `path`, on one line.
    static std::string NamingFile(const std::string& path, const std::string& error);
    static size_t TriangleCount(const Engine::VectorAsset& asset);

    // The operands of `import`/`import-dir` (after the command name), or the reason they are wrong.
    struct Arguments {
        std::vector<std::string> files;
        size_t maxPathSegments = kDefaultMaxPathSegments;
        std::string error;
    };
    static Arguments Parse(const std::vector<std::string>& operands);

    // Runs `args` when it is a well-formed import or import-dir command; nothing when it is any
    // other command or a malformed one, which the full tool answers with its usage.
    static std::optional<int> RunIfImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Tintora::Studio
