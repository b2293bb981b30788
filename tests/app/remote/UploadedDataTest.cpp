// The community list records: reading an answer, the address rules and the sort by thirds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedData.hpp"

using Tintora::Remote::CommunityEndpoint;
using Tintora::Remote::CommunityImageCache;
using Tintora::Remote::UploadedData;
using Tintora::Remote::UploadedFile;

namespace {

// Counts are kept as text in the record and turned into numbers only by the getters, so a test can
// pass "abc" here as easily as "5". The fixed 1_color1 segment gives the address a picture id.
UploadedFile File(const std::string& likes, const std::string& name = "u") {
    UploadedFile f;
    f.url = "http://h/community/uploader/files/1_color1/" + name + ".png";
    f.likes = likes;
    return f;
}

// Reads the parsed counts in list order, so comparing the result checks the order of the files and
// not just their content.
std::vector<int> Likes(const UploadedData& d) {
    std::vector<int> out;
    for (const auto& f : d.files) out.push_back(f.GetLikes());
    return out;
}

}  // namespace

TEST(UploadedFileTest, AddressSegmentsAndCounts) {
    UploadedFile f;
    f.url = "http://127.0.0.1:9/community/uploader/files/12_color7/abc.png";
    f.likes = "17";
    f.dislikes = "99";
    // The picture id is the folder segment of the form number_colorN, not the number alone. The
    // dislikes text of "99" does not come through: GetDislikes is held to 0.
    EXPECT_EQ(f.GetPictureId(), "12_color7");
    EXPECT_EQ(f.GetFileName(true), "abc");
    EXPECT_EQ(f.GetFileName(false), "abc.png");
    EXPECT_EQ(f.GetLikes(), 17);
    EXPECT_EQ(f.GetDislikes(), 0);

    // Two segments fit the id form here, and only the last dot starts the extension, so "x.y.png"
    // keeps "x.y". An empty address gives empty strings instead of an error.
    f.url = "http://h/3_color1/4_color2/x.y.png";
    EXPECT_EQ(f.GetPictureId(), "4_color2") << "the later segment wins";
    EXPECT_EQ(f.GetFileName(true), "x.y");
    f.url.clear();
    EXPECT_EQ(f.GetPictureId(), "");
    EXPECT_EQ(f.GetFileName(true), "");

    // The whole text must be a number: "12x" is unknown, not 12. The last two rows sit on either
    // side of the int limit, so 2147483648 must become UnknownLikes instead of wrapping to a
    // negative count.
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"0", 0},
                 {"-3", -3},
                 {"+4", 4},
                 {"abc", UploadedFile::UnknownLikes},
                 {"", UploadedFile::UnknownLikes},
                 {"12x", UploadedFile::UnknownLikes},
                 {"2147483648", UploadedFile::UnknownLikes},
                 {"2147483647", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(UploadedFile::ParseCount(c.text), c.value) << c.text;
}

// Sorted downwards the likes are 9 7 5 3 1, cut into the bands {9,7}, {5,3} and {1}. Dealing top,
// middle, bottom, top, middle puts the top band at 0 and 3, the middle one at 1 and 4, and the 1
// at index 2.
TEST(UploadedDataTest, SortsIntoThreeBandsDealtInTurn) {
    std::mt19937 random(7);
    // Order inside a band is random, hence the sets below. One generator runs through all rounds,
    // so they see different shuffles, while the fixed seed makes a failure repeatable.
    for (int round = 0; round < 20; ++round) {
        UploadedData d;
        for (const char* l : {"5", "1", "9", "3", "7"}) d.files.push_back(File(l));
        d.SortFilesBy3(random);
        const std::vector<int> got = Likes(d);
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(std::set<int>({got[0], got[3]}), std::set<int>({9, 7}));
        EXPECT_EQ(std::set<int>({got[1], got[4]}), std::set<int>({5, 3}));
        EXPECT_EQ(got[2], 1);
    }

    UploadedData empty;
    empty.SortFilesBy3(random);
    EXPECT_TRUE(empty.files.empty());
    UploadedData one;
    one.files.push_back(File("4"));
    one.SortFilesBy3(random);
    EXPECT_EQ(Likes(one), std::vector<int>({4}));
    // With two files the bottom band is empty and each other band holds one, so nothing is left to
    // chance and the exact order can be compared.
    UploadedData two;
    two.files = {File("1"), File("8")};
    two.SortFilesBy3(random);
    EXPECT_EQ(Likes(two), std::vector<int>({8, 1})) << "top, then middle";

    UploadedData bad;
    // Three files make three bands of one, giving 2, 0, unknown. UnknownLikes must therefore rank
    // below a real count of 0.
    bad.files = {File("abc"), File("2"), File("0")};
    bad.SortFilesBy3(random);
    EXPECT_EQ(bad.files.back().GetLikes(), UploadedFile::UnknownLikes) << "an unreadable count sorts last";
}

TEST(UploadedDataTest, ShuffleKeepsEveryEntryAndMovesThem) {
    std::mt19937 random(3);
    std::vector<UploadedFile> list;
    for (int i = 0; i < 30; ++i) list.push_back(File(std::to_string(i)));
    UploadedData::ShuffleFiles(list, random);
    std::vector<int> likes;
    for (const auto& f : list) likes.push_back(f.GetLikes());
    // The copy is sorted to prove that 0 to 29 are each still there once. The unsorted list is
    // kept for the last check, which fails if the shuffle left the order as it was.
    std::vector<int> sorted = likes;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 30; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    EXPECT_FALSE(std::is_sorted(likes.begin(), likes.end()));
}

TEST(UploadedDataTest, ParseKeepsServerEntriesOnly) {
    UploadedData d;
    std::string error;
    // Of nine entries two survive. A wrong scheme, an empty host, a space in the address, an
    // absent address and values that are not objects each drop their own entry without failing the
    // whole answer.
    ASSERT_TRUE(UploadedData::Parse(
        R"({"files":[{"url":"http://h/c/1_color1/a.png","likes":"3","dislikes":"1"},
                     {"url":"file:///etc/passwd","likes":"9"},
                     {"url":"https://h/c/1_color1/b.png","likes":4},
                     {"url":"ftp://h/x.png"},
                     {"url":"http:///nohost.png"},
                     {"url":"http://h/sp ace.png"},
                     {"likes":"2"}, 7, null]})",
        d, error));
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(d.files[0].GetFileName(true), "a");
    EXPECT_EQ(d.files[1].likes, "4") << "a number count is read as its text";

    // Unlike a bad entry, a body that is not an object with a "files" array fails the parse, and
    // the caller must get an error text with it.
    for (const char* body : {"", "<html>oops</html>", "[]", R"({"files":{}})", R"({"other":[]})", "{\"files\":["}) {
        UploadedData out;
        std::string e;
        EXPECT_FALSE(UploadedData::Parse(body, out, e)) << body;
        EXPECT_FALSE(e.empty());
    }

    // Ten thousand valid entries against a limit of 500: the surplus is cut off and the parse
    // still succeeds. The comma goes before each entry but the first, which keeps the JSON valid.
    std::string big = R"({"files":[)";
    for (int i = 0; i < 10000; ++i)
        big += std::string(i ? "," : "") + R"({"url":"http://h/c/1_color1/u)" + std::to_string(i) +
               R"(.png","likes":"1"})";
    big += "]}";
    UploadedData capped;
    ASSERT_TRUE(UploadedData::Parse(big, capped, error, 500));
    EXPECT_EQ(capped.files.size(), 500u);
}

TEST(CommunityRulesTest, IdsAndCacheSegments) {
    EXPECT_TRUE(CommunityEndpoint::IsValidId("12_color5"));
    EXPECT_TRUE(CommunityEndpoint::IsValidId("0d6f4c3a-1b2c-4d5e-8f90-123456789abc"));
    for (const char* bad : {"", "a b", "a/b", "..", "x.png", "a&b=c", "é"})
        EXPECT_FALSE(CommunityEndpoint::IsValidId(bad)) << bad;
    // Each letter is allowed on its own, so this one is refused for its length.
    EXPECT_FALSE(CommunityEndpoint::IsValidId(std::string(129, 'a')));

    // A segment becomes a file name in the cache, so separators are refused, also in the escaped
    // form %2F, and so is a leading dot. Where no path can be formed the result is an empty
    // string, which callers have to check.
    EXPECT_TRUE(CommunityImageCache::IsSafeSegment("abc.png"));
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a%2Fb", "a\\b"})
        EXPECT_FALSE(CommunityImageCache::IsSafeSegment(bad)) << bad;
    EXPECT_EQ(CommunityImageCache::PathForUrl("http://h/x/../a.png"), "") << "no picture id segment";
    EXPECT_EQ(CommunityImageCache::PathFor("..", "a.png"), "");
    // Only the tail is compared, because the folder in front of it depends on where the cache
    // lives.
    EXPECT_NE(CommunityImageCache::PathForUrl("http://h/c/1_color1/a.png").find("CommunityImages/1_color1/a.png"),
              std::string::npos);
}
