// The real tintora binary on the colouring scene when the picture's saved state cannot be read:
// the picture opens blank and nothing of it is written over, so the stored colouring survives.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ChildProcess.hpp"
#include "ColoringSceneTestSupport.hpp"
#include "TempDir.hpp"
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"
#include "app/scenes/ColoringScene.hpp"

using namespace ColoringSceneTest;
using namespace Tintora::Coloring;
namespace fs = std::filesystem;

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

std::string Taps(const std::vector<Region>& regions) {
    std::string script;
    for (const Region& r : regions) script += "tapworld " + Num(r.world.x) + " " + Num(r.world.y) + "\n";
    return script;
}

std::vector<std::string> SceneArgs(const TempDir& tmp) {
    return {"--headless", "--data-dir", tmp / "data", "--scene", "ColoringScene", "--script", "s.txt", "--fast"};
}

}  // namespace

TEST(StateFileSafetyRun, AStateThatCannotBeReadIsNeitherReplacedNorItsPreviewOrProgress) {
    // Root reads any file, so as root the run that must fail to read goes to the user "nobody".
    const bool asRoot = ::geteuid() == 0;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (asRoot) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "running as root and there is no user 'nobody' to drop to";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }

    const Engine::VectorAsset asset = TestPicture();
    const std::vector<Region> regions = PickRegions(asset, 4);
    ASSERT_EQ(regions.size(), 4u);
    TempDir tmp;
    // An earlier session coloured three regions.
    tmp.Write("s.txt",
              "settle\nwait 2\n" + Taps({regions[0], regions[1], regions[2]}) + "wait 1.5\npause\nframes 2\nquit\n");
    RunResult first = RunTintora(SceneArgs(tmp), tmp.path());
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string name = Tintora::Scenes::ColoringTestAssetName;
    const std::string state = tmp / ("data/1/" + name + "_free.txt");
    const std::string preview = tmp / ("data/1/" + name + "_free.png");
    const std::string progress = tmp / "data/cdata.cd";
    const std::string stateText = ReadAll(state), previewBytes = ReadAll(preview), progressText = ReadAll(progress);
    ASSERT_FALSE(stateText.empty());

    // Everything becomes the unprivileged user's, and the state file unreadable to it.
    if (asRoot) {
        for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
            ASSERT_EQ(::chown(e.path().c_str(), uid, gid), 0) << e.path();
        ASSERT_EQ(::chown(tmp.path().c_str(), uid, gid), 0);
    }
    ASSERT_EQ(::chmod(state.c_str(), 0000), 0);

    // The user colours the blank picture, pauses, goes back, and the app quits.
    tmp.Write("s.txt", "settle\nwait 2\n" + Taps({regions[3]}) + "wait 1.5\npause\nframes 2\nresume\nframes 2\nquit\n");
    RunResult blocked =
        asRoot ? RunTintoraAs(uid, gid, SceneArgs(tmp), tmp.path()) : RunTintora(SceneArgs(tmp), tmp.path());
    ASSERT_EQ(blocked.status, 0) << blocked.err;
    EXPECT_NE(blocked.err.find("Free-mode state not read"), std::string::npos) << blocked.err;
    EXPECT_EQ(ReadAll(state), stateText);
    EXPECT_TRUE(ReadAll(preview) == previewBytes) << "the stored preview was replaced";
    EXPECT_EQ(ReadAll(progress), progressText);
    EXPECT_FALSE(fs::exists(state + ".bad"));

    // Once it can be read again the picture opens as it was stored.
    ASSERT_EQ(::chmod(state.c_str(), 0644), 0);
    auto restored = FreeModeStateFile::Load(state);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->taps.size(), 3u);
}
