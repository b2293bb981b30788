/*
 * Turns a command line into one command and its exit code. Run reads the command's name, parses
 * the options that belong to it and calls the matching method; importing is passed on to
 * StudioImport, and edit and prepare to StudioAuthoring. Results go to the out stream and problems
 * to the err stream, so the methods can be called from other code with streams of its own. Wrong
 * usage gives kBadUsage, while files that cannot be read, drawn or written give kBadInput.
 * Commands that count colours switch a shared setting for as long as they run.
 */
#include "app/studio/StudioCommands.hpp"
#include "app/studio/StudioAuthoring.hpp"
#include "app/studio/StudioImport.hpp"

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

// Sums the fill shapes of every layer, whether the layer is active or not.
size_t VertexCount(const Engine::VectorAsset& asset) {
    size_t n = 0;
    for (const auto& layer : asset.layers)
        for (const auto& shape : layer.shapes) n += shape.vertices.size();
    return n;
}

// Uses the classic locale, so the decimal mark is a point and digits are not grouped, whatever the
// global locale is: 1234.5 with three decimals gives "1234.500".
std::string Number(double v, int decimals) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed);
    os.precision(decimals);
    os << v;
    return os.str();
}

bool ParsePositiveInt(const std::string& text, int& value) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number, so "512px" stops before its end and fails. Empty text,
    // "+5", zero, negative values and values too large for an int fail too, and the caller's
    // variable is then left as it was.
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return false;
    value = v;
    return true;
}

// By numbers, layers deep behind the picture take no part; the tool always counts so.
class ByNumbersLayers {
public:
    // The old value is put back by the destructor, so early returns need no extra care. Objects of
    // this class must end in the reverse order of their making, since the setting is shared by the
    // whole program.
    ByNumbersLayers() : saved_(Utils::SvgUtils::useOnlyFreeMode) { Utils::SvgUtils::useOnlyFreeMode = false; }
    ~ByNumbersLayers() { Utils::SvgUtils::useOnlyFreeMode = saved_; }
    // A copy would restore the saved value a second time, perhaps while another object still needs
    // the setting off.
    ByNumbersLayers(const ByNumbersLayers&) = delete;
    ByNumbersLayers& operator=(const ByNumbersLayers&) = delete;

private:
    bool saved_;
};

// Writes two digits for each channel, alpha last: 255, 246, 229, 255 gives "#FFF6E5FF". For 246
// the high half is 15, "F", and the low half is 6.
std::string Hex(Engine::Color32 c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (uint8_t v : {c.r, c.g, c.b, c.a}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

// Prints the reason before the full help and returns the code, so callers can write return
// Usage(err, reason).
int Usage(std::ostream& err, const std::string& reason) {
    err << "tintora-studio: " << reason << "\n";
    StudioCommands::PrintUsage(err);
    return StudioCommands::kBadUsage;
}

}  // namespace

std::string StudioCommands::RasterFrontPathFor(const std::string& assetPath) {
    return StudioImport::RasterFrontPathFor(assetPath);
}

void StudioCommands::PrintUsage(std::ostream& os) {
    os << "usage: tintora-studio import IN.svg OUT.asset [--max-path-segments N]\n"
          "       tintora-studio import-dir SVG_DIR OUT_DIR [--max-path-segments N]\n"
          "       tintora-studio info IN.asset [--numbers DIR]\n"
          "       tintora-studio numbers IN.asset [--out DIR]\n"
          "       tintora-studio render IN.asset OUT.png [--size N] [--colors white|original|random]\n"
          "                             [--background #RRGGBB]\n"
          "       tintora-studio catalog CONTENT_DIR\n";
    // The authoring commands add their own lines, indented to fit under this list.
    StudioAuthoring::PrintUsage(os);
}

// The first argument is the command's name, without the program's name before it. Options are
// checked before the file count, so a bad option is the error reported first.
int StudioCommands::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string& command = args[0];
    // Arguments after the command's name.
    const size_t operands = args.size() - 1;
    if (command == "import" || command == "import-dir") {
        const StudioImport::Arguments a = StudioImport::Parse(std::vector<std::string>(args.begin() + 1, args.end()));
        if (!a.error.empty()) return Usage(err, a.error);
        if (command == "import") {
            if (a.files.size() != 2) return Usage(err, "import takes IN.svg OUT.asset");
            return Import(a.files[0], a.files[1], out, err, a.maxPathSegments);
        }
        if (a.files.size() != 2) return Usage(err, "import-dir takes SVG_DIR OUT_DIR");
        return ImportDir(a.files[0], a.files[1], out, err, a.maxPathSegments);
    }
    if (command == "info" || command == "numbers") {
        // The two commands share one parser because each takes a file and one folder option. Other
        // words count as files, so an unknown option beside the asset makes two files and ends in
        // the usage message.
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
                    // The size may already hold a number above the limit when the second test
                    // fails, which does no harm because the command returns at once.
                    if (!ParsePositiveInt(v, size) || size > 8192)
                        return Usage(err, "--size must be a whole number from 1 to 8192, not '" + v + "'");
                } else if (a == "--background") {
                    // Parsed only to refuse a bad colour as wrong usage. The text itself is passed
                    // on, and Render parses it again because it can be called without Run.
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
        // The authoring parsers expect arguments that start after the command's name.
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

// StudioAuthoring::Prepare calls this from several threads at once, with separate streams and
// files for each picture, so nothing on this path may rely on running alone.
int StudioCommands::Import(const std::string& svgPath, const std::string& assetPath, std::ostream& out,
                           std::ostream& err, size_t maxPathSegments) {
    return StudioImport::Import(svgPath, assetPath, out, err, maxPathSegments);
}

int StudioCommands::ImportDir(const std::string& svgDir, const std::string& outDir, std::ostream& out,
                              std::ostream& err, size_t maxPathSegments) {
    return StudioImport::ImportDir(svgDir, outDir, out, err, maxPathSegments);
}

// Only an asset that does not load makes this fail. Palette and numbers files are extras: a
// missing or broken one changes the report, and the result is still kOk.
int StudioCommands::Info(const std::string& assetPath, std::ostream& out, std::ostream& err,
                         const std::string& numbersDir) {
    Engine::AssetLoadResult r = Engine::VectorAsset::LoadFile(assetPath);
    if (!r.ok()) {
        err << "tintora-studio: " << StudioImport::NamingFile(assetPath, r.error) << "\n";
        return kBadInput;
    }
    const Engine::VectorAsset& a = r.asset;
    std::error_code ec;
    // With an error code instead of an exception, a path that cannot be examined counts as having
    // no raster front.
    const bool front = fs::exists(RasterFrontPathFor(assetPath), ec);
    out << "canvas: " << Number(a.canvas.x, 3) << " " << Number(a.canvas.y, 3) << " " << Number(a.canvas.width, 3)
        << " " << Number(a.canvas.height, 3) << "\n"
        << "layers: " << a.layers.size() << "\n"
        << "active: " << a.ActiveLayerCount() << "\n"
        << "triangles: " << StudioImport::TriangleCount(a) << "\n"
        << "vertices: " << VertexCount(a) << "\n"
        << "raster front: " << (front ? "yes" : "no") << "\n";

    // It needs a name to last until the function returns; a temporary would put the setting back
    // on this same line, before the colours are counted.
    const ByNumbersLayers byNumbers;
    const auto paths = Preprocessing::PictureNumbers::PathsFor(assetPath, numbersDir);
    Coloring::ByNumbersPaletteColors info;
    const Engine::ParseResult infoRead = Coloring::NumbersFiles::LoadPaletteInfo(paths.paletteInfo, info);
    // Only a file that is there but does not parse earns a warning. A missing one is normal and is
    // mentioned in the palette line.
    if (infoRead.status == Engine::ParseStatus::ParseError)
        err << "tintora-studio: warning: " << infoRead.error << "\n";
    // Without a usable file the palette is made from the number of different colours in the
    // layers, which gives the first-appearance order named below.
    if (!infoRead.ok())
        info = Coloring::ByNumbersPaletteColors(Preprocessing::PictureNumbers::GetUniqueColorsCount(a.layers));
    const Coloring::ByNumbersData data(a.layers, info, -1, nullptr);
    out << "palette: " << data.GetUniqueColorsCount() << " colours"
        << (infoRead.ok() ? "" : " (first-appearance order: no palette-info file)") << "\n";
    for (int c = 0; c < data.GetUniqueColorsCount(); ++c) {
        // The dark flag comes only from the file, and the size check covers a file that lists
        // fewer colours than the picture has.
        const bool dark =
            infoRead.ok() && static_cast<size_t>(c) < info.colors.size() && info.colors[static_cast<size_t>(c)].isBlack;
        // Indexes start at 0 and printed numbers at 1, so index 0 is shown as 1.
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
        // A label counts when its scale is above zero: scales 0.8, 0 and 1.2 give two labels.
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
        err << "tintora-studio: " << StudioImport::NamingFile(assetPath, r.error) << "\n";
        return kBadInput;
    }
    // Must be in place before InitNumbersData, which works out the numbers under this setting.
    const ByNumbersLayers byNumbers;
    // Started after the asset is loaded, so the time reported covers the numbers alone.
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
    // Names both files, and the notes in brackets tell whether earlier numbers or palette data
    // were loaded and kept.
    out << assetPath << " -> " << paths.numbers << ", " << paths.paletteInfo << ": " << sized << " labels of "
        << o.numbers.data.size() << " (" << o.placed << " placed" << (o.numbersLoaded ? ", kept the rest" : "") << "), "
        << o.numbers.info.colors.size() << " colours" << (o.infoLoaded ? " (palette-info kept)" : "") << ", "
        << Number(ms, 0) << " ms\n";
    return kOk;
}

// Checks run from cheap to costly: the colour and mode texts, then the asset, then the OpenGL
// context. The first two give kBadUsage; the later failures give kBadInput.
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
        err << "tintora-studio: " << StudioImport::NamingFile(assetPath, loaded.error) << "\n";
        return kBadInput;
    }
    std::error_code ec;
    std::string front = RasterFrontPathFor(assetPath);
    // An empty path stands for "no raster front" both in the drawing call and in the closing
    // message.
    if (!fs::exists(front, ec)) front.clear();

    // Drawing needs a GL context; an offscreen one needs no display.
    Engine::Window window;
    Engine::WindowSettings settings;
    settings.title = "tintora-studio";
    // The window only supplies the context. The picture's size comes from sizePx, so these two
    // numbers do not limit it.
    settings.width = 16;
    settings.height = 16;
    settings.headless = true;
    std::string glError;
    if (!window.Open(settings, glError)) {
        err << "tintora-studio: no OpenGL context for '" << assetPath << "': " << glError << "\n";
        return kBadInput;
    }
    Engine::AssetImageOptions options;
    // Transparency is asked for only when a background was given, because OnBackground needs the
    // alpha to mix with. Otherwise the image is written as it was drawn and backColor is not used.
    options.transparentBackground = !background.empty();
    Engine::AssetImageResult drawn = Engine::RenderAssetToImage(loaded.asset, front, sizePx, mode, options);
    // Closed before the result is tested, so success and failure both pass through here; the drawn
    // image is in memory and no longer needs the context.
    window.Close();
    if (!drawn.ok()) {
        err << "tintora-studio: " << StudioImport::NamingFile(assetPath, drawn.error) << "\n";
        return kBadInput;
    }
    if (!background.empty()) drawn.image = StudioCommands::OnBackground(drawn.image, backColor);
    const std::string png = Engine::Png::Encode(drawn.image);
    // An empty string is how the encoder's failure shows, and it must not reach the file.
    if (png.empty()) {
        err << "tintora-studio: '" << pngPath << "': could not encode the image\n";
        return kBadInput;
    }
    fs::path parent = fs::path(pngPath).parent_path();
    // A bare file name has no parent folder to create. An error here is not reported on its own;
    // the write that follows fails and names the file.
    if (!parent.empty()) fs::create_directories(parent, ec);
    Engine::FileResult written = Engine::AtomicWrite(pngPath, png);
    if (!written) {
        err << "tintora-studio: " << StudioImport::NamingFile(pngPath, written.error) << "\n";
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
    // The catalogue is saved inside the folder it describes, under the name ContentCatalog fixes.
    const std::string file = (fs::path(contentDir) / Engine::ContentCatalog::kFileName).string();
    Engine::FileResult saved = built.catalog.Save(file);
    if (!saved) {
        err << "tintora-studio: " << StudioImport::NamingFile(file, saved.error) << "\n";
        return kBadInput;
    }
    out << file << ": " << built.catalog.entries.size() << " entries\n";
    return kOk;
}

// Expects four bytes a pixel with alpha last and colours not yet multiplied by alpha. The result
// has three bytes a pixel and the same size, with the alpha mixed in and dropped.
Engine::Image StudioCommands::OnBackground(const Engine::Image& rgba, const Engine::Color& back) {
    Engine::Image rgb;
    rgb.width = rgba.width;
    rgb.height = rgba.height;
    rgb.channels = 3;
    // Widened before multiplying, so a large image cannot overflow an int.
    const size_t count = static_cast<size_t>(rgba.width) * static_cast<size_t>(rgba.height);
    rgb.pixels.resize(count * 3);
    // Brought to the 0 to 255 scale of the pixel bytes, once for the whole image.
    const float under[3] = {back.r * 255.0f, back.g * 255.0f, back.b * 255.0f};
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = rgba.pixels.data() + i * 4;
        const float a = p[3] / 255.0f;
        // Each channel is mixed by alpha. A value of 200 with alpha 128 over white gives about
        // 100.4 + 127 = 227.4; adding 0.5 before the cast cuts off the fraction rounds it to 227.
        // The clamp keeps the sum within a byte, also for a background colour outside 0 to 1.
        for (int c = 0; c < 3; ++c)
            rgb.pixels[i * 3 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::clamp(p[c] * a + under[c] * (1.0f - a) + 0.5f, 0.0f, 255.0f));
    }
    return rgb;
}

}  // namespace Tintora::Studio
