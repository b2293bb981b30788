// `tintora-studio prepare` over the shipped sources gives back the shipped content: the same
// assets and line art, the same gallery previews, the same catalogue, plus the numbers files.
#include <gtest/gtest.h>

#include <filesystem>

#include "StudioTestUtil.hpp"
#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"

namespace fs = std::filesystem;
using namespace StudioTest;

namespace {

const std::string kSource = std::string(TINTORA_SOURCE_DIR);
// The shipped tree is only read here: each run writes into a temporary folder, and the results are
// compared with the files under this path.
const std::string kContent = kSource + "/assets/content";

// An unreadable file reads as the text "<missing>" instead of stopping the test, so a file that
// prepare failed to write shows up as a difference from its shipped counterpart.
std::string Read(const std::string& path) {
    Engine::FileData d = Engine::ReadFile(path);
    return d ? *d.bytes : std::string("<missing>");
}

// PNG files are compared by their pixels: the encoder may pack the same image differently
// from the one that wrote the shipped copy.
bool SameContent(const std::string& made, const std::string& shipped) {
    const std::string a = Read(made), b = Read(shipped);
    // The shipped name decides how to compare: anything but ".png" must match byte for byte. The
    // length test comes first because size() - 4 is unsigned, and on a shorter name it would wrap
    // to a huge position, on which compare throws.
    if (shipped.size() < 4 || shipped.compare(shipped.size() - 4, 4, ".png") != 0) return a == b;
    Engine::Image ia, ib;
    std::string error;
    // Data that does not decode counts as different. That covers a PNG that was never made, whose
    // "<missing>" text is no image.
    if (!Engine::Png::Decode(a, ia, error) || !Engine::Png::Decode(b, ib, error)) return false;
    return ia.width == ib.width && ia.height == ib.height && ia.pixels == ib.pixels;
}

}  // namespace

TEST(PrepareCommand, TheShippedSourcesGiveBackTheShippedContentAndTheirNumbersFiles) {
    TempDir tmp;
    const fs::path out = tmp.Dir() / "content";
    fs::create_directories(out);
    // The run gets a copy of the shipped catalogue, already holding the records, and its output
    // lands beside that copy. Running it again over pictures already listed must therefore leave
    // the catalogue unchanged, which the byte comparison further down checks.
    fs::copy_file(kContent + "/my_data.xml", out / "my_data.xml");
    CommandResult r =
        RunStudio({"prepare", kSource + "/tools/content-src", "--catalogue", (out / "my_data.xml").string()});
    ASSERT_EQ(r.status, 0) << r.err;

    int pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), kContent).string();
        const std::string ext = e.path().extension().string();
        // Picks the shipped files that prepare has to reproduce: assets and raster fronts in any
        // folder, and everything under Previews/. The rfind with position 0 is a prefix test, so a
        // "Previews/" deeper in a path does not count. Other files, such as my_data.xml, are
        // skipped by the loop.
        const bool ours =
            ext == ".asset" || rel.find("_raster_front.png") != std::string::npos || rel.rfind("Previews/", 0) == 0;
        if (!ours) continue;
        EXPECT_TRUE(SameContent((out / rel).string(), e.path().string())) << rel;
        if (ext == ".asset") {
            ++pictures;
            // Cuts the six characters of ".asset" to get the name that the companion files share:
            // "1/fox_color.asset" leads to "1/fox_color_numbers.json" and
            // "1/fox_color_palette.json". These two are checked for presence and content only, not
            // against a shipped copy.
            const std::string stem = (out / rel).string().substr(0, (out / rel).string().size() - 6);
            Tintora::Coloring::NumbersData numbers;
            EXPECT_TRUE(Tintora::Coloring::NumbersFiles::LoadNumbers(stem + "_numbers.json", numbers).ok()) << rel;
            EXPECT_FALSE(numbers.data.empty()) << rel;
            EXPECT_TRUE(fs::exists(stem + "_palette.json")) << rel;
        }
    }
    // Keeps the loop honest: with an empty content folder it would check nothing and pass. Adding
    // or removing a shipped picture means changing this number and the counts in the progress
    // lines below.
    EXPECT_EQ(pictures, 42);
    // Every record as shipped, in the shipped order.
    EXPECT_EQ(Read((out / "my_data.xml").string()), Read(kContent + "/my_data.xml"));

    // One progress line a picture and the summary.
    const std::vector<std::string> lines = Lines(r.out);
    // 42 progress lines and one summary make 43. It is an ASSERT because lines[0] and lines.back()
    // below may not be used on an empty list.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0].rfind("[1/42] ", 0), 0u) << lines[0];
    // Only the start of the line is compared, as what follows differs from run to run.
    EXPECT_EQ(lines.back().rfind("prepared 42 of 42 pictures in ", 0), 0u) << lines.back();
}

TEST(PrepareCommand, ANewPictureGetsANewRecordAndABrokenCatalogueStopsTheRunBeforeAnythingIsWritten) {
    TempDir tmp;
    const fs::path svgs = tmp.Dir() / "svg";
    fs::create_directories(svgs);
    // The copy gets a new name, so every "sea_fox" expected below has to come from the file name
    // and not from the source picture's old one.
    fs::copy_file(kSource + "/tools/content-src/1/fox_color.svg", svgs / "sea_fox.svg");
    const fs::path out = tmp.Dir() / "content";
    fs::create_directories(out);

    // JSON cut off after an opening bracket, so it cannot be parsed. The run must fail, keep these
    // bytes as they are and not even create the collection's folder "9".
    const std::string broken = "{\"collections\": [";
    WriteText((out / "c.json").string(), broken);
    CommandResult bad =
        RunStudio({"prepare", svgs.string(), "--catalogue", (out / "c.json").string(), "--collection", "9 sea"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("left as it is"), std::string::npos) << bad.err;
    EXPECT_EQ(Read((out / "c.json").string()), broken);
    EXPECT_FALSE(fs::exists(out / "9"));

    // With the broken file gone, the same command has to start a new catalogue of its own.
    fs::remove(out / "c.json");
    CommandResult r =
        RunStudio({"prepare", svgs.string(), "--catalogue", (out / "c.json").string(), "--collection", "9 sea"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(out / "9" / "sea_fox.asset"));
    EXPECT_TRUE(fs::exists(out / "9" / "sea_fox_numbers.json"));
    EXPECT_TRUE(fs::exists(out / "Previews" / "9" / "sea_fox.png"));
    const std::string json = Read((out / "c.json").string());
    // The collection was given as "9 sea": the number names the folders checked above, and the
    // name is stored with a capital.
    EXPECT_NE(json.find("\"collectionName\":\"Sea\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"itemName\":\"sea_fox\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"rasterFront\":true"), std::string::npos) << json;

    // Into a category catalogue the new record goes first, on the pages "all" and its collection's.
    fs::copy_file(kContent + "/my_data.xml", out / "my_data.xml");
    ASSERT_EQ(
        RunStudio({"prepare", svgs.string(), "--catalogue", (out / "my_data.xml").string(), "--collection", "9 Sea"})
            .status,
        0);
    const std::string xml = Read((out / "my_data.xml").string());
    const size_t first = xml.find("<picture ");
    ASSERT_NE(first, std::string::npos);
    // 41 is the length of the expected text, which ends at the attribute name "type"; the
    // attribute's value is left open.
    EXPECT_EQ(xml.compare(first, 41, "<picture name=\"sea_fox\" category=\"9\" type"), 0) << xml.substr(first, 80);
    const size_t tags = xml.find("<tags>", first);
    const size_t next = xml.find("<picture ", first + 1);
    EXPECT_NE(xml.find("<tag name=\"all\" order=\"0\" />", tags), std::string::npos);
    // Comparing with the start of the next record keeps the match inside the new one. A tag that
    // is not found gives npos, the largest size_t, so that fails here too.
    EXPECT_LT(xml.find("<tag name=\"sea\" order=\"0\" />", tags), next);
}

TEST(PrepareCommand, BadUsage) {
    // Status 2 is for arguments that are incomplete, status 1 for a complete command whose SVG
    // folder does not exist.
    EXPECT_EQ(RunStudio({"prepare"}).status, 2);
    EXPECT_EQ(RunStudio({"prepare", "."}).status, 2);
    TempDir tmp;
    EXPECT_EQ(RunStudio({"prepare", tmp.Path("none"), "--catalogue", tmp.Path("c.xml")}).status, 1);
}
