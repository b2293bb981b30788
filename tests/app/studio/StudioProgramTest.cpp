// The tintora-studio program as an author runs it: imports run in it alone, every other command
// (and a malformed import, for the usage) in tintora-studio-tool beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChildProcess.hpp"
#include "StudioTestUtil.hpp"

namespace fs = std::filesystem;
using namespace StudioTest;

namespace {
// A shipped source with line art: the tests below expect a raster front from it and seven layers.
const std::string kPicture = std::string(TINTORA_SOURCE_DIR) + "/tools/content-src/1/butterfly_color.svg";

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the program to its end and only then collects both streams, so the texts belong to a
// finished process.
Outcome Studio(const std::string& program, const std::vector<std::string>& args, const fs::path& dir) {
    ChildProcess p(program, args, dir.string());
    const int status = p.Wait();
    return {status, p.Stdout(), p.Stderr()};
}
}  // namespace

TEST(StudioProgram, AnImportNeedsNothingButTheProgramItself) {
    TempDir tmp;
    const fs::path alone = tmp.Dir() / "alone";
    fs::create_directories(alone);
    // The copy stands in a folder of its own, so the tool that normally lies beside the program
    // cannot be found there.
    fs::copy_file(TINTORA_STUDIO_BIN, alone / "tintora-studio");

    const Outcome imported =
        Studio((alone / "tintora-studio").string(), {"import", kPicture, tmp.Path("p.asset")}, tmp.Dir());
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("raster front yes"), std::string::npos) << imported.out;
    EXPECT_TRUE(fs::exists(tmp.Path("p.asset")));
    EXPECT_TRUE(fs::exists(tmp.Path("p_raster_front.png")));

    // Without the tool beside it, any other command says what is missing.
    const Outcome info = Studio((alone / "tintora-studio").string(), {"info", tmp.Path("p.asset")}, tmp.Dir());
    // 127 is the status a shell gives for a command that was not found, and the message has to
    // name the missing program.
    EXPECT_EQ(info.status, 127);
    EXPECT_NE(info.err.find("tintora-studio-tool"), std::string::npos) << info.err;
}

TEST(StudioProgram, OtherCommandsAndMalformedImportsAreAnsweredByTheTool) {
    TempDir tmp;
    // From here on the program runs from its usual place, with the tool beside it. The import
    // supplies the asset for info.
    ASSERT_EQ(Studio(TINTORA_STUDIO_BIN, {"import", kPicture, tmp.Path("p.asset")}, tmp.Dir()).status, 0);

    const Outcome info = Studio(TINTORA_STUDIO_BIN, {"info", tmp.Path("p.asset")}, tmp.Dir());
    EXPECT_EQ(info.status, 0) << info.err;
    // The asset was written by the program and is read by the tool, so this also shows that the
    // two agree on the format.
    EXPECT_NE(info.out.find("layers: 7"), std::string::npos) << info.out;

    // A malformed call and a piece of the message that must explain it.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"import", kPicture}, "import takes IN.svg OUT.asset"},
        {{"import-dir", kPicture, tmp.Path("out"), "--max-path-segments", "many"}, "must be a whole number"},
        {{"import", kPicture, tmp.Path("q.asset"), "--fast"}, "unknown option '--fast'"},
        {{}, "no command given"},
    };
    for (const Case& c : cases) {
        const Outcome r = Studio(TINTORA_STUDIO_BIN, c.args, tmp.Dir());
        // The tool's exit status has to come back through the program unchanged.
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The usage speaks of "tintora-studio", the name the author typed, although the tool
        // prints it.
        EXPECT_NE(r.err.find("tintora-studio prepare SVG_DIR"), std::string::npos) << r.err;
    }
    // Of the malformed calls, the one with "--fast" names this output; an unknown option must stop
    // the import before it writes.
    EXPECT_FALSE(fs::exists(tmp.Path("q.asset")));
}
