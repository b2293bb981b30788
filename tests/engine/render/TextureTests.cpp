// Textures from PNG files and bytes, render texture read-back, PNG encoding off the main thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/MainThread.hpp"

using namespace Engine;
using namespace RenderTest;
namespace fs = std::filesystem;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// 3 x 2, rows top to bottom: red green blue / white black half-transparent grey.
Image SmallImage() {
    Image img;
    img.width = 3;
    img.height = 2;
    img.channels = 4;
    img.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    return img;
}

// A folder of its own for one test, removed with its contents at the end. The process number and
// the test's name keep parallel runs apart. It needs a running test, and two in the same test
// would share one path.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("render_tests_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run with the same name that broke off may have left behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path p = path_ / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before its path is returned. Binary mode keeps line breaks as they are.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // Names a file without making it, which is how the tests get a path that does not exist.
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

}  // namespace

TEST(Texture2DTest, FromPngBytesKeepsPixelsReadableBottomRowFirst) {
    const std::string png = Png::Encode(SmallImage());
    ASSERT_FALSE(png.empty());
    auto t = Texture2D::LoadFromBytes(png, "small.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->name(), "small.png");
    // Images start with the top row and textures with the bottom one, so (0, 0) is the first pixel
    // of the image's second row.
    EXPECT_EQ(t->GetPixel(0, 0), Color32(255, 255, 255, 255));  // bottom left
    EXPECT_EQ(t->GetPixel(2, 0), Color32(128, 128, 128, 128));
    EXPECT_EQ(t->GetPixel(0, 1), Color32(255, 0, 0, 255));  // top left
    // Index 4 in rows of 3 is column 1 of row 1, the green pixel in the top row.
    EXPECT_EQ(t->GetPixels32()[4], Color32(0, 255, 0, 255));

    // And out again as the same image.
    Image back;
    std::string error;
    // Encoding turns the rows back, so the bytes equal the original's and are not upside down.
    ASSERT_TRUE(Png::Decode(t->EncodeToPNG(), back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.channels, 4);
    EXPECT_EQ(back.pixels, SmallImage().pixels);
}

TEST(Texture2DTest, AMissingOrBrokenFileLogsOneErrorNamingItAndGivesNothing) {
    TempFolder dir;
    const std::string good = Png::Encode(SmallImage());
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"missing", dir.Path("absent.png")},
        {"not an image", dir.Write("text.png", "this is not a PNG file")},
        {"truncated", dir.Write("cut.png", good.substr(0, good.size() / 2))},
        {"empty", dir.Write("empty.png", "")},
    };
    for (const Case& c : cases) {
        // One capture for each case, so exactly one error can be demanded of every load.
        LogCapture log;
        EXPECT_EQ(Texture2D::LoadFromFile(c.path), nullptr) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + c.path + "\"")) << c.what;
    }
    LogCapture log;
    // The signature is right but no chunk follows. The second argument only names the source in
    // the error, where a file would show its path.
    EXPECT_EQ(Texture2D::LoadFromBytes("\x89PNG\r\n\x1a\n broken", "https://host/x.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"https://host/x.png\""));

    auto loaded = Texture2D::LoadFromFile(dir.Write("good.png", good));
    ASSERT_NE(loaded, nullptr);
    // The reader still works after the failures: (1, 1) is the middle of the top row.
    EXPECT_EQ(loaded->GetPixel(1, 1), Color32(0, 255, 0, 255));
}

TEST_F(RenderFixture, TextureDrawsUprightAndPixelChangesShowAtTheNextDraw) {
    auto texture = Texture2D::FromImage(SmallImage());
    ASSERT_NE(texture, nullptr);
    // The checks demand exact colours, so neighbouring texels must not blend.
    texture->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetTexture("_MainTex", texture);
    // Three columns over 6 units put the texel centres at x = -2, 0 and 2. Two rows are 3 units
    // each, so y = 2 and y = -2 fall in different rows.
    auto* go = AddSquare("Picture", Color::white(), {0, 0, 0}, 3.0f);  // 6 x 6 units, 2 a texel across
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -2, 2), kRed);  // the image's top left at the top left
    EXPECT_EQ(AtWorld(shot, 0, 2), kGreen);
    EXPECT_EQ(AtWorld(shot, 2, 2), kBlue);
    EXPECT_EQ(AtWorld(shot, -2, -2), kWhite);

    // This is a copy: the texture changes only when the pixels are handed back.
    std::vector<Color32> px = texture->GetPixels32();
    px[0] = Color32(0, 0, 255, 255);  // bottom left
    ASSERT_TRUE(texture->SetPixels32(px));
    // One pixel for a texture of six is refused, and the blue in the next shot shows that the
    // refusal left the earlier pixels in place.
    EXPECT_FALSE(texture->SetPixels32({Color32()}));
    EXPECT_EQ(AtWorld(Shot(), -2, -2), kBlue);

    // Destroyed: empty, and the material samples white in its place.
    texture->Destroy();
    // The square is still drawn with its material, so only the sampled colour changes from blue to
    // white.
    EXPECT_EQ(texture->width(), 0);
    EXPECT_TRUE(texture->GetPixels32().empty());
    EXPECT_EQ(AtWorld(Shot(), 2, 2), kWhite);
}

TEST_F(RenderFixture, RenderTextureReadsBackAsRgbTopRowFirstAndCanBeSampled) {
    camera->backgroundColor = Color::blue();
    AddSquare("TopLeft", Color::red(), {-4, 4, 0}, 0.5f);  // columns and rows 5..14
    Image shot = Shot();
    EXPECT_EQ(shot.channels, 3);
    EXPECT_EQ(shot.pixels.size(), 100u * 100u * 3u);
    EXPECT_EQ(At(shot, 10, 10), kRed);
    // The mirrored place of the red square: red here would mean that the rows came back bottom
    // first.
    EXPECT_EQ(At(shot, 10, 89), kBlue);

    // The render texture as a material's texture, drawn by a second camera.
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetTexture("_MainTex", target);
    // Half size 5 covers the full 10 x 10 units in view, so each pixel of the new shot maps to the
    // same pixel of the old one.
    auto* show = AddSquare("Show", Color::white(), {0, 0, 0}, 5.0f);
    show->SetLayer(2);
    show->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    auto other = std::make_shared<RenderTexture>(100, 100, true);
    EXPECT_TRUE(other->Create());
    EXPECT_TRUE(other->hasDepth());
    // Only layer 2 is drawn now, so red can reach the picture only through the sampled texture and
    // not from the square itself.
    camera->cullingMask = 1u << 2;
    // The camera must leave `target` before the draw, since a texture cannot properly be read and
    // drawn into at the same time.
    camera->targetTexture = other;
    Image seen = Shot();
    EXPECT_EQ(At(seen, 10, 10), kRed);
    EXPECT_EQ(At(seen, 50, 50), kBlue);
}

TEST_F(RenderFixture, PngEncodedOffTheMainThreadArrivesOnItAtTheNextFrame) {
    Image image;
    image.width = 64;
    image.height = 32;
    image.channels = 3;
    image.pixels.assign(64 * 32 * 3, 0);
    for (size_t i = 0; i < image.pixels.size(); i += 3) image.pixels[i] = 200;

    std::vector<std::string> results;
    bool onMain = false;
    // The callback keeps references to locals, so the frame that runs it has to come before they
    // go out of scope.
    Png::EncodeAsync(image, [&](std::string png) {
        onMain = MainThread::IsCurrent();
        results.push_back(std::move(png));
    });
    // An image with nothing in it still reports, with an empty string, so a caller waiting for an
    // answer always gets one here.
    Png::EncodeAsync(Image{}, [&](std::string png) { results.push_back(std::move(png)); });
    // Waits for the encoding alone. The callbacks stay queued for the main thread, which is why
    // the results are still empty after it.
    Png::WaitForEncodes();
    EXPECT_EQ(Png::pendingEncodes(), 0);
    EXPECT_TRUE(results.empty());  // not before the frame starts
    Frame();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(onMain);
    Image decoded;
    std::string error;
    ASSERT_TRUE(Png::Decode(results[0], decoded, error)) << error;
    EXPECT_EQ(decoded.width, 64);
    EXPECT_EQ(decoded.height, 32);
    EXPECT_EQ(decoded.pixels[0], 200);
    EXPECT_TRUE(results[1].empty());
}

TEST_F(RenderFixture, WorkOnTheEncoderRunsInTurnOffTheMainThreadAndReportsOnIt) {
    std::vector<std::string> order;
    // Each flag starts with the value that would fail, so work or a report that never ran cannot
    // pass unnoticed.
    bool workOnMain = true, doneOnMain = false;
    Png::EncodeAsync(Image{}, [&](std::string) { order.push_back("encode"); });
    Png::RunOnEncoder([&] { workOnMain = MainThread::IsCurrent(); },
                      [&] {
                          doneOnMain = MainThread::IsCurrent();
                          order.push_back("work");
                      });
    // Waiting for the encodes waits for the work too; its report comes with the next frame.
    Png::WaitForEncodes();
    EXPECT_EQ(Png::pendingEncodes(), 0);
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_TRUE(doneOnMain);
    // The empty encode was queued first, so its report comes first: the encoder keeps the order
    // across both kinds of job.
    EXPECT_EQ(order, (std::vector<std::string>{"encode", "work"}));
}

TEST_F(RenderFixture, ATextureLetGoAfterUploadKeepsDrawingItsPixelsInANewContextToo) {
    TempFolder folder;
    const std::string path = folder.Write("small.png", Png::Encode(SmallImage()));
    auto texture = Texture2D::LoadFromFile(path);
    ASSERT_NE(texture, nullptr);
    texture->SetFilterMode(FilterMode::Point);
    // Only a request at this point: the pixels are still needed for the upload, and the first draw
    // lets them go.
    texture->MakeNoLongerReadable();
    EXPECT_TRUE(texture->isReadable());  // until it reaches the GPU
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetTexture("_MainTex", texture);
    auto* go = AddSquare("Picture", Color::white(), {0, 0, 0}, 3.0f);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    // The first draw uploads the pixels and drops them; the second has to manage with what is on
    // the GPU.
    for (int draw = 0; draw < 2; ++draw) {
        const Image shot = Shot();
        EXPECT_EQ(AtWorld(shot, -2, 2), kRed) << draw;
        EXPECT_EQ(AtWorld(shot, 2, 2), kBlue) << draw;
        EXPECT_EQ(AtWorld(shot, -2, -2), kWhite) << draw;
        EXPECT_FALSE(texture->isReadable());
        EXPECT_TRUE(texture->GetPixels32().empty());
        // The size outlives the pixels, so layout can still ask for it.
        EXPECT_EQ(texture->width(), 3);
    }
    // A new context: the file gives the pixels again.
    Gl().TearDown();
    Gl().SetUp();
    // The file must still be there for this draw, so `folder` has to live as long as the texture
    // is drawn.
    const Image after = Shot();
    EXPECT_EQ(AtWorld(after, -2, 2), kRed);
    EXPECT_EQ(AtWorld(after, 2, 2), kBlue);
    EXPECT_TRUE(texture->GetPixels32().empty());

    // Made in memory: what it is made again with.
    auto made = Texture2D::FromImage(SmallImage());
    made->SetFilterMode(FilterMode::Point);
    // There is no file to return to, so the function supplies an equal texture when a new context
    // needs the pixels.
    made->MakeNoLongerReadable([] { return Texture2D::FromImage(SmallImage()); });
    material->SetTexture("_MainTex", made);
    // The first draw uploads and lets go; the same check after the new context can pass only with
    // pixels made again.
    EXPECT_EQ(AtWorld(Shot(), 0, 2), kGreen);
    EXPECT_FALSE(made->isReadable());
    Gl().TearDown();
    Gl().SetUp();
    EXPECT_EQ(AtWorld(Shot(), 0, 2), kGreen);
}

TEST_F(RenderFixture, AFileReadWhenDrawnHoldsNoPixelsUntilThenAndABrokenOneIsSaidOnce) {
    TempFolder folder;
    const std::string good = Png::Encode(SmallImage());
    const std::string path = folder.Write("small.png", good);
    auto texture = Texture2D::LoadFromFileWhenDrawn(path);
    ASSERT_NE(texture, nullptr);
    // The size is known before any draw, though the pixels are not held, so the object can be laid
    // out without the cost of decoding.
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_TRUE(texture->GetPixels32().empty());
    texture->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetTexture("_MainTex", texture);
    auto* go = AddSquare("Picture", Color::white(), {0, 0, 0}, 3.0f);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    const Image shot = Shot();
    EXPECT_EQ(AtWorld(shot, -2, 2), kRed);
    EXPECT_EQ(AtWorld(shot, 2, 2), kBlue);
    EXPECT_EQ(AtWorld(shot, -2, -2), kWhite);
    EXPECT_TRUE(texture->GetPixels32().empty());  // on the GPU only

    // Not an image, or missing: nothing, as a plain load gives.
    {
        LogCapture log;
        EXPECT_EQ(Texture2D::LoadFromFileWhenDrawn(folder.Write("text.png", "not a PNG")), nullptr);
        EXPECT_EQ(Texture2D::LoadFromFileWhenDrawn(folder.Path("absent.png")), nullptr);
        // One error for each of the two files, both at the call and not put off until a draw.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
    // A file whose header reads but whose pixels do not: one error at the first draw, then
    // nothing drawn and nothing more said.
    auto cut = Texture2D::LoadFromFileWhenDrawn(folder.Write("cut.png", good.substr(0, good.size() - 20)));
    ASSERT_NE(cut, nullptr);
    material->SetTexture("_MainTex", cut);
    // Starts after the load, so it counts what the draws say: three draws, one error.
    LogCapture log;
    for (int i = 0; i < 3; ++i) Shot();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.png"));
}
