// Catalogue files and content keys: what a folder builds into, what a broken file says, and
// which keys are refused.
#include <string>
#include <vector>

#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentKey.hpp"
#include "tests/engine/content/ContentTestSupport.hpp"

namespace {

using namespace ContentTest;
using Engine::ContentCatalog;

// The SHA-256 of the three bytes "abc", which is what the first test writes as Previews/3/cat.png.
const std::string kAbcSha = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(ContentCatalog, BuildsFromFolderSortedWithSizesAndHashes) {
    TempFolder dir;
    // Written in unsorted order. The hidden file, the file inside a hidden folder and the
    // catalogue's own file must all be left out of the result.
    WriteText(dir / "Previews/3/cat.png", "abc");
    WriteText(dir / "my_tags.xml", "<tags/>");
    WriteText(dir / "ColoringPreviews/3/cat.png", "");
    WriteText(dir / ".hidden", "x");
    WriteText(dir / ".git/objects/a", "x");
    WriteText(dir / ContentCatalog::kFileName, "{}");

    Engine::ContentCatalogResult built = ContentCatalog::BuildFromFolder(dir.path(), 7);
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_EQ(built.catalog.version, 7);
    std::vector<std::string> keys;
    for (const auto& e : built.catalog.entries) {
        keys.push_back(e.key);
        // A catalogue built from a folder uses the relative path for both; a parsed one may keep
        // them apart.
        EXPECT_EQ(e.path, e.key);
    }
    // Sorted by byte value, which puts capitals before small letters: C, P, then m.
    EXPECT_EQ(keys, (std::vector<std::string>{"ColoringPreviews/3/cat.png", "Previews/3/cat.png", "my_tags.xml"}));
    const Engine::ContentEntry* cat = built.catalog.Find("Previews/3/cat.png");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->size, 3u);
    EXPECT_EQ(cat->sha256, kAbcSha);
    // An empty file is still content and keeps its entry.
    EXPECT_EQ(built.catalog.Find("ColoringPreviews/3/cat.png")->size, 0u);

    // Written and read back whole.
    const std::string file = dir / "out/catalog.json";
    ASSERT_TRUE(built.catalog.Save(file).ok);
    Engine::ContentCatalogResult back = ContentCatalog::Load(file);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.catalog.version, 7);
    EXPECT_EQ(back.catalog.entries, built.catalog.entries);
}

TEST(ContentCatalog, MissingFolderFails) {
    Engine::ContentCatalogResult r = ContentCatalog::BuildFromFolder("/nonexistent/tintora-content");
    EXPECT_FALSE(r.ok());
    // The message names the folder, so that a mistyped path can be recognised.
    EXPECT_NE(r.error.find("/nonexistent/tintora-content"), std::string::npos) << r.error;
}

// Hashes are kept in lower case whatever the file uses, so that plain string comparison is enough.
// The key and the path differ here to show that each is read from its own field.
TEST(ContentCatalog, ReadsUpperCaseHashAsLowerCase) {
    std::string upper = kAbcSha;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Engine::ContentCatalogResult r = ContentCatalog::Parse(
        R"({"version":2,"entries":[{"key":"a/b.png","size":3,"sha256":")" + upper + R"(","path":"x/b.png"}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.catalog.version, 2);
    EXPECT_EQ(r.catalog.Find("a/b.png")->sha256, kAbcSha);
    EXPECT_EQ(r.catalog.Find("a/b.png")->path, "x/b.png");
}

// One broken catalogue: a label for failure messages, the text to parse, and a fragment the error
// must contain. Only the fragment is compared, so the rest of the wording may change.
struct BrokenCase {
    const char* name;
    std::string text;
    const char* says;
};

TEST(ContentCatalog, BrokenFilesFailWithTheReason) {
    const std::string sha = kAbcSha;
    // Wraps the fields of one entry into a whole catalogue, so that a case shows little more than
    // what is wrong with it.
    auto entry = [&](const std::string& fields) { return R"({"version":1,"entries":[{)" + fields + "}]}"; };
    // The bad digit case drops the hash's first character and appends a g: the length stays 64, so
    // only the check of the digits can refuse it. Entries are counted from 0 in messages. Keys and
    // paths are both checked for leaving the folder, and the last case repeats a key with a
    // different path.
    const std::vector<BrokenCase> cases = {
        {"empty", "", "empty"},
        {"not JSON", "{\"version\":1,\"entries\":[", "not valid JSON"},
        {"a list", "[]", "not a JSON object"},
        {"no entries", R"({"version":1})", "no \"entries\""},
        {"text version", R"({"version":"1","entries":[]})", "version"},
        {"entry not an object", R"({"entries":[3]})", "entry 0"},
        {"no key", entry(R"("size":3,"sha256":")" + sha + R"(","path":"a")"), "\"key\""},
        {"negative size", entry(R"("key":"a","size":-1,"sha256":")" + sha + R"(","path":"a")"), "\"size\""},
        {"short hash", entry(R"("key":"a","size":3,"sha256":"abc","path":"a")"), "\"sha256\""},
        {"bad hash digit", entry(R"("key":"a","size":3,"sha256":")" + sha.substr(1) + R"(g","path":"a")"),
         "\"sha256\""},
        {"key escapes", entry(R"("key":"../a","size":3,"sha256":")" + sha + R"(","path":"a")"), "refused"},
        {"path escapes", entry(R"("key":"a","size":3,"sha256":")" + sha + R"(","path":"/etc/passwd")"), "refused"},
        {"no path", entry(R"("key":"a","size":3,"sha256":")" + sha + R"(")"), "\"path\""},
        {"twice",
         R"({"entries":[{"key":"a","size":3,"sha256":")" + sha + R"(","path":"a"},{"key":"a","size":3,"sha256":")" +
             sha + R"(","path":"b"}]})",
         "twice"},
    };
    for (const auto& c : cases) {
        Engine::ContentCatalogResult r = ContentCatalog::Parse(c.text);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ContentKey, RefusesKeysThatCouldLeaveTheCache) {
    // Two dots are refused wherever they stand, even in x..y, which climbs nowhere. Backslashes, a
    // leading slash and empty parts such as a//b or a/ are refused too. The key with a zero byte
    // needs its length given, or it would be just "a".
    const std::vector<std::string> refused = {
        "",     "..", "../a", "a/../../b", "a/..", "x..y", "/etc/passwd", "a\\b", "..\\a", std::string("a\0b", 3),
        "a//b", "a/", "/",
    };
    // An empty result means the key is accepted. Failures print the quoted form, because some of
    // these keys hold bytes that would not show.
    for (const auto& key : refused) EXPECT_NE(Engine::ContentKeyError(key), "") << Engine::QuotedContentKey(key);
    // A leading dot, as in .x/y, is fine in a key even though building from a folder skips such
    // names. Spaces are fine as well.
    const std::vector<std::string> accepted = {"Previews/3/cat.png", "my_tags.xml", "a.b/c_d-e f.png", ".x/y"};
    for (const auto& key : accepted) EXPECT_EQ(Engine::ContentKeyError(key), "") << key;
    // The zero byte is written out as \x00, so it can neither hide in a message nor cut it short.
    EXPECT_EQ(Engine::QuotedContentKey(std::string("a\0b", 3)), "\"a\\x00b\"");
}

}  // namespace
