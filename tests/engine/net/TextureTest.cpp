/*
 * Requests images over HTTP and from local files and checks the decoded pixels. MakePng encodes a
 * fixed 3 x 2 picture that serves as the server's reply, as the content of local files and as the
 * expected body, so a test compares both the raw bytes and the result of decoding them. Bad inputs
 * show which result each failure gives, and the last test calls the decoder directly, with no
 * server or frames.
 */
#include <string>
#include <vector>

#include "engine/net/Http.hpp"
#include "engine/render/ImageDecode.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace Engine;
using namespace NetTest;

namespace {

// 3 x 2 pixels, every one different, alpha included.
const std::vector<uint8_t> kPixels = {
    255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 200, 210, 220, 230,
};

std::string MakePng() {
    std::string png;
    // The writer hands its output to the callback, which appends it to the string passed as
    // context. The last argument is the row length in bytes: 3 pixels of 4 channels make 12.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &png, 3, 2, 4, kPixels.data(), 3 * 4);
    return png;
}

class TextureTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        auto& s = server_.server();
        s.Get("/pic.png",
              [](const httplib::Request&, httplib::Response& res) { res.set_content(MakePng(), "image/png"); });
        // Answers with status 200, so the transfer succeeds and only the decoding can fail.
        s.Get("/notimage",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
        server_.Start();
    }
    static void ExpectThePicture(const HttpResponse& r) {
        ASSERT_EQ(r.result, HttpResult::Success) << r.error;
        EXPECT_EQ(r.image.width, 3);
        EXPECT_EQ(r.image.height, 2);
        EXPECT_EQ(r.image.channels, 4);
        // An exact match rules out colours multiplied by alpha: green 255 at alpha 128 must stay
        // 255, and the blue pixel keeps its colour at alpha 0.
        EXPECT_EQ(r.image.pixels, kPixels);
        EXPECT_EQ(r.body, MakePng());
    }

    TestServer server_;
    TempFolder folder_;
};

TEST_F(TextureTest, DecodesAServedPng) {
    ExpectThePicture(Fetch([&](Http::Callback cb) { return Http::GetTexture(server_.Url("/pic.png"), cb); }));
}

TEST_F(TextureTest, LoadsALocalFileThroughTheSameRequest) {
    // The space in the name goes into the file URL unescaped and must still reach the file.
    const std::string path = folder_ / "pic one.png";
    WriteText(path, MakePng());
    ExpectThePicture(Fetch([&](Http::Callback cb) { return Http::GetTexture("file://" + path, cb); }));
}

TEST_F(TextureTest, BadImagesFail) {
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so 30
    // bytes end inside the header's checksum, before any pixel data.
    WriteText(folder_ / "broken.png", MakePng().substr(0, 30));
    const struct {
        std::string url;
        HttpResult result;
    } cases[] = {
        {server_.Url("/notimage"), HttpResult::DataProcessingError},
        {"file://" + (folder_ / "broken.png"), HttpResult::DataProcessingError},
        {"file://" + (folder_ / "absent.png"), HttpResult::ConnectionError},
    };
    // Content that was read but can't be decoded is a data error, while a missing local file
    // counts as a connection error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse r = Fetch([&](Http::Callback cb) { return Http::GetTexture(c.url, cb); });
        EXPECT_EQ(r.result, c.result);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.image.empty());
    }
}

TEST(ImageDecode, RefusesHugeClaimsBeforeAllocating) {
    // A valid PNG header that claims 100000 x 100000 pixels.
    std::string png = MakePng();
    // Width and height as big-endian 32-bit numbers, each 0x000186A0 = 100000. They start at byte
    // 16, after the signature (8), the chunk length (4) and the chunk type (4). As RGBA the
    // picture would need 40 GB.
    const unsigned char big[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
    png.replace(16, 8, reinterpret_cast<const char*>(big), 8);
    Image image;
    std::string error;
    EXPECT_FALSE(DecodeImageRGBA(png, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.empty());
}

}  // namespace
