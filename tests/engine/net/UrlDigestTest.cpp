/*
 * Checks the text helpers used to build requests, comparing URL escaping, URL joining and hex
 * digests with fixed expected strings. No server or frame loop is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Digest.hpp"
#include "engine/net/Url.hpp"

using namespace Engine;

namespace {

// Letters, digits and - _ . * pass through, a space becomes +, and any other byte becomes % with
// two upper-case hex digits. Escaping works byte by byte, so a two-byte UTF-8 character gives two
// escapes; ~ is escaped as well.
TEST(EscapeURL, FormEncodesEverythingButLettersDigitsAndFourMarks) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"a b", "a+b"},
        {"~!'()", "%7E%21%27%28%29"},
        {"&=?/#%+:;@,", "%26%3D%3F%2F%23%25%2B%3A%3B%40%2C"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\n\x7F\xFF", 4), "%00%0A%7F%FF"},
        {"7_color_cat", "7_color_cat"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeURL(c.in), c.out) << c.in;
}

// Host and path meet in exactly one slash, whether both, one or neither supplies it. An empty path
// adds no slash, and a host that names its scheme keeps it along with its port.
TEST(MakeUrl, AddsHttpsUnlessTheHostNamesAScheme) {
    const struct {
        const char *host, *path, *url;
    } cases[] = {
        {"content.example.org", "/data/list", "https://content.example.org/data/list"},
        {"content.example.org", "data/list", "https://content.example.org/data/list"},
        {"content.example.org/", "/data/list", "https://content.example.org/data/list"},
        {"http://127.0.0.1:8080", "/data/list", "http://127.0.0.1:8080/data/list"},
        {"http://127.0.0.1:8080/", "data", "http://127.0.0.1:8080/data"},
        {"https://cdn.example.org", "", "https://cdn.example.org"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeUrl(c.host, c.path), c.url) << c.host << " + " << c.path;
}

TEST(Digest, KnownValuesInLowerCaseHex) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The explicit length passes a zero byte followed by "a"; the zero byte has to count towards
    // the digest.
    EXPECT_NE(Md5Hex(std::string("\0a", 2)), Md5Hex("a"));
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
