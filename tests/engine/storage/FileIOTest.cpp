/*
 * Checks that AtomicWrite replaces a file as a whole or leaves the old state, and that ReadFile
 * tells a missing file from one it cannot read. The write tests run once per durability mode, each
 * time in a fresh folder, and compare the folder's listing to catch leftovers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "engine/storage/FileIO.hpp"
#include "tests/engine/storage/TempFolder.hpp"

using namespace Engine;
using StorageTest::ReadText;
using StorageTest::TempFolder;
using StorageTest::WriteText;

// A write left to the system's write-back replaces the file as whole as a synced one.
const std::pair<const char*, WriteDurability> kDurabilities[] = {{"synced", WriteDurability::Synced},
                                                                 {"replaced", WriteDurability::Replaced}};

TEST(AtomicWrite, CreatesAndReplacesWholeFilesLeavingNothingElse) {
    for (const auto& [name, durability] : kDurabilities) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const std::string path = dir / "data.bin";
        // The explicit length keeps the NUL byte; without it the string would end after "a".
        const std::string binary("a\0b\nc", 5);

        // The second call runs only when the first has failed, to fetch the error text.
        ASSERT_TRUE(AtomicWrite(path, binary, durability)) << AtomicWrite(path, binary, durability).error;
        EXPECT_EQ(ReadText(path), binary);

        ASSERT_TRUE(AtomicWrite(path, "second, shorter", durability));
        EXPECT_EQ(ReadText(path), "second, shorter");
        ASSERT_TRUE(AtomicWrite(path, "", durability));
        EXPECT_EQ(ReadText(path), "");
        // Reading back empty text says little by itself; the listing shows that the file is still
        // there and stands alone.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.bin"});
    }
}

TEST(AtomicWrite, FailureLeavesOldContentAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::string target;  // relative to the folder
        std::function<void(TempFolder&)> arrange;
        size_t sizeLimit;  // 0: none
    };
    // Well above the 100-byte limit of the last case, so that write cannot complete.
    const std::string big(4096, 'n');
    const std::vector<Case> cases = {
        {"parent is a regular file", "plain/child.txt", [](TempFolder& d) { WriteText(d / "plain", "old"); }, 0},
        {"target is a non-empty folder", "taken",
         [](TempFolder& d) {
             std::filesystem::create_directory(d / "taken");
             WriteText(d / "taken/inside", "old");
         },
         0},
        {"write fails half-way", "data.txt", [](TempFolder& d) { WriteText(d / "data.txt", "old"); }, 100},
    };
    for (const auto& [name, durability] : kDurabilities)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            TempFolder dir;
            c.arrange(dir);
            // Taken after arrange, so it holds the state that the failed write must preserve.
            const auto before = dir.Names();
            FileResult result;
            {
                // The limit ends with this block, before the checks read files or print anything.
                std::optional<StorageTest::FileSizeLimit> limit;
                if (c.sizeLimit) limit.emplace(c.sizeLimit);
                result = AtomicWrite(dir / c.target, big, durability);
            }
            EXPECT_FALSE(result.ok);
            // The error names the requested target, so a caller can report it as it stands.
            EXPECT_NE(result.error.find(dir / c.target), std::string::npos) << result.error;
            EXPECT_EQ(dir.Names(), before);
            // Each case arranges its files with the content "old", so one check fits them all.
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
                if (e.is_regular_file()) { EXPECT_EQ(ReadText(e.path().string()), "old") << e.path(); }
        }
}

TEST(ReadFile, GivesBytesOrTellsMissingFromUnreadable) {
    TempFolder dir;
    WriteText(dir / "f", "hello");
    FileData ok = ReadFile(dir / "f");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok.bytes, "hello");

    FileData missing = ReadFile(dir / "nope");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
    EXPECT_NE(missing.error.find("nope"), std::string::npos);

    // A folder exists but yields no bytes, so notFound stays false and a caller does not take it
    // for a first run.
    FileData folder = ReadFile(dir.path().string());
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.notFound);
    EXPECT_FALSE(folder.error.empty());
}
