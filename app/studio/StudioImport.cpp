/*
 * Turns SVG files into asset files, with a raster front picture beside those that have line art,
 * and reports each result as text and an exit status. Operands are parsed first, then one import
 * or a folder of them runs, and both ways hand each file to ImportOne. That function does the disk
 * work and returns an outcome without printing, so the parallel workers of a folder import can
 * take turns at the shared streams under one mutex. A command that is not a well-formed import
 * comes back as an empty result before any file is touched.
 */
#include "app/studio/StudioImport.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <locale>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/routine/ParallelFor.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/SvgImport.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;

namespace Tintora::Studio {

namespace {

// When the error is set, the figures keep their zeros; the warnings are filled once the SVG has
// been read, even if a later write fails.
struct ImportOutcome {
    std::string error;  // empty on success; names the file
    std::vector<std::string> warnings;
    int layers = 0;
    int active = 0;
    size_t triangles = 0;
    bool rasterFront = false;
    double milliseconds = 0;
};

// The classic locale keeps a global locale's digit grouping out of the text. Precision 0 rounds to
// whole milliseconds: 12.7 gives "13".
std::string Milliseconds(double v) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed);
    os.precision(0);
    os << v;
    return os.str();
}

ImportOutcome ImportOne(const std::string& svgPath, const std::string& assetPath, size_t maxPathSegments) {
    ImportOutcome o;
    auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::path parent = fs::path(assetPath).parent_path();
    // A bare name such as "cat.asset" has an empty parent and needs no folder. An error here is
    // left to surface at the writes below.
    if (!parent.empty()) fs::create_directories(parent, ec);

    Engine::SvgImportOptions options;
    options.rasterFrontPath = StudioImport::RasterFrontPathFor(assetPath);
    options.maxPathSegments = maxPathSegments;
    // Imports are made again from their sources at will, and a batch of them would spend more
    // time waiting for the disk than importing: the files are replaced whole, but not synced.
    options.rasterFrontDurability = Engine::WriteDurability::Replaced;
    Engine::SvgImportResult r = Engine::ImportSvgFile(svgPath, options);
    if (!r.ok()) {
        o.error = StudioImport::NamingFile(svgPath, r.error);
        return o;
    }
    o.warnings = r.warnings;
    // Line art without its front counts as a failed import, and returning before the save leaves
    // any earlier asset as it was. A drawing without line art goes on with no front.
    if (r.lineArt && !r.rasterFrontWritten) {
        o.error = StudioImport::NamingFile(options.rasterFrontPath, "could not write the raster front");
        return o;
    }
    Engine::FileResult saved = r.asset.Save(assetPath, Engine::WriteDurability::Replaced);
    if (!saved) {
        o.error = StudioImport::NamingFile(assetPath, saved.error);
        return o;
    }
    // A picture that lost its line art must not keep an older front beside it.
    if (!r.rasterFrontWritten) fs::remove(options.rasterFrontPath, ec);

    o.layers = static_cast<int>(r.asset.layers.size());
    o.active = r.asset.ActiveLayerCount();
    o.triangles = StudioImport::TriangleCount(r.asset);
    o.rasterFront = r.rasterFrontWritten;
    // Wall time over folder creation, import and writes; files imported side by side each count
    // their own span, so the sum can exceed the whole run.
    o.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return o;
}

std::string Summary(const std::string& svgPath, const std::string& assetPath, const ImportOutcome& o) {
    return svgPath + " -> " + assetPath + ": " + std::to_string(o.layers) + " layers (" + std::to_string(o.active) +
           " active), " + std::to_string(o.triangles) + " triangles, raster front " + (o.rasterFront ? "yes" : "no") +
           ", " + Milliseconds(o.milliseconds) + " ms";
}

void PrintWarnings(const std::string& svgPath, const ImportOutcome& o, std::ostream& err) {
    for (const auto& w : o.warnings) err << "tintora-studio: warning: " << svgPath << ": " << w << "\n";
}

}  // namespace

std::string StudioImport::RasterFrontPathFor(const std::string& assetPath) {
    static const std::string ext = ".asset";
    std::string base = assetPath;
    // The size test keeps the subtraction from wrapping on short paths. "x/cat.asset" and "x/cat"
    // both give "x/cat_raster_front.png".
    if (base.size() >= ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
        base.resize(base.size() - ext.size());
    return base + "_raster_front.png";
}

std::string StudioImport::NamingFile(const std::string& path, const std::string& error) {
    std::string oneLine = error;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    // A text that already holds the path is returned without the prefix, so the file is not named
    // twice.
    if (oneLine.find(path) != std::string::npos) return oneLine;
    return "'" + path + "': " + oneLine;
}

// The triangle list holds three entries per triangle, so 36 entries count as 12.
size_t StudioImport::TriangleCount(const Engine::VectorAsset& asset) {
    size_t n = 0;
    for (const auto& layer : asset.layers)
        for (const auto& shape : layer.shapes) n += shape.triangles.size() / 3;
    return n;
}

// Stops at the first error with the files gathered so far still in the result, so test the error
// first. Options may stand before, between or after the files, and a repeated one takes the last
// value. The number of files is left to the caller.
StudioImport::Arguments StudioImport::Parse(const std::vector<std::string>& operands) {
    Arguments a;
    for (size_t i = 0; i < operands.size(); ++i) {
        const std::string& o = operands[i];
        if (o == "--max-path-segments") {
            if (i + 1 >= operands.size()) {
                a.error = o + " needs a value";
                return a;
            }
            const std::string& v = operands[++i];
            unsigned long long n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text must be digits: "12k" stops before the "k" and is refused, as are an
            // empty text, "-1" and a number too large for the type.
            if (ec != std::errc() || end != v.data() + v.size()) {
                a.error = "--max-path-segments must be a whole number (0: no limit), not '" + v + "'";
                return a;
            }
            a.maxPathSegments = static_cast<size_t>(n);
        } else if (o.rfind("--", 0) == 0) {
            a.error = "unknown option '" + o + "'";
            return a;
        } else {
            // A single dash does not make an option, so "-x" is a file; a file named "--x" has to
            // be given as "./--x".
            a.files.push_back(o);
        }
    }
    return a;
}

std::optional<int> StudioImport::RunIfImport(const std::vector<std::string>& args, std::ostream& out,
                                             std::ostream& err) {
    if (args.empty() || (args[0] != "import" && args[0] != "import-dir")) return std::nullopt;
    const Arguments a = Parse(std::vector<std::string>(args.begin() + 1, args.end()));
    // The error text is not printed here; main takes the empty result as its cue to start the full
    // tool with the same arguments.
    if (!a.error.empty() || a.files.size() != 2) return std::nullopt;
    if (args[0] == "import") return Import(a.files[0], a.files[1], out, err, a.maxPathSegments);
    return ImportDir(a.files[0], a.files[1], out, err, a.maxPathSegments);
}

int StudioImport::Import(const std::string& svgPath, const std::string& assetPath, std::ostream& out, std::ostream& err,
                         size_t maxPathSegments) {
    ImportOutcome o = ImportOne(svgPath, assetPath, maxPathSegments);
    PrintWarnings(svgPath, o, err);
    if (!o.error.empty()) {
        err << "tintora-studio: " << o.error << "\n";
        return kBadInput;
    }
    out << Summary(svgPath, assetPath, o) << "\n";
    return kOk;
}

int StudioImport::ImportDir(const std::string& svgDir, const std::string& outDir, std::ostream& out, std::ostream& err,
                            size_t maxPathSegments) {
    std::error_code ec;
    if (!fs::is_directory(svgDir, ec)) {
        err << "tintora-studio: '" << svgDir << "': not a folder\n";
        return kBadInput;
    }
    std::vector<fs::path> svgs;
    // A failed open or step sets the error code and ends the loop, which the test below tells from
    // a normal end. Subfolders are not entered, and ".SVG" does not match.
    for (fs::directory_iterator it(svgDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".svg" && it->is_regular_file(ec)) svgs.push_back(it->path());
    }
    if (ec) {
        err << "tintora-studio: '" << svgDir << "': " << ec.message() << "\n";
        return kBadInput;
    }
    if (svgs.empty()) {
        err << "tintora-studio: '" << svgDir << "': no .svg files\n";
        return kBadInput;
    }
    // Directory order is unspecified; sorting fixes which index each file gets, though result
    // lines still appear in order of completion.
    std::sort(svgs.begin(), svgs.end());
    fs::create_directories(outDir, ec);
    // Creation reports nothing new for a folder that already exists, so the check is whether a
    // folder is there now.
    if (!fs::is_directory(outDir)) {
        err << "tintora-studio: '" << outDir << "': cannot create the folder\n";
        return kBadInput;
    }

    std::vector<std::string> assetPaths(svgs.size());
    // Only the last extension goes: "cat.v2.svg" gives "cat.v2.asset". The names differ within one
    // folder, so no two workers write the same asset.
    for (size_t i = 0; i < svgs.size(); ++i) assetPaths[i] = (fs::path(outDir) / svgs[i].stem()).string() + ".asset";

    // Each file prints its line as soon as it is done, so a long run shows progress.
    std::vector<ImportOutcome> outcomes(svgs.size());
    std::mutex printMutex;
    Engine::ParallelFor(svgs.size(), std::thread::hardware_concurrency(), [&](size_t i) {
        // Each call writes its own slot of a vector sized beforehand, so the import runs without
        // the lock, which is taken only to keep one file's lines together.
        outcomes[i] = ImportOne(svgs[i].string(), assetPaths[i], maxPathSegments);
        std::lock_guard lock(printMutex);
        PrintWarnings(svgs[i].string(), outcomes[i], err);
        if (outcomes[i].error.empty())
            out << Summary(svgs[i].string(), assetPaths[i], outcomes[i]) << "\n";
        else
            err << "tintora-studio: " << outcomes[i].error << "\n";
        out.flush();
    });

    // Counting relies on the parallel loop having finished every call.
    size_t failed =
        std::count_if(outcomes.begin(), outcomes.end(), [](const ImportOutcome& o) { return !o.error.empty(); });
    out << "imported " << (svgs.size() - failed) << " of " << svgs.size() << " files\n";
    // A bad file does not stop the others: 2 failures in 10 print "imported 8 of 10 files" and
    // give status 1.
    return failed == 0 ? kOk : kBadInput;
}

}  // namespace Tintora::Studio
