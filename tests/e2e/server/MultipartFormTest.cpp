// Form bodies as curl and cpp-httplib send them, and the malformed ones that must not parse.
#include <gtest/gtest.h>

#include "tools/content-server/MultipartForm.hpp"

namespace {

using Tintora::Server::FormPart;
using Tintora::Server::MultipartForm;

const std::string CurlType = "multipart/form-data; boundary=------------------------d74496d66958873e";
const std::string CurlBody =
    "--------------------------d74496d66958873e\r\n"
    "Content-Disposition: form-data; name=\"myimage\"; filename=\"0f8f-a1.png\"\r\n"
    "Content-Type: image/png\r\n"
    "\r\n"
    "\x89PNG\r\n\x1a\n--not-a-boundary\r\n"
    "\r\n--------------------------d74496d66958873e\r\n"
    "Content-Disposition: form-data; name=\"secret_key\"\r\n"
    "\r\n"
    "0123abcd\r\n"
    "--------------------------d74496d66958873e\r\n"
    "Content-Disposition: form-data; name=\"picture_id\"\r\n"
    "\r\n"
    "3_color_cat\r\n"
    "--------------------------d74496d66958873e--\r\n";

TEST(MultipartFormTest, ReadsTheFormCurlSends) {
    auto form = MultipartForm::Parse(CurlType, CurlBody);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Parts().size(), 3u);
    const FormPart* image = form->One("myimage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fileName, "0f8f-a1.png");
    EXPECT_EQ(image->contentType, "image/png");
    // Bytes that look like line ends or dashes inside a part are content.
    static constexpr char bytes[] = "\x89PNG\r\n\x1a\n--not-a-boundary\r\n";
    EXPECT_EQ(image->content, std::string(bytes, sizeof bytes - 1));
    EXPECT_EQ(form->Value("secret_key"), "0123abcd");
    EXPECT_EQ(form->Value("picture_id"), "3_color_cat");
    EXPECT_EQ(form->One("picture_id")->fileName, "");
    EXPECT_EQ(form->Value("missing"), "");
}

TEST(MultipartFormTest, AcceptsTheUsualVariations) {
    struct Case {
        std::string name, type, body, field, value;
    };
    const std::vector<Case> cases = {
        {"quoted boundary, empty file part", "Multipart/Form-Data; charset=utf-8; boundary=\"a b\"",
         "--a b\r\ncontent-disposition: form-data; filename=\"u.txt\"; name=\"likeimage\"\r\ncontent-type: "
         "text/txt\r\n\r\n\r\n--a b--",
         "likeimage", ""},
        {"preamble and epilogue", "multipart/form-data; boundary=XyZ",
         "ignored preamble\r\n--XyZ\r\nContent-Disposition: form-data; name=k\r\n\r\nv\r\n--XyZ--\r\nepilogue", "k",
         "v"},
        {"padding after a delimiter", "multipart/form-data; boundary=B",
         "--B  \r\nContent-Disposition: form-data; name=\"k\"\r\n\r\nv\r\n--B--", "k", "v"},
        {"a backslash stays", "multipart/form-data; boundary=B",
         "--B\r\nContent-Disposition: form-data; name=\"k\"; filename=\"a\\x\"\r\n\r\nv\r\n--B--", "k", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = MultipartForm::Parse(c.type, c.body);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Value(c.field), c.value);
        ASSERT_NE(form->One(c.field), nullptr);
    }
    auto form =
        MultipartForm::Parse("multipart/form-data; boundary=B",
                             "--B\r\nContent-Disposition: form-data; name=\"k\"; filename=\"a\\x\"\r\n\r\nv\r\n--B--");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->One("k")->fileName, "a\\x");
}

TEST(MultipartFormTest, ANameSentTwiceIsNoOneValue) {
    auto form = MultipartForm::Parse("multipart/form-data; boundary=B",
                                     "--B\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n1\r\n"
                                     "--B\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n2\r\n--B--\r\n");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Count("k"), 2u);
    EXPECT_EQ(form->One("k"), nullptr);
    EXPECT_EQ(form->Value("k"), "");
}

TEST(MultipartFormTest, MalformedFormsDoNotParse) {
    const std::string part = "Content-Disposition: form-data; name=\"k\"\r\n\r\nv\r\n";
    std::string tooMany;
    for (size_t i = 0; i <= MultipartForm::MaxParts; ++i) tooMany += "--B\r\n" + part;
    tooMany += "--B--";
    struct Case {
        std::string name, type, body;
    };
    const std::vector<Case> cases = {
        {"not a form", "application/x-www-form-urlencoded", "k=v"},
        {"no boundary", "multipart/form-data", "--B\r\n" + part + "--B--"},
        {"empty boundary", "multipart/form-data; boundary=", "--\r\n" + part + "----"},
        {"other boundary", "multipart/form-data; boundary=C", "--B\r\n" + part + "--B--"},
        {"no closing delimiter", "multipart/form-data; boundary=B", "--B\r\n" + part},
        {"headers never end", "multipart/form-data; boundary=B", "--B\r\nContent-Disposition: form-data; name=\"k\""},
        {"a part without a name", "multipart/form-data; boundary=B",
         "--B\r\nContent-Disposition: form-data\r\n\r\nv\r\n--B--"},
        {"not form-data", "multipart/form-data; boundary=B",
         "--B\r\nContent-Disposition: attachment; name=\"k\"\r\n\r\nv\r\n--B--"},
        {"unterminated quote", "multipart/form-data; boundary=B",
         "--B\r\nContent-Disposition: form-data; name=\"k\r\n\r\nv\r\n--B--"},
        {"header line without a colon", "multipart/form-data; boundary=B",
         "--B\r\nContent-Disposition: form-data; name=\"k\"\r\nnonsense\r\n\r\nv\r\n--B--"},
        {"garbage after a delimiter", "multipart/form-data; boundary=B", "--Bjunk\r\n" + part + "--B--"},
        {"too many parts", "multipart/form-data; boundary=B", tooMany},
        {"empty body", "multipart/form-data; boundary=B", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(MultipartForm::Parse(c.type, c.body));
    }
}

}  // namespace
