// The user's records on disk are never lost: a file of the wrong shape is reported once, kept
// aside and replaced by the defaults; a file that cannot be read is never written over, and
// once it reads again what it holds is kept beside the run's changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/core/PublishedImagesData.hpp"
#include "app/core/RatedImagesData.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "tests/app/core/CoreTestSupport.hpp"
#include "tests/engine/storage/Unprivileged.hpp"

using namespace Tintora;
using Struct::Vindel::Categories;

namespace {

// One of the three records: how to load it, change it once and tell how many entries it holds.
struct Record {
    const char* file;
    std::function<void()> load;
    std::function<void(int)> change;  // adds an entry named after the number
    std::function<int()> count;
};

// The functions returned by Get capture this object, so it must outlive the Record and must not be
// moved meanwhile.
struct Records {
    std::shared_ptr<Categories> items = std::make_shared<Categories>();
    RatedImagesData rated;
    PublishedImagesData published;

    Record Get(const std::string& file) {
        // The number n becomes both the name and the progress: change(7) stores "p7_color" with
        // progress 7.
        if (file == "cdata.cd")
            return {"cdata.cd", [this] { items->LoadSavedData(); },
                    [this](int n) { items->SetFreeModeProgressItem(1, "p" + std::to_string(n) + "_color", n); },
                    [this] { return items->GetStartedItemsCount(); }};
        if (file == "rated_img_data.json")
            return {"rated_img_data.json", [this] { rated.LoadRatedImagesData(); },
                    [this](int n) { rated.AddRatedImageToData(std::to_string(n) + "_color", "u"); },
                    [this] { return static_cast<int>(rated.images.size()); }};
        // Any name other than the two above ends up here. The url is built so that its middle
        // piece is the picture id, as in "h/7_color/u.png".
        return {"published_img_data.json", [this] { published.LoadPublishedImagesData(); },
                [this](int n) { published.AddPublishedImageToData("h/" + std::to_string(n) + "_color/u.png"); },
                [this] { return static_cast<int>(published.files.size()); }};
    }
};

// The text is valid JSON in which one value has the wrong type.
struct ShapeCase {
    const char* file;
    const char* text;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.file << " " << c.text; }
};

class WrongShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WrongShape, IsReportedOnceKeptAsideAndTheDefaultsStart) {
    CoreTest::DataFolder dir;
    const std::string path = dir / GetParam().file;
    CoreTest::Write(path, GetParam().text);
    Records records;
    Record record = records.Get(GetParam().file);
    Engine::LogCapture log;
    record.load();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    // The error for cdata.cd is recognised by its wording, the other two by the path they name.
    // One side is made a std::string so that the characters are compared, not the pointers.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             GetParam().file == std::string("cdata.cd") ? "Error parse saved data json. " : path));
    // A single wrong value rejects the whole file; no part of it is taken over.
    EXPECT_EQ(record.count(), 0);
    EXPECT_EQ(CoreTest::Read(path), GetParam().text);  // nothing written before a change

    // The first change causes a save, and that is the moment when the old file moves aside, byte
    // for byte.
    record.change(7);
    EXPECT_EQ(CoreTest::Read(path + ".bad"), GetParam().text);
    EXPECT_NE(CoreTest::Read(path).find("7_color"), std::string::npos);
}

// The wrong type appears at each depth: the list itself, an element of a list, and a field inside
// an entry, such as a collectionId given as text.
INSTANTIATE_TEST_SUITE_P(
    Files, WrongShape,
    ::testing::Values(ShapeCase{"cdata.cd", R"({"coloredItems":"x"})"},
                      ShapeCase{"cdata.cd", R"({"coloredItems":[{"collectionId":"1","itemName":"a_color"}]})"},
                      ShapeCase{"cdata.cd", R"({"coloredItems":[],"unlockedItems":[3]})"},
                      ShapeCase{"cdata.cd", R"({"coloredItems":[],"lastReceivedDate":5})"},
                      ShapeCase{"cdata.cd", R"({"coloredItems":[{"itemName":"a","wasFinished":"yes"}]})"},
                      ShapeCase{"rated_img_data.json", R"({"images":"x"})"},
                      ShapeCase{"rated_img_data.json", R"({"images":[{"pictureId":1,"fileName":"u"}]})"},
                      ShapeCase{"published_img_data.json", R"({"files":{}})"},
                      ShapeCase{"published_img_data.json", R"({"files":[{"url":["h/1_color/u.png"]}]})"}));

// An absent field is not a wrong shape. Files with fewer fields must load without an error and
// without being moved aside.
TEST(OlderRecords, FieldsAbsentFromTheFileKeepTheirDefaultsAndNothingIsReported) {
    CoreTest::DataFolder dir;
    // This entry has no wasFinished, and the file has neither unlockedItems nor lastReceivedDate.
    CoreTest::Write(dir / "cdata.cd", R"({"coloredItems":[{"collectionId":1,"itemName":"a","freeModeProgress":57}]})");
    CoreTest::Write(dir / "rated_img_data.json", R"({"images":[{"pictureId":"1_color"}]})");
    Engine::LogCapture log;
    Records records;
    records.items->LoadSavedData();
    records.rated.LoadRatedImagesData();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(records.items->GetFreeModeItemProgress(1, "a"), 57);
    EXPECT_FALSE(records.items->HasFinishedItem(1, "a"));
    // The size is asserted because the next line indexes the list.
    ASSERT_EQ(records.rated.images.size(), 1u);
    EXPECT_EQ(records.rated.images[0].fileName, "");
}

// What each file holds before the run: one entry numbered 1.
struct UnreadableCase {
    const char* file;
    const char* text;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.file; }
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, IsNeverWrittenOverAndKeepsItsEntriesOnceItReads) {
    // Root ignores permission bits, so the test needs an ordinary user for mode 0000 to block
    // reading at all.
    StorageTest::Unprivileged user;
    if (!user.unavailable.empty()) GTEST_SKIP() << user.unavailable;
    CoreTest::DataFolder dir;
    const std::string path = dir / GetParam().file;
    const std::string original = GetParam().text;
    CoreTest::Write(path, original);
    // The folder stays open to everyone, so the user could rename or replace the file. If it
    // remains untouched, that is the code's doing and not the file system's.
    ASSERT_TRUE(user.Own(dir.path, 0777));
    ASSERT_TRUE(user.Own(path, 0000));

    // Checks made as the other user are gathered as text and returned, then compared with an empty
    // string outside.
    const std::string problems = user.Run([&] {
        StorageTest::Problems p;
        Records records;
        Record record = records.Get(GetParam().file);
        Engine::LogCapture log;
        record.load();
        p.Expect(log.Count(Engine::LogLevel::Error) == 1, "one error when the file cannot be read");
        p.Expect(record.count() == 0, "the run starts from nothing");
        record.change(2);
        // The second change meets the same obstacle, yet it must not add another error.
        record.change(3);
        p.Expect(record.count() == 2, "the run's changes are kept in memory");
        // The size can be read without permission to read the content, which is still blocked at
        // this point.
        p.Expect(std::filesystem::file_size(path) == original.size(), "the file is untouched");
        p.Expect(!std::filesystem::exists(path + ".bad"), "nothing moved aside");
        // One error comes from the load and one from the first blocked save.
        p.Expect(log.Count(Engine::LogLevel::Error) == 2, "the blocked save is reported once");
        // The user mends the permissions; the next change keeps the file's entry too.
        ::chmod(path.c_str(), 0644);
        // This save tries the file again, finds it readable and merges: entry 1 from disk with 2,
        // 3 and 4 from the run makes four.
        record.change(4);
        p.Expect(record.count() == 4, "the file's entry joins the run's");
        return p.text;
    });
    // A result starting with SKIP: means that the steps could not be run as the other user, which
    // is no failure of the records.
    if (problems.rfind("SKIP:", 0) == 0) GTEST_SKIP() << problems;
    EXPECT_EQ(problems, "");
    const std::string after = CoreTest::Read(path);
    for (const char* entry : {"1_color", "2_color", "3_color", "4_color"})
        EXPECT_NE(after.find(entry), std::string::npos) << entry << " in " << after;
    // The file was sound and only unreadable, so it is merged and not set aside.
    EXPECT_FALSE(CoreTest::Exists(path + ".bad"));
    // The file's own record comes first; the run's changes follow, most recent last.
    const nlohmann::json j = nlohmann::json::parse(after);
    // nlohmann::json sorts object keys by default, so the first member is the list of entries in
    // all three files: coloredItems precedes lastReceivedDate and unlockedItems, and the other two
    // files hold a single list.
    const nlohmann::json& list = j.begin().value();
    ASSERT_EQ(list.size(), 4u) << after;
    EXPECT_NE(list[0].dump().find("1_color"), std::string::npos) << after;
    EXPECT_NE(list[3].dump().find("4_color"), std::string::npos) << after;
}

// Each text holds the entry that change(1) would name, so the checks for "1_color" fit all three
// files.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"cdata.cd",
                       R"({"coloredItems":[{"collectionId":1,"itemName":"p1_color","byNumbersProgress":0,)"
                       R"("freeModeProgress":57,"lastColoringMode":2,"wasFinished":false,"hasFreeMode":false}],)"
                       R"("unlockedItems":[],"lastReceivedDate":""})"},
        UnreadableCase{"rated_img_data.json", R"({"images":[{"pictureId":"1_color","fileName":"u"}]})"},
        UnreadableCase{"published_img_data.json", R"({"files":[{"url":"h/1_color/u.png"}]})"}));

// The menu reads the catalogue and the progress anew on each visit: while cdata.cd cannot be
// read, the progress made in this run must come along, not vanish from the gallery.
TEST(UnreadableProgress, ARereadCatalogueKeepsTheRunsProgressWhileTheFileCannotBeRead) {
    StorageTest::Unprivileged user;
    if (!user.unavailable.empty()) GTEST_SKIP() << user.unavailable;
    CoreTest::DataFolder dir;
    const std::string path = dir / "cdata.cd";
    CoreTest::Write(path, R"({"coloredItems":[{"collectionId":1,"itemName":"old_color","freeModeProgress":57}]})");
    ASSERT_TRUE(user.Own(dir.path, 0777));
    ASSERT_TRUE(user.Own(path, 0000));
    const std::string problems = user.Run([&] {
        StorageTest::Problems p;
        Engine::LogCapture log;
        auto first = std::make_shared<Categories>();
        first->LoadSavedData();
        // The progress is kept in memory, but its save is blocked. That is the second error, after
        // the one from the load.
        first->SetFreeModeProgressItem(1, "new_color", 20);
        auto again = std::make_shared<Categories>();
        // The earlier catalogue is passed in so that its unsaved progress can be taken over,
        // because the file still gives nothing. It must still be alive during this call.
        again->LoadSavedData(first.get());
        p.Expect(again->GetFreeModeItemProgress(1, "new_color") == 20, "the run's progress is carried over");
        // The count stays at two: the new catalogue also takes over that the problem was already
        // reported.
        p.Expect(log.Count(Engine::LogLevel::Error) == 2, "nothing more reported for the same file");
        ::chmod(path.c_str(), 0644);
        // With the file readable again, this change brings in the stored entry and saves all three
        // names together.
        again->SetFreeModeProgressItem(1, "newer_color", 5);
        p.Expect(again->GetFreeModeItemProgress(1, "old_color") == 57, "the file's progress is back");
        p.Expect(again->GetFreeModeItemProgress(1, "new_color") == 20, "and the run's is kept");
        return p.text;
    });
    if (problems.rfind("SKIP:", 0) == 0) GTEST_SKIP() << problems;
    EXPECT_EQ(problems, "");
    // The file is read once more from outside, which shows that the merged progress reached the
    // disk and not just memory.
    const std::string after = CoreTest::Read(path);
    for (const char* name : {"old_color", "new_color", "newer_color"})
        EXPECT_NE(after.find(name), std::string::npos) << name << " in " << after;
}

}  // namespace
