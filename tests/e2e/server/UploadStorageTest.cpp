// A publication's image and its row are stored together or not at all: a database that cannot
// take the row leaves no image, an image that cannot be stored leaves no row, and what an
// interrupted upload left behind is gone at the next start. A picture keeps a capped number
// of publications.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "ServerTestSupport.hpp"

namespace ServerTest {
namespace {

namespace fs = std::filesystem;

const std::string UserA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string UserB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string UserC = "c56a4180-65aa-42ec-a945-5fd21dec0538";

size_t ListedCount(httplib::Client& client) {
    auto res = client.Get(ListPath("get_by=random").c_str());
    if (!res || res->status != 200) return 9999;
    nlohmann::json doc = nlohmann::json::parse(res->body, nullptr, false);
    return doc.is_object() ? doc["files"].size() : 9999;
}

std::string Counts(httplib::Client& client, const std::string& picId, const std::string& user) {
    auto res = RateInfo(client, picId, user);
    return res ? std::to_string(res->status) + " " + res->body : "no answer";
}

// Another connection to the database holding its write lock, as a second writer would.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        ok_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

class UploadStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error;
        client = server.Client();
    }
    std::string Image(const std::string& picId, const std::string& user) const {
        return (fs::path(server.UploadsDir()) / picId / (user + ".png")).string();
    }

    TempFolder temp;
    LocalServer server{temp.path()};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(UploadStorageTest, ARowTheDatabaseRefusesLeavesNoImage) {
    ASSERT_EQ(Upload(*client, "3_color_cat", UserA, PngBytes("old"))->status, 200);
    ASSERT_EQ(Rate(*client, "3_color_cat", UserA, true)->status, 200);
    {
        WriteLock lock(server.DbPath());
        ASSERT_TRUE(lock.ok());
        auto fresh = Upload(*client, "3_color_cat", UserB, PngBytes("new"));
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->status, 500);
        auto again = Upload(*client, "3_color_cat", UserA, PngBytes("replacement"));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 500);
    }
    // Neither upload changed a thing: no new image, the old image and its like kept.
    EXPECT_EQ(FilesUnder(server.UploadsDir()), (std::vector<std::string>{"3_color_cat/" + UserA + ".png"}));
    EXPECT_EQ(ReadFile(Image("3_color_cat", UserA)), PngBytes("old"));
    EXPECT_EQ(Counts(*client, "3_color_cat", UserA), "200 1|0");
    EXPECT_EQ(Counts(*client, "3_color_cat", UserB), "404 no such publication\n");
    EXPECT_EQ(ListedCount(*client), 1u);
}

TEST_F(UploadStorageTest, AnImageThatCannotBeStoredLeavesNoRow) {
    // Something that is not a file where the image would go.
    fs::create_directories(fs::path(Image("3_color_cat", UserA)) / "blocker");
    auto res = Upload(*client, "3_color_cat", UserA, PngBytes("x"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    // Nor may a picture folder that cannot be made.
    WriteFile(fs::path(server.UploadsDir()) / "4_color_owl", "not a folder");
    res = Upload(*client, "4_color_owl", UserA, PngBytes("x"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);

    EXPECT_EQ(ListedCount(*client), 0u);
    EXPECT_EQ(Counts(*client, "3_color_cat", UserA), "404 no such publication\n");
    EXPECT_EQ(FilesUnder(server.UploadsDir()), (std::vector<std::string>{"4_color_owl"}));
}

TEST(UploadStartTest, WhatInterruptedUploadsLeftIsRemovedAtStart) {
    TempFolder temp;
    const fs::path uploads = temp.path() / "state" / "uploads";
    {
        LocalServer server(temp.path());
        ASSERT_TRUE(server.ok()) << server.error;
        auto client = server.Client();
        ASSERT_EQ(Upload(*client, "3_color_cat", UserA, PngBytes("kept"))->status, 200);
    }
    // A killed server leaves its temporary files: ours, and those of earlier servers that
    // wrote beside the image.
    WriteFile(uploads / ".incoming" / "upload-Ab12Cd", "half an image");
    WriteFile(uploads / ".incoming" / "upload-Ab12Cd.old", "a kept image");
    WriteFile(uploads / "3_color_cat" / ("." + UserB + ".png.tmp-x1Y2z3"), "half an image");
    // Not a temporary file: left alone, but never served, as it has no publication.
    WriteFile(uploads / "3_color_cat" / (UserC + ".png"), PngBytes("stray"));

    LocalServer server(temp.path());
    ASSERT_TRUE(server.ok()) << server.error;
    EXPECT_EQ(FilesUnder(uploads),
              (std::vector<std::string>{"3_color_cat/" + UserA + ".png", "3_color_cat/" + UserC + ".png"}));
    auto client = server.Client();
    auto kept = client->Get(("/" + Segment + "/uploader/files/3_color_cat/" + UserA + ".png").c_str());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200);
    EXPECT_EQ(kept->body, PngBytes("kept"));
    auto stray = client->Get(("/" + Segment + "/uploader/files/3_color_cat/" + UserC + ".png").c_str());
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->status, 404);
}

TEST(UploadCapTest, APictureTakesNoMorePublicationsThanItsCapButReplacementsStillWork) {
    TempFolder temp;
    LocalServer server(temp.path(), [](auto& s) { s.maxPublicationsPerPicture = 2; });
    ASSERT_TRUE(server.ok()) << server.error;
    auto client = server.Client();
    ASSERT_EQ(Upload(*client, "3_color_cat", UserA, PngBytes("a"))->status, 200);
    ASSERT_EQ(Upload(*client, "3_color_cat", UserB, PngBytes("b"))->status, 200);
    auto full = Upload(*client, "3_color_cat", UserC, PngBytes("c"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 507);
    auto replaced = Upload(*client, "3_color_cat", UserA, PngBytes("a2"));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->status, 200);
    // Another picture has a cap of its own.
    ASSERT_EQ(Upload(*client, "4_color_owl", UserC, PngBytes("c"))->status, 200);
    EXPECT_EQ(FilesUnder(server.UploadsDir()),
              (std::vector<std::string>{"3_color_cat/" + UserA + ".png", "3_color_cat/" + UserB + ".png",
                                        "4_color_owl/" + UserC + ".png"}));
    EXPECT_EQ(ReadFile(fs::path(server.UploadsDir()) / "3_color_cat" / (UserA + ".png")), PngBytes("a2"));
}

}  // namespace
}  // namespace ServerTest
