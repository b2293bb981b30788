/*
 * Runs the studio's commands through RunStudio and checks the exit status, both output streams and
 * the files left behind. Each test works in its own TempDir and writes its input there, so the
 * tests share only the two constant SVG texts and may run in any order. The tests for info and
 * render first import an SVG, because those commands read an asset. Three statuses are told apart
 * throughout: kOk, kBadInput for files that cannot be used, and kBadUsage for arguments that make
 * no sense.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "StudioTestUtil.hpp"
#include "app/studio/StudioCommands.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/net/Digest.hpp"
#include "engine/render/Png.hpp"
#include "engine/vector/SdfPng.hpp"
#include "engine/vector/VectorAsset.hpp"

using namespace StudioTest;
using Tintora::Studio::StudioCommands;
namespace fs = std::filesystem;

namespace {

// Two regions, one inside the other, on a 2:1 canvas.
const char* kRegionsOnly = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">
  <rect x="5" y="5" width="90" height="40" fill="#f4aa41"/>
  <circle cx="50" cy="25" r="10" fill="#e27022"/>
</svg>)";

// The same with outlines in a "line" group, as openmoji draws them.
const char* kWithLineArt = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">
  <g id="color">
    <rect x="5" y="5" width="90" height="40" fill="#f4aa41"/>
    <circle cx="50" cy="25" r="10" fill="#e27022"/>
  </g>
  <g id="line">
    <rect x="5" y="5" width="90" height="40" fill="none" stroke="#000" stroke-width="2"/>
    <circle cx="50" cy="25" r="10" fill="none" stroke="#000" stroke-width="2"/>
  </g>
</svg>)";

// Turns the "label: value" lines of info into a map, splitting at the first ": ", so "raster
// front: no" gives the label "raster front" and the value "no". Lines without the separator are
// dropped. A label that was never printed reads as an empty string from the map, so the comparison
// in the test fails instead of crashing.
std::map<std::string, std::string> InfoFields(const std::string& out) {
    std::map<std::string, std::string> fields;
    for (const auto& line : Lines(out)) {
        auto colon = line.find(": ");
        if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

}  // namespace

TEST(StudioCommandsTest, BadUsageExitsWithTwoAndShowsUsage) {
    // None of the files named here is written by the test. A missing input is answered with
    // kBadInput elsewhere, so getting kBadUsage shows that the arguments are judged before a file
    // is opened. The cases cover missing and surplus operands, options without a value, values of
    // the wrong form or range, and unknown options.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"import", "a.svg"},
        {"import", "a.svg", "b.asset", "c"},
        {"import-dir", "svgs"},
        {"info"},
        {"info", "a.asset", "b.asset"},
        {"render", "a.asset"},
        {"render", "a.asset", "b.png", "--size"},
        {"render", "a.asset", "b.png", "--size", "0"},
        {"render", "a.asset", "b.png", "--size", "12px"},
        {"render", "a.asset", "b.png", "--colors", "blue"},
        {"render", "a.asset", "b.png", "--bogus"},
        {"render", "a.asset", "b.png", "--background", "cream"},
        {"catalog"},
        {"catalog", "a", "b"},
        {"import", "a.svg", "b.asset", "--max-path-segments"},
        {"import", "a.svg", "b.asset", "--max-path-segments", "many"},
        {"import-dir", "svgs", "out", "--max-path-segments", "-3"},
        {"import", "a.svg", "b.asset", "--bogus"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        // Adds the command line to each failure message, since all cases share the same checks.
        SCOPED_TRACE(joined);
        CommandResult r = RunStudio(args);
        EXPECT_EQ(r.status, StudioCommands::kBadUsage);
        EXPECT_NE(r.err.find("usage: tintora-studio"), std::string::npos) << r.err;
        // The usage text goes to the error stream alone, so output that is piped elsewhere stays
        // empty.
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(StudioCommandsTest, AnOutlinePastTheSegmentLimitIsRefusedByName) {
    TempDir dir;
    const std::string svg = dir.Path("long.svg");
    WriteText(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <path id="zigzag" d="M1 1 L9 1 L1 3 L9 3 L1 5 L9 5 Z"/>
</svg>)");
    const std::string asset = dir.Path("long.asset");
    // The limit is one below what the path needs, so this is the nearest case that must be
    // refused.
    CommandResult refused = RunStudio({"import", svg, asset, "--max-path-segments", "5"});
    EXPECT_EQ(refused.status, StudioCommands::kBadInput);
    // The message names the element with its id, so an author can find it in a drawing with many
    // paths.
    EXPECT_NE(refused.err.find("<path id=\"zigzag\"> has more than 5 segments"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(asset));
    // Six segments (five lines and the close) are within a limit of six, and of the default.
    EXPECT_EQ(RunStudio({"import", svg, asset, "--max-path-segments", "6"}).status, StudioCommands::kOk);
    // Zero accepts a path of six segments, so it does not mean "no segments allowed". This call
    // also shows that an option may stand before the file names.
    EXPECT_EQ(RunStudio({"import", "--max-path-segments", "0", svg, asset}).status, StudioCommands::kOk);
    EXPECT_EQ(RunStudio({"import", svg, asset}).status, StudioCommands::kOk);
}

TEST(StudioCommandsTest, BadSvgExitsWithOneAndOneLineNamingTheFile) {
    TempDir dir;
    // Four different failures: markup that ends inside a tag, a drawing without shapes, a canvas
    // of zero height and a file that does not exist.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"},
        {"empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g/></svg>)"},
        {"flat.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 0"><rect width="5" height="5"/></svg>)"},
        {"missing.svg", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string svg = dir.Path(name);
        // The last case is the one whose file must not be there, so it is never written.
        if (name != "missing.svg") WriteText(svg, text);
        // The case's full name stays in the output name, as in "broken.svg.asset", so no case can
        // see the output of another.
        const std::string asset = dir.Path(name + ".asset");
        CommandResult r = RunStudio({"import", svg, asset});
        EXPECT_EQ(r.status, StudioCommands::kBadInput);
        // An ASSERT on exactly one line: a message spread over several, or none, fails before its
        // text is looked at.
        ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(svg), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(asset));
        // An import has two outputs, and a failed one must leave neither.
        EXPECT_FALSE(fs::exists(StudioCommands::RasterFrontPathFor(asset)));
    }
}

TEST(StudioCommandsTest, ImportWritesTheAssetAndItsRasterFront) {
    TempDir dir;
    WriteText(dir.Path("pic.svg"), kWithLineArt);
    // The folders "out" and "12" do not exist yet, so import has to create them.
    const std::string asset = dir.Path("out/12/cat_color.asset");
    CommandResult r = RunStudio({"import", dir.Path("pic.svg"), asset});
    ASSERT_EQ(r.status, StudioCommands::kOk) << r.err;
    EXPECT_NE(r.out.find("raster front yes"), std::string::npos) << r.out;

    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(asset);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.asset.layers.size(), 2u);  // the outlines are not regions
    EXPECT_EQ(loaded.asset.ActiveLayerCount(), 2);

    const std::string front = dir.Path("out/12/cat_color_raster_front.png");
    // The ending ".asset" gives way to "_raster_front.png". The expected path is spelled out
    // above, so a change of the naming rule shows up here.
    EXPECT_EQ(StudioCommands::RasterFrontPathFor(asset), front);
    Engine::SdfPngInfo info = Engine::ReadSdfPngInfoFile(front);
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_TRUE(info.isDistanceField);
    // The longer side gets 2048 pixels and the other follows the viewBox of 100 by 50: 2048 * 50 /
    // 100 = 1024.
    EXPECT_EQ(info.width, 2048);
    EXPECT_EQ(info.height, 1024);
}

TEST(StudioCommandsTest, ReimportWithoutLineArtDropsTheOldRasterFront) {
    TempDir dir;
    WriteText(dir.Path("pic.svg"), kRegionsOnly);
    const std::string asset = dir.Path("pic.asset");
    const std::string front = dir.Path("pic_raster_front.png");
    // The content does not have to be a PNG; what counts is that a file already stands where the
    // front would go.
    WriteText(front, "left over from an earlier import");
    CommandResult r = RunStudio({"import", dir.Path("pic.svg"), asset});
    ASSERT_EQ(r.status, StudioCommands::kOk) << r.err;
    EXPECT_NE(r.out.find("raster front no"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(asset));
    // A front left in place would lay the outlines of the earlier drawing over the new regions.
    EXPECT_FALSE(fs::exists(front));
}

TEST(StudioCommandsTest, InfoReportsCanvasAndCounts) {
    TempDir dir;
    WriteText(dir.Path("pic.svg"), kRegionsOnly);
    const std::string asset = dir.Path("pic.asset");
    ASSERT_EQ(RunStudio({"import", dir.Path("pic.svg"), asset}).status, StudioCommands::kOk);
    // The expected counts are taken from the asset itself, because the number of triangles in a
    // circle depends on how finely the importer divides it.
    Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(asset);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    size_t triangles = 0, vertices = 0;
    for (const auto& layer : loaded.asset.layers)
        for (const auto& shape : layer.shapes) {
            // Three indices make one triangle; vertices are shared between triangles and are
            // counted separately.
            triangles += shape.triangles.size() / 3;
            vertices += shape.vertices.size();
        }

    CommandResult r = RunStudio({"info", asset});
    ASSERT_EQ(r.status, StudioCommands::kOk) << r.err;
    auto fields = InfoFields(r.out);
    // The four numbers are left, bottom, width and height in asset units. The viewBox of 100 by 50
    // becomes 10 by 5, centred on the origin, so it starts at -10 / 2 = -5 and -5 / 2 = -2.5.
    EXPECT_EQ(fields["canvas"], "-5.000 -2.500 10.000 5.000");
    EXPECT_EQ(fields["layers"], "2");
    EXPECT_EQ(fields["active"], "2");
    EXPECT_EQ(fields["triangles"], std::to_string(triangles));
    EXPECT_EQ(fields["vertices"], std::to_string(vertices));
    EXPECT_EQ(fields["raster front"], "no");
    // Two zeros would also compare equal above, so this makes sure there was something to count.
    EXPECT_GT(triangles, 0u);
}

TEST(StudioCommandsTest, InfoRejectsDamagedAssetsNamingTheFile) {
    TempDir dir;
    WriteText(dir.Path("pic.svg"), kRegionsOnly);
    const std::string good = dir.Path("pic.asset");
    ASSERT_EQ(RunStudio({"import", dir.Path("pic.svg"), good}).status, StudioCommands::kOk);
    std::string bytes;
    {
        // Read in binary mode, so that no byte is altered on platforms that translate line ends.
        std::ifstream f(good, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        bytes = s.str();
    }
    // The truncated case is the first half of a real asset, so its beginning is valid and the
    // damage shows only further in. The other two are wrong from the first byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated.asset", bytes.substr(0, bytes.size() / 2)},
        {"foreign.asset", "<svg>not an asset</svg>"},
        {"empty.asset", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        WriteText(dir.Path(name), content);
        CommandResult r = RunStudio({"info", dir.Path(name)});
        EXPECT_EQ(r.status, StudioCommands::kBadInput);
        ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(dir.Path(name)), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Kept out of the loop because the loop writes each of its files, and this one must not exist.
    CommandResult missing = RunStudio({"info", dir.Path("none.asset")});
    EXPECT_EQ(missing.status, StudioCommands::kBadInput);
    EXPECT_NE(missing.err.find(dir.Path("none.asset")), std::string::npos) << missing.err;
}

TEST(StudioCommandsTest, ImportDirImportsEveryFileAndReportsEachOnItsOwnLine) {
    TempDir dir;
    fs::create_directories(dir.Path("svg"));
    WriteText(dir.Path("svg/a.svg"), kRegionsOnly);
    WriteText(dir.Path("svg/b.svg"), kRegionsOnly);
    WriteText(dir.Path("svg/c.svg"), kRegionsOnly);
    // A file of another type in the same folder; it must be passed over without an output, an
    // error or a line in the report.
    WriteText(dir.Path("svg/notes.txt"), "not a picture");

    CommandResult ok = RunStudio({"import-dir", dir.Path("svg"), dir.Path("out")});
    ASSERT_EQ(ok.status, StudioCommands::kOk) << ok.err;
    EXPECT_EQ(Lines(ok.out).size(), 4u) << ok.out;  // a line per file and the total
    for (const char* name : {"a", "b", "c"}) {
        Engine::AssetLoadResult loaded = Engine::VectorAsset::LoadFile(dir.Path(std::string("out/") + name + ".asset"));
        EXPECT_TRUE(loaded.ok()) << name << ": " << loaded.error;
    }
    EXPECT_FALSE(fs::exists(dir.Path("out/notes.asset")));

    // One bad file fails the run, names itself, and does not stop the others.
    WriteText(dir.Path("svg/b.svg"), "<svg");
    // The first run left a, b and c behind. Without clearing them the checks below would find old
    // files: a and c would pass without being imported again, and b would seem to have been
    // written.
    fs::remove_all(dir.Path("out"));
    CommandResult bad = RunStudio({"import-dir", dir.Path("svg"), dir.Path("out")});
    // One failure decides the status even though the other two files were imported.
    EXPECT_EQ(bad.status, StudioCommands::kBadInput);
    ASSERT_EQ(Lines(bad.err).size(), 1u) << bad.err;
    EXPECT_NE(bad.err.find(dir.Path("svg/b.svg")), std::string::npos) << bad.err;
    EXPECT_TRUE(fs::exists(dir.Path("out/a.asset")));
    EXPECT_TRUE(fs::exists(dir.Path("out/c.asset")));
    EXPECT_FALSE(fs::exists(dir.Path("out/b.asset")));

    // Two folders that cannot be used: one does not exist, the other exists but holds only the
    // results of the run above and no SVG. Either way the message must name the source folder,
    // which is args[1].
    for (const auto& args : std::vector<std::vector<std::string>>{{"import-dir", dir.Path("nowhere"), dir.Path("o2")},
                                                                  {"import-dir", dir.Path("out"), dir.Path("o3")}}) {
        CommandResult r = RunStudio(args);
        EXPECT_EQ(r.status, StudioCommands::kBadInput);
        EXPECT_NE(r.err.find(args[1]), std::string::npos) << r.err;
    }
}

TEST(StudioCommandsTest, RenderDrawsRegionsWithTheRasterFrontOnTop) {
    TempDir dir;
    WriteText(dir.Path("pic.svg"), kWithLineArt);
    const std::string asset = dir.Path("pic.asset");
    ASSERT_EQ(RunStudio({"import", dir.Path("pic.svg"), asset}).status, StudioCommands::kOk);

    // One rendering with the colours expected at sample points. The line art is black in every
    // case, so it has no field here.
    struct Case {
        std::string colors;
        Engine::Color32 circle, rect;
        std::string background;  // none: white
        Engine::Color32 outside;
    };
    // The first case expects the fills of the SVG, so #e27022 becomes e2, 70, 22. The last one
    // tells painted white from bare background: the regions must stay white while the paper around
    // them turns cream.
    const std::vector<Case> cases = {
        {"original", {0xe2, 0x70, 0x22}, {0xf4, 0xaa, 0x41}, "", {255, 255, 255}},
        {"white", {255, 255, 255}, {255, 255, 255}, "", {255, 255, 255}},
        {"white", {255, 255, 255}, {255, 255, 255}, "#FFF4E0", {0xff, 0xf4, 0xe0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colors + " " + c.background);
        // The background is part of the name because two cases use "white", and each needs its own
        // output file.
        const std::string png = dir.Path("pic_" + c.colors + c.background + ".png");
        std::vector<std::string> args = {"render", asset, png, "--size", "512", "--colors", c.colors};
        if (!c.background.empty()) args.insert(args.end(), {"--background", c.background});
        CommandResult r = RunStudio(args);
        ASSERT_EQ(r.status, StudioCommands::kOk) << r.err;
        std::ifstream f(png, std::ios::binary);
        std::ostringstream bytes;
        bytes << f.rdbuf();
        Engine::Image image;
        std::string error;
        ASSERT_TRUE(Engine::Png::Decode(bytes.str(), image, error)) << error;
        ASSERT_EQ(image.width, 512);  // the canvas is 2:1
        ASSERT_EQ(image.height, 256);
        // Allows a difference of 6 in each of red, green and blue, and leaves alpha out.
        auto near = [&](int x, int y, Engine::Color32 want) {
            const uint8_t* p = image.Pixel(x, y);
            return std::abs(p[0] - want.r) <= 6 && std::abs(p[1] - want.g) <= 6 && std::abs(p[2] - want.b) <= 6;
        };
        // 512 pixels over 100 units is 5.12 pixels a unit, so the centre (50, 25) lies at (256,
        // 128). Pixel x = 100 is unit 19.5, right of the rectangle's edge at 5 and left of the
        // circle, which begins at 40. Pixel x = 26 is about unit 5.1, within the stroke from 4 to
        // 6. Pixel (5, 5) is under one unit from the corner, outside the drawing. Changing the
        // size or the SVG moves all four points.
        EXPECT_TRUE(near(256, 128, c.circle));  // the circle's centre
        EXPECT_TRUE(near(100, 128, c.rect));    // inside the rectangle, outside the circle
        EXPECT_TRUE(near(26, 128, {0, 0, 0}));  // the rectangle's outline, from the raster front
        EXPECT_TRUE(near(5, 5, c.outside));     // outside everything
    }

    WriteText(dir.Path("bad.asset"), "garbage");
    CommandResult bad = RunStudio({"render", dir.Path("bad.asset"), dir.Path("bad.png")});
    EXPECT_EQ(bad.status, StudioCommands::kBadInput);
    EXPECT_NE(bad.err.find(dir.Path("bad.asset")), std::string::npos) << bad.err;
    // A failed render must not leave an image that could be taken for a result.
    EXPECT_FALSE(fs::exists(dir.Path("bad.png")));
}

TEST(StudioCommandsTest, CatalogListsEveryFileWithItsSizeAndHash) {
    TempDir dir;
    fs::create_directories(dir.Path("content/Previews/1"));
    WriteText(dir.Path("content/my_tags.xml"), "<tags/>");
    // Files are listed by size and hash, so the content need not be a real image. The nested
    // folder shows that subfolders are included.
    WriteText(dir.Path("content/Previews/1/cat_color.png"), "png bytes");
    CommandResult r = RunStudio({"catalog", dir.Path("content")});
    ASSERT_EQ(r.status, StudioCommands::kOk) << r.err;
    Engine::ContentCatalogResult loaded = Engine::ContentCatalog::Load(dir.Path("content/content_catalog.json"));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.catalog.entries.size(), 2u);  // the catalogue does not list itself
    // Entries are found by their path relative to the catalogued folder, with forward slashes.
    const Engine::ContentEntry* preview = loaded.catalog.Find("Previews/1/cat_color.png");
    ASSERT_NE(preview, nullptr);
    // "png bytes" is nine characters, and WriteText must store exactly those for the size and the
    // hash to match.
    EXPECT_EQ(preview->size, 9u);
    EXPECT_EQ(preview->sha256, Engine::Sha256Hex("png bytes"));

    // Run again: the same listing, not one that includes the catalogue written before.
    ASSERT_EQ(RunStudio({"catalog", dir.Path("content")}).status, StudioCommands::kOk);
    // Whole entries are compared, so a changed path, size, hash or order would show as well.
    EXPECT_EQ(Engine::ContentCatalog::Load(dir.Path("content/content_catalog.json")).catalog.entries,
              loaded.catalog.entries);

    CommandResult missing = RunStudio({"catalog", dir.Path("none")});
    EXPECT_EQ(missing.status, StudioCommands::kBadInput);
    EXPECT_NE(missing.err.find(dir.Path("none")), std::string::npos) << missing.err;
}
