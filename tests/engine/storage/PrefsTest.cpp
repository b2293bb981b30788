/*
 * Checks the preference store against its real file: typed values, the moments when changes are
 * saved, and recovery from damaged, unreadable or unwritable files. Prefs is static, so the
 * fixture opens it on a fresh folder and closes it after each test. Saves are triggered by hand
 * through FrameHooks and Application, and results are read from the file as well as from Prefs. A
 * log capture counts the errors reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"
#include "tests/engine/storage/TempFolder.hpp"
#include "tests/engine/storage/Unprivileged.hpp"

using namespace Engine;
using StorageTest::ReadText;
using StorageTest::TempFolder;
using StorageTest::WriteText;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the folder still exists if Close has changes to
    // write.
    void TearDown() override { Prefs::Close(); }

    std::string File() const { return dir / "prefs.json"; }
    nlohmann::json OnDisk() const { return nlohmann::json::parse(ReadText(File())); }
    // Close writes pending changes and Open loads them again, so later answers come from the file
    // and not from memory.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir.path().string());
    }

    TempFolder dir;
    LogCapture log;
};
}  // namespace

TEST_F(PrefsTest, ValuesAndTheirTypesSurviveAReopen) {
    Prefs::Open(dir.path().string());
    Prefs::SetInt("Coins", 42);
    Prefs::SetFloat("Volume", 0.1f);
    Prefs::SetString("Name", "Zoë \"quoted\"");
    Prefs::SetInt("Whole", 3);
    // Same number as Whole but another type; the file must keep the two apart.
    Prefs::SetFloat("WholeFloat", 3.0f);
    ASSERT_TRUE(Prefs::Save());
    // The closing brace shows that the number ends there, without the digits a widened float would
    // add.
    EXPECT_NE(ReadText(File()).find("0.1}"), std::string::npos) << ReadText(File());

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Coins"), 42);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("Name"), "Zoë \"quoted\"");
    EXPECT_EQ(Prefs::GetInt("Whole"), 3);
    EXPECT_EQ(Prefs::GetFloat("WholeFloat"), 3.0f);
    // A key holding another type answers with the default.
    EXPECT_EQ(Prefs::GetInt("WholeFloat", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("Whole", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", 7), 7);
    EXPECT_FALSE(Prefs::IsDirty());

    Prefs::SetFloat("Coins", 1.5f);  // a new type replaces the old one
    Prefs::DeleteKey("Name");
    // No Save came before this, so the new values survive only because Close writes them.
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("Coins"), 1.5f);
    EXPECT_FALSE(Prefs::HasKey("Name"));
    EXPECT_TRUE(Prefs::HasKey("Volume"));

    Prefs::DeleteAll();
    Reopen();
    for (const char* key : {"Coins", "Volume", "Whole", "WholeFloat"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    // DeleteAll leaves a file holding an empty object; the file itself is not removed.
    EXPECT_EQ(OnDisk(), nlohmann::json::object());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, ChangesAreWrittenAtFrameEndOnPauseAndOnQuit) {
    Prefs::Open(dir.path().string());
    Prefs::SetInt("Level", 1);
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written before the frame ends";
    // Stands in for the game loop, which would run the hooks of this phase.
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_EQ(OnDisk()["Level"]["v"], 1);
    EXPECT_FALSE(Prefs::IsDirty());

    Prefs::SetInt("Level", 2);
    Application::RaisePause(false);
    EXPECT_EQ(OnDisk()["Level"]["v"], 1) << "resuming does not save";
    Application::RaisePause(true);
    EXPECT_EQ(OnDisk()["Level"]["v"], 2);

    Prefs::SetInt("Level", 3);
    Application::RaiseQuitting();
    EXPECT_EQ(OnDisk()["Level"]["v"], 3);

    // After Close the hooks are gone: a later frame end writes nothing.
    Prefs::Close();
    // Set after Close, so only a hook left behind could bring this value to the file.
    Prefs::SetInt("Level", 4);
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_EQ(OnDisk()["Level"]["v"], 3);
}

// The parameter is the raw content of a prefs file that cannot be used.
class BrokenPrefsFile : public PrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenPrefsFile, IsMovedAsideReportedOnceAndReplacedByTheNextSave) {
    WriteText(File(), GetParam());
    Prefs::Open(dir.path().string());

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The broken bytes are kept unchanged beside the original name.
    EXPECT_EQ(ReadText(File() + ".bad"), GetParam());
    EXPECT_EQ(Prefs::GetInt("Level", 5), 5);

    Prefs::SetInt("Level", 6);
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_EQ(OnDisk()["Level"]["t"], "i");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    // Still the one error from the first Open: the replacement file loads without complaint.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Includes JSON cut off in the middle, valid JSON that is not an object, and binary data.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenPrefsFile,
                         ::testing::Values(std::string("{\"Level\":{\"t\":\"i\",\"v\":"), std::string(""),
                                           std::string("[1,2]"), std::string("\x89PNG\r\n")));

TEST_F(PrefsTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    // B has a fraction in an integer entry, C an unknown type, D is no object and F does not fit
    // an int. A and E are sound.
    WriteText(File(), R"({"A":{"t":"i","v":1},"B":{"t":"i","v":1.5},"C":{"t":"x","v":1},"D":3,)"
                      R"("E":{"t":"s","v":"e"},"F":{"t":"i","v":99999999999}})");
    Prefs::Open(dir.path().string());
    EXPECT_EQ(Prefs::GetInt("A"), 1);
    EXPECT_EQ(Prefs::GetString("E"), "e");
    for (const char* key : {"B", "C", "D", "F"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Unlike a file that fails as a whole, this one stays in place after loading.
    EXPECT_TRUE(std::filesystem::exists(File()));

    // What could not be read is not lost with the next save: the original is kept beside.
    const std::string original = ReadText(File());
    Prefs::SetInt("G", 7);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadText(File() + ".bad"), original);
    EXPECT_EQ(OnDisk()["G"]["v"], 7);
    Prefs::SetInt("G", 8);
    ASSERT_TRUE(Prefs::Save());
    // A second copy would replace the original with the store's own output, and the skipped
    // entries would be gone.
    EXPECT_EQ(ReadText(File() + ".bad"), original);  // only the first overwrite copies
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOverAndItsValuesComeBackWhenItReads) {
    StorageTest::Unprivileged user;
    // Without a way to drop privileges the test proves nothing, since root reads a file whatever
    // its mode.
    if (!user.unavailable.empty()) GTEST_SKIP() << user.unavailable;
    const std::string original = R"({"SessionIdKey":{"t":"i","v":57},"FirstPictureOpenedKey":{"t":"i","v":1}})";
    WriteText(File(), original);
    ASSERT_TRUE(user.Own(dir.path().string(), 0777));
    // Mode 0000 denies reading, while the open folder would still let the file be replaced by a
    // rename. Prefs itself has to refuse.
    ASSERT_TRUE(user.Own(File(), 0000));
    const std::string folder = dir.path().string();
    const std::string file = File();

    // The checks collect their failures as text, which is compared once Run has returned.
    const std::string problems = user.Run([&] {
        StorageTest::Problems p;
        LogCapture childLog;
        Prefs::Open(folder);
        p.Expect(childLog.Count(LogLevel::Error) == 1, "one error when the file cannot be read");
        p.Expect(Prefs::GetInt("SessionIdKey", -1) == -1, "nothing read");
        Prefs::SetInt("SessionIdKey", 1);
        Prefs::SetInt("Fresh", 1);
        p.Expect(!Prefs::Save(), "a save over the unreadable file fails");
        // The frame end and the pause would normally save; here neither may touch the file.
        FrameHooks::Run(FramePhase::EndOfFrame);
        Application::RaisePause(true);
        Application::RaisePause(false);
        // The size can be queried without permission to read the content.
        p.Expect(std::filesystem::file_size(file) == original.size(), "the file is untouched");
        p.Expect(!std::filesystem::exists(file + ".bad"), "nothing moved aside");
        p.Expect(Prefs::IsDirty(), "the changes wait in memory");
        // It can be read again: its values come back under the ones changed since.
        ::chmod(file.c_str(), 0644);
        // One more change, made after the file has become readable, has to be saved together with
        // those that waited.
        Prefs::SetInt("Later", 2);
        p.Expect(Prefs::Save(), "saves once the file reads");
        p.Expect(Prefs::GetInt("FirstPictureOpenedKey") == 1, "the file's values are back");
        Prefs::Close();
        return p.text;
    });
    // A result starting with "SKIP:" means that the checks could not run, which is not a failure.
    if (problems.rfind("SKIP:", 0) == 0) GTEST_SKIP() << problems;
    EXPECT_EQ(problems, "");
    const nlohmann::json disk = OnDisk();
    // The file held 57, but the value set in memory wins over the one read later.
    EXPECT_EQ(disk["SessionIdKey"]["v"], 1);
    EXPECT_EQ(disk["FirstPictureOpenedKey"]["v"], 1);
    EXPECT_EQ(disk["Fresh"]["v"], 1);
    EXPECT_EQ(disk["Later"]["v"], 2);
    EXPECT_FALSE(std::filesystem::exists(File() + ".bad"));
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndTheChangesForTheNextTry) {
    Prefs::Open(dir.path().string());
    Prefs::SetString("Small", "s");
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadText(File());
    // Far more than the 16 spare bytes that the limit below allows.
    const std::string big(2000, 'b');

    // Results are stored here and checked after the limit is lifted, so a failure message can
    // still be written.
    bool saved = true;
    int errorsAfterSave = 0;
    {
        // Only the writes themselves under the limit: test output may go to a file too.
        StorageTest::FileSizeLimit limit(before.size() + 16);
        Prefs::SetString("Big", big);
        saved = Prefs::Save();
        errorsAfterSave = log.Count(LogLevel::Error);
        // Two frame ends in a row: if each one retried, the error count would rise above 1.
        FrameHooks::Run(FramePhase::EndOfFrame);
        FrameHooks::Run(FramePhase::EndOfFrame);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(errorsAfterSave, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json"));
    // No retry each frame until something changes again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadText(File()), before);
    // The failed attempt leaves no temporary file and moves nothing aside.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(Prefs::IsDirty());
    EXPECT_EQ(Prefs::GetString("Big"), big);

    // A pause tries again even though nothing has changed since the failure, and with the limit
    // gone it succeeds.
    Application::RaisePause(true);
    EXPECT_FALSE(Prefs::IsDirty());
    Reopen();
    EXPECT_EQ(Prefs::GetString("Big"), big);
    EXPECT_EQ(Prefs::GetString("Small"), "s");
}
