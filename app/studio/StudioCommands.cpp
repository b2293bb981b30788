#include "app/studio/StudioCommands.hpp"
#include "app/studio/StudioAuthoring.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <locale>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/preprocessing/PictureNumbers.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Window.hpp"
#include "engine/storage/ColorUtility.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/SvgImport.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace fs = std::filesystem;

namespace Tintora::Studio {

namespace {

struct ImportOutcome {
    std::string error;  // empty on success; names the file
    std::vector<std::string> warnings;
    int layers = 0;
    int active = 0;
    size_t triangles = 0;
    bool rasterFront = false;
    double milliseconds = 0;
};

size_t TriangleCount(const Engine::VectorAsset& asset) {
    size_t n = 0;
    for (const auto& layer : asset.layers)
        for (const auto& shape : layer.shapes) n += shape.triangles.size() / 3;
    return n;
}

size_t VertexCount(const Engine::VectorAsset& asset) {
    size_t n = 0;
    for (const auto& layer : asset.layers)
        for (const auto& shape : layer.shapes) n += shape.vertices.size();
    return n;
}

std::string Number(double v, int decimals) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed);
    os.precision(decimals);
    os << v;
    return os.str();
}

// Error texts from the engine usually name the file already; make sure every one does.
std::string NamingFile(const std::string& path, const std::string& error) {
    std::string oneLine = error;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    if (oneLine.find(path) != std::string::npos) return oneLine;
    return "'" + path + "': " + oneLine;
}

ImportOutcome ImportOne(const std::string& svgPath, const std::string& assetPath, size_t maxPathSegments) {
    ImportOutcome o;
    auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::path parent = fs::path(assetPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    Engine::SvgImportOptions options;
    options.rasterFrontPath = StudioCommands::RasterFrontPathFor(assetPath);
    options.maxPathSegments = maxPathSegments;
    Engine::SvgImportResult r = Engine::ImportSvgFile(svgPath, options);
    if (!r.ok()) {
        o.error = NamingFile(svgPath, r.error);
        return o;
    }
    o.warnings = r.warnings;
    if (r.lineArt && !r.rasterFrontWritten) {
        o.error = NamingFile(options.rasterFrontPath, "could not write the raster front");
        return o;
    }
    Engine::FileResult saved = r.asset.Save(assetPath);
    if (!saved) {
        o.error = NamingFile(assetPath, saved.error);
        return o;
    }
    // A picture that lost its line art must not keep an older front beside it.
    if (!r.rasterFrontWritten) fs::remove(options.rasterFrontPath, ec);

    o.layers = static_cast<int>(r.asset.layers.size());
    o.active = r.asset.ActiveLayerCount();
    o.triangles = TriangleCount(r.asset);
    o.rasterFront = r.rasterFrontWritten;
    o.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return o;
}

std::string Summary(const std::string& svgPath, const std::string& assetPath, const ImportOutcome& o) {
    std::string s = svgPath + " -> " + assetPath + ": " + std::to_string(o.layers) + " layers (" +
                    std::to_string(o.active) + " active), " + std::to_string(o.triangles) + " triangles, raster front " +
                    (o.rasterFront ? "yes" : "no") + ", " + Number(o.milliseconds, 0) + " ms";
    return s;
}

void PrintWarnings(const std::string& svgPath, const ImportOutcome& o, std::ostream& err) {
    for (const auto& w : o.warnings) err << "tintora-studio: warning: " << svgPath << ": " << w << "\n";
}

bool ParsePositiveInt(const std::string& text, int& value) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return false;
    value = v;
    return true;
}

// An RGBA drawing laid over an opaque colour, as RGB.
Engine::Image OnBackground(const Engine::Image& rgba, const Engine::Color& back) {
    Engine::Image rgb;
    rgb.width = rgba.width;
    rgb.height = rgba.height;
    rgb.channels = 3;
    const size_t count = static_cast<size_t>(rgba.width) * static_cast<size_t>(rgba.height);
    rgb.pixels.resize(count * 3);
    const float under[3] = {back.r * 255.0f, back.g * 255.0f, back.b * 255.0f};
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba.pixels.data() + i * 4;
        const float a = p[3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            rgb.pixels[i * 3 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::clamp(p[c] * a + under[c] * (1.0f - a) + 0.5f, 0.0f, 255.0f));
    }
    return rgb;
}

// By numbers, layers deep behind the picture take no part; the tool always counts so.
class ByNumbersLayers {
public:
    ByNumbersLayers() : saved_(Utils::SvgUtils::useOnlyFreeMode) { Utils::SvgUtils::useOnlyFreeMode = false; }
    ~ByNumbersLayers() { Utils::SvgUtils::useOnlyFreeMode = saved_; }
    ByNumbersLayers(const ByNumbersLayers&) = delete;
    ByNumbersLayers& operator=(const ByNumbersLayers&) = delete;

private:
    bool saved_;
};

std::string Hex(Engine::Color32 c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (uint8_t v : {c.r, c.g, c.b, c.a}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

int Usage(std::ostream& err, const std::string& reason) {
    err << "tintora-studio: " << reason << "\n";
    StudioCommands::PrintUsage(err);
    return StudioCommands::kBadUsage;
}

}  // namespace

std::string StudioCommands::RasterFrontPathFor(const std::string& assetPath) {
    static const std::string ext = ".asset";
    std::string base = assetPath;
    if (base.size() >= ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
        base.resize(base.size() - ext.size());
    return base + "_raster_front.png";
}

void StudioCommands::PrintUsage(std::ostream& os) {
    os << "usage: tintora-studio import IN.svg OUT.asset [--max-path-segments N]\n"
          "       tintora-studio import-dir SVG_DIR OUT_DIR [--max-path-segments N]\n"
          "       tintora-studio info IN.asset [--numbers DIR]\n"
          "       tintora-studio numbers IN.asset [--out DIR]\n"
          "       tintora-studio render IN.asset OUT.png [--size N] [--colors white|original|random]\n"
          "                             [--background #RRGGBB]\n"
          "       tintora-studio catalog CONTENT_DIR\n";
    StudioAuthoring::PrintUsage(os);
}

int StudioCommands::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    const size_t operands = args.size() - 1;
    if (command == "import" || command == "import-dir") {
        std::vector<std::string> files;
        size_t maxSegments = kDefaultMaxPathSegments;
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--max-path-segments") {
                if (i + 1 >= args.size()) return Usage(err, a + " needs a value");
                const std::string& v = args[++i];
                unsigned long long n = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                if (ec != std::errc() || end != v.data() + v.size())
                    return Usage(err, "--max-path-segments must be a whole number (0: no limit), not '" + v + "'");
                maxSegments = static_cast<size_t>(n);
            } else if (a.rfind("--", 0) == 0) {
                return Usage(err, "unknown option '" + a + "'");
            } else {
                files.push_back(a);
            }
        }
        if (command == "import") {
            if (files.size() != 2) return Usage(err, "import takes IN.svg OUT.asset");
            return Import(files[0], files[1], out, err, maxSegments);
        }
        if (files.size() != 2) return Usage(err, "import-dir takes SVG_DIR OUT_DIR");
        return ImportDir(files[0], files[1], out, err, maxSegments);
    }
    if (command == "info" || command == "numbers") {
        const char* option = command == "info" ? "--numbers" : "--out";
        std::vector<std::string> files;
        std::string dir;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == option) {
                if (i + 1 >= args.size()) return Usage(err, std::string(option) + " needs a folder");
                dir = args[++i];
            } else {
                files.push_back(args[i]);
            }
        }
        if (files.size() != 1) return Usage(err, command + " takes IN.asset [" + option + " DIR]");
        return command == "info" ? Info(files[0], out, err, dir) : Numbers(files[0], dir, out, err);
    }
    if (command == "render") {
        std::vector<std::string> files;
        int size = 512;
        std::string colors = "original";
        std::string background;
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--size" || a == "--colors" || a == "--background") {
                if (i + 1 >= args.size()) return Usage(err, a + " needs a value");
                const std::string& v = args[++i];
                if (a == "--size") {
                    if (!ParsePositiveInt(v, size) || size > 8192)
                        return Usage(err, "--size must be a whole number from 1 to 8192, not '" + v + "'");
                } else if (a == "--background") {
                    Engine::Color parsed;
                    if (!Engine::ColorUtility::TryParseHtmlString(v, parsed))
                        return Usage(err, "--background must be a colour such as #FFF6E5, not '" + v + "'");
                    background = v;
                } else {
                    if (v != "white" && v != "original" && v != "random")
                        return Usage(err, "--colors must be white, original or random, not '" + v + "'");
                    colors = v;
                }
            } else if (a.rfind("--", 0) == 0) {
                return Usage(err, "unknown option '" + a + "'");
            } else {
                files.push_back(a);
            }
        }
        if (files.size() != 2) return Usage(err, "render takes IN.asset OUT.png");
        return Render(files[0], files[1], size, colors, out, err, background);
    }
    if (command == "edit" || command == "prepare") {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        return command == "edit" ? StudioAuthoring::Edit(rest, out, err) : StudioAuthoring::Prepare(rest, out, err);
    }
    if (command == "catalog") {
        if (operands != 1) return Usage(err, "catalog takes CONTENT_DIR");
        return Catalog(args[1], out, err);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(out);
        return kOk;
    }
    return Usage(err, "unknown command '" + command + "'");
}

int StudioCommands::Import(const std::string& svgPath, const std::string& assetPath, std::ostream& out,
                           std::ostream& err, size_t maxPathSegments) {
    ImportOutcome o = ImportOne(svgPath, assetPath, maxPathSegments);
    PrintWarnings(svgPath, o, err);
    if (!o.error.empty()) {
        err << "tintora-studio: " << o.error << "\n";
        return kBadInput;
    }
    out << Summary(svgPath, assetPath, o) << "\n";
    return kOk;
}

int StudioCommands::ImportDir(const std::string& svgDir, const std::string& outDir, std::ostream& out,
                              std::ostream& err, size_t maxPathSegments) {
    std::error_code ec;
    if (!fs::is_directory(svgDir, ec)) {
        err << "tintora-studio: '" << svgDir << "': not a folder\n";
        return kBadInput;
    }
    std::vector<fs::path> svgs;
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
    std::sort(svgs.begin(), svgs.end());
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        err << "tintora-studio: '" << outDir << "': cannot create the folder\n";
        return kBadInput;
    }

    std::vector<std::string> assetPaths(svgs.size());
    for (size_t i = 0; i < svgs.size(); ++i)
        assetPaths[i] = (fs::path(outDir) / svgs[i].stem()).string() + ".asset";

    // Each file prints its line as soon as it is done, so a long run shows progress.
    std::vector<ImportOutcome> outcomes(svgs.size());
    std::atomic<size_t> next{0};
    std::mutex printMutex;
    auto work = [&] {
        for (size_t i = next++; i < svgs.size(); i = next++) {
            outcomes[i] = ImportOne(svgs[i].string(), assetPaths[i], maxPathSegments);
            std::lock_guard lock(printMutex);
            PrintWarnings(svgs[i].string(), outcomes[i], err);
            if (outcomes[i].error.empty())
                out << Summary(svgs[i].string(), assetPaths[i], outcomes[i]) << "\n";
            else
                err << "tintora-studio: " << outcomes[i].error << "\n";
            out.flush();
        }
    };
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), static_cast<unsigned>(svgs.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    size_t failed = std::count_if(outcomes.begin(), outcomes.end(), [](const ImportOutcome& o) { return !o.error.empty(); });
    out << "imported " << (svgs.size() - failed) << " of " << svgs.size() << " files\n";
    return failed == 0 ? kOk : kBadInput;
}

int StudioCommands::Info(const std::string& assetPath, std::ostream& out, std::ostream& err,
                         const std::string& numbersDir) {
    Engine::AssetLoadResult r = Engine::VectorAsset::LoadFile(assetPath);
    if (!r.ok()) {
        err << "tintora-studio: " << NamingFile(assetPath, r.error) << "\n";
        return kBadInput;
    }
    const Engine::VectorAsset& a = r.asset;
    std::error_code ec;
    const bool front = fs::exists(RasterFrontPathFor(assetPath), ec);
    out << "canvas: " << Number(a.canvas.x, 3) << " " << Number(a.canvas.y, 3) << " " << Number(a.canvas.width, 3)
        << " " << Number(a.canvas.height, 3) << "\n"
        << "layers: " << a.layers.size() << "\n"
        << "active: " << a.ActiveLayerCount() << "\n"
        << "triangles: " << TriangleCount(a) << "\n"
        << "vertices: " << VertexCount(a) << "\n"
        << "raster front: " << (front ? "yes" : "no") << "\n";

    const ByNumbersLayers byNumbers;
    const auto paths = Preprocessing::PictureNumbers::PathsFor(assetPath, numbersDir);
    Coloring::ByNumbersPaletteColors info;
    const Engine::ParseResult infoRead = Coloring::NumbersFiles::LoadPaletteInfo(paths.paletteInfo, info);
    if (infoRead.status == Engine::ParseStatus::ParseError)
        err << "tintora-studio: warning: " << infoRead.error << "\n";
    if (!infoRead.ok()) info = Coloring::ByNumbersPaletteColors(Preprocessing::PictureNumbers::GetUniqueColorsCount(a.layers));
    const Coloring::ByNumbersData data(a.layers, info, -1, nullptr);
    out << "palette: " << data.GetUniqueColorsCount() << " colours"
        << (infoRead.ok() ? "" : " (first-appearance order: no palette-info file)") << "\n";
    for (int c = 0; c < data.GetUniqueColorsCount(); ++c) {
        const bool dark = infoRead.ok() && static_cast<size_t>(c) < info.colors.size() && info.colors[static_cast<size_t>(c)].isBlack;
        out << "  " << (c + 1) << " " << Hex(data.GetUniqueColors()[static_cast<size_t>(c)]) << " "
            << data.GetLayersIdsById(c).size() << " layers" << (dark ? ", dark number" : "") << "\n";
    }
    Coloring::NumbersData numbers;
    const Engine::ParseResult numbersRead = Coloring::NumbersFiles::LoadNumbers(paths.numbers, numbers);
    if (numbersRead.status == Engine::ParseStatus::ParseError) {
        err << "tintora-studio: warning: " << numbersRead.error << "\n";
        out << "labels: unreadable\n";
    } else if (!numbersRead.ok()) {
        out << "labels: none (no numbers file)\n";
    } else {
        int sized = 0;
        for (const auto& d : numbers.data)
            if (d.scale > 0.0f) ++sized;
        out << "labels: " << sized << " of " << data.activeLayersCount << "\n";
    }
    return kOk;
}

int StudioCommands::Numbers(const std::string& assetPath, const std::string& outDir, std::ostream& out,
                            std::ostream& err) {
    Engine::AssetLoadResult r = Engine::VectorAsset::LoadFile(assetPath);
    if (!r.ok()) {
        err << "tintora-studio: " << NamingFile(assetPath, r.error) << "\n";
        return kBadInput;
    }
    const ByNumbersLayers byNumbers;
    const auto start = std::chrono::steady_clock::now();
    const auto paths = Preprocessing::PictureNumbers::PathsFor(assetPath, outDir);
    const auto o = Preprocessing::PictureNumbers::InitNumbersData(r.asset, paths);
    if (!o.ok()) {
        err << "tintora-studio: " << o.error << "\n";
        return kBadInput;
    }
    int sized = 0;
    for (const auto& d : o.numbers.data)
        if (d.scale > 0.0f) ++sized;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    out << assetPath << " -> " << paths.numbers << ", " << paths.paletteInfo << ": " << sized << " labels of "
        << o.numbers.data.size() << " (" << o.placed << " placed" << (o.numbersLoaded ? ", kept the rest" : "")
        << "), " << o.numbers.info.colors.size() << " colours" << (o.infoLoaded ? " (palette-info kept)" : "") << ", "
        << Number(ms, 0) << " ms\n";
    return kOk;
}

int StudioCommands::Render(const std::string& assetPath, const std::string& pngPath, int sizePx,
                           const std::string& colors, std::ostream& out, std::ostream& err,
                           const std::string& background) {
    Engine::Color backColor = Engine::Color::white();
    if (!background.empty() && !Engine::ColorUtility::TryParseHtmlString(background, backColor)) {
        err << "tintora-studio: unknown background colour '" << background << "'\n";
        return kBadUsage;
    }
    Engine::VectorColorsMode mode = Engine::VectorColorsMode::Original;
    if (!Engine::ParseVectorColorsMode(colors, mode)) {
        err << "tintora-studio: unknown colours '" << colors << "'\n";
        return kBadUsage;
    }
    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(assetPath);
    if (!loaded.ok()) {
        err << "tintora-studio: " << NamingFile(assetPath, loaded.error) << "\n";
        return kBadInput;
    }
    std::error_code ec;
    std::string front = RasterFrontPathFor(assetPath);
    if (!fs::exists(front, ec)) front.clear();

    // Drawing needs a GL context; an offscreen one needs no display.
    Engine::Window window;
    Engine::WindowSettings settings;
    settings.title = "tintora-studio";
    settings.width = 16;
    settings.height = 16;
    settings.headless = true;
    std::string glError;
    if (!window.Open(settings, glError)) {
        err << "tintora-studio: no OpenGL context for '" << assetPath << "': " << glError << "\n";
        return kBadInput;
    }
    Engine::AssetImageOptions options;
    options.transparentBackground = !background.empty();
    Engine::AssetImageResult drawn = Engine::RenderAssetToImage(loaded.asset, front, sizePx, mode, options);
    window.Close();
    if (!drawn.ok()) {
        err << "tintora-studio: " << NamingFile(assetPath, drawn.error) << "\n";
        return kBadInput;
    }
    if (!background.empty()) drawn.image = OnBackground(drawn.image, backColor);
    const std::string png = Engine::Png::Encode(drawn.image);
    if (png.empty()) {
        err << "tintora-studio: '" << pngPath << "': could not encode the image\n";
        return kBadInput;
    }
    fs::path parent = fs::path(pngPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Engine::FileResult written = Engine::AtomicWrite(pngPath, png);
    if (!written) {
        err << "tintora-studio: " << NamingFile(pngPath, written.error) << "\n";
        return kBadInput;
    }
    out << assetPath << " -> " << pngPath << ": " << drawn.image.width << "x" << drawn.image.height << ", colours "
        << colors << ", raster front " << (front.empty() ? "no" : "yes") << "\n";
    return kOk;
}

int StudioCommands::Catalog(const std::string& contentDir, std::ostream& out, std::ostream& err) {
    Engine::ContentCatalogResult built = Engine::ContentCatalog::BuildFromFolder(contentDir);
    if (!built.ok()) {
        err << "tintora-studio: " << built.error << "\n";
        return kBadInput;
    }
    const std::string file = (fs::path(contentDir) / Engine::ContentCatalog::kFileName).string();
    Engine::FileResult saved = built.catalog.Save(file);
    if (!saved) {
        err << "tintora-studio: " << NamingFile(file, saved.error) << "\n";
        return kBadInput;
    }
    out << file << ": " << built.catalog.entries.size() << " entries\n";
    return kOk;
}

}  // namespace Tintora::Studio
