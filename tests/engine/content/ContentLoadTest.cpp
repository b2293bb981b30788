// Loading content by key from the cache and from shipped content, as text, bytes, texture and
// vector asset; shared loads and their release.
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/Png.hpp"
#include "engine/vector/VectorAsset.hpp"
#include "tests/engine/content/ContentTestSupport.hpp"

namespace {

using namespace ContentTest;
using Engine::ContentKind;
using Engine::ContentService;

// One layer with one triangle, as bytes. The tests below look for the layer's name, the three
// indices and the fill colour, so change them together.
std::string SmallAsset() {
    Engine::VectorAsset asset;
    asset.canvas = Engine::Rect(-5, -5, 10, 10);
    Engine::VectorShape shape;
    shape.vertices = {{0, 0}, {1, 0}, {0, 1}};
    shape.triangles = {0, 1, 2};
    shape.fill = Engine::Color32(200, 10, 20, 255);
    // The bounds are worked out from the vertices, so this comes after they are set.
    shape.UpdateBounds();
    asset.layers.push_back({"1_front", {shape}});
    return asset.ToBytes();
}

std::string SmallPng() {
    Engine::Image image;
    image.width = 2;
    image.height = 1;
    image.channels = 4;
    // 2 × 1 pixels of 4 channels make 8 bytes. Two different colours show whether left and right
    // or the channels get mixed up.
    image.pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue; top row
    return Engine::Png::Encode(image);
}

// Offers content from two places: a shipped folder that can be read at once, and a remote one
// served by a local host whose files must be downloaded into the cache first. Each test starts
// with the remote catalogue known but none of its files fetched.
class ContentLoadTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The text file starts with the three bytes of a UTF-8 byte order mark, for the test that
        // compares loading as text with loading as bytes.
        PublishFolder(temp_ / "remote", {{"7/dog.asset", SmallAsset()}, {"notes/dog.txt", "\xEF\xBB\xBFwoof"}});
        PublishFolder(temp_ / "shipped", {{"1/sun.asset", SmallAsset()},
                                          {"Previews/1/sun.png", SmallPng()},
                                          {"my_tags.xml", "<tags/>"},
                                          {"broken.asset", "not an asset"}});
        host_ = std::make_unique<ContentHost>(temp_ / "remote");
        service_ = std::make_unique<ContentService>(temp_ / "cache");
        // These calls return an error message, and an empty one means success.
        ASSERT_EQ(service_->SetShippedContentRoot(temp_ / "shipped"), "");
        ASSERT_EQ(service_->AddRemoteCatalog("main", host_->CatalogUrl()), "");
        ASSERT_TRUE(Await(service_->UpdateCatalogs({"main"})).ok());
    }
    void TearDown() override {
        // The service goes before the host it talks to. A test may already have dropped the host;
        // resetting it again does nothing.
        service_.reset();
        host_.reset();
        ContentFixture::TearDown();
    }
    // Loads a key that is expected to work. A failure is recorded with its reason and gives back
    // an empty handle, so the test goes on and callers check the result before following its
    // pointers.
    Engine::ContentHandle Load(const std::string& key, ContentKind kind) {
        auto r = Await(service_->Load(key, kind));
        EXPECT_TRUE(r.ok()) << key << ": " << r.error();
        return r.ok() ? r.value() : Engine::ContentHandle();
    }

    // Declared first and so destroyed last, after the host and the service that work in its
    // folders.
    TempFolder temp_;
    std::unique_ptr<ContentHost> host_;
    std::unique_ptr<ContentService> service_;
    Engine::LogCapture log_;
};

TEST_F(ContentLoadTest, LoadsShippedContentOfEveryKind) {
    Engine::ContentHandle text = Load("my_tags.xml", ContentKind::Text);
    EXPECT_EQ(text.text(), "<tags/>");
    EXPECT_EQ(text.key(), "my_tags.xml");

    Engine::ContentHandle asset = Load("1/sun.asset", ContentKind::VectorAsset);
    ASSERT_NE(asset.vectorAsset(), nullptr);
    ASSERT_EQ(asset.vectorAsset()->layers.size(), 1u);
    EXPECT_EQ(asset.vectorAsset()->layers[0].name, "1_front");
    EXPECT_EQ(asset.vectorAsset()->layers[0].shapes[0].triangles.size(), 3u);

    Engine::ContentHandle texture = Load("Previews/1/sun.png", ContentKind::Texture);
    ASSERT_NE(texture.texture(), nullptr);
    EXPECT_EQ(texture.texture()->width(), 2);
    EXPECT_EQ(texture.texture()->GetPixel(0, 0), Engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(texture.texture()->GetPixel(1, 0), Engine::Color32(0, 0, 255, 255));

    // The same key as another kind, while the texture is still held: this gives the file's
    // undecoded bytes and no texture, so what was loaded before under that key does not decide the
    // result.
    Engine::ContentHandle bytes = Load("Previews/1/sun.png", ContentKind::Bytes);
    EXPECT_EQ(bytes.bytes(), SmallPng());
    EXPECT_EQ(bytes.texture(), nullptr);
}

TEST_F(ContentLoadTest, LoadsDownloadedContentFromTheCache) {
    // Load does not fetch anything by itself. A key that is only in the remote catalogue fails
    // until Download has put it in the cache.
    auto before = Await(service_->Load("7/dog.asset", ContentKind::VectorAsset));
    ASSERT_FALSE(before.ok());
    EXPECT_NE(before.error().find("not downloaded"), std::string::npos) << before.error();

    ASSERT_TRUE(Await(service_->Download("7/dog.asset").task()).ok());
    ASSERT_TRUE(Await(service_->Download("notes/dog.txt").task()).ok());
    host_.reset();  // from here on nothing may need the host

    Engine::ContentHandle asset = Load("7/dog.asset", ContentKind::VectorAsset);
    ASSERT_NE(asset.vectorAsset(), nullptr);
    EXPECT_EQ(asset.vectorAsset()->layers[0].shapes[0].fill, Engine::Color32(200, 10, 20, 255));
    // Text drops the byte order mark and has 4 bytes; Bytes gives the file as it is, with 7.
    EXPECT_EQ(Load("notes/dog.txt", ContentKind::Text).text(), "woof");
    EXPECT_EQ(Load("notes/dog.txt", ContentKind::Bytes).bytes(), "\xEF\xBB\xBFwoof");
}

// Three different failures: a file that is no vector asset, a readable file asked for as the wrong
// kind, and a key found in no catalogue. Each arrives as an error on the result, and its text has
// to point to the cause.
TEST_F(ContentLoadTest, BrokenContentFailsWithTheReason) {
    auto asset = Await(service_->Load("broken.asset", ContentKind::VectorAsset));
    ASSERT_FALSE(asset.ok());
    EXPECT_NE(asset.error().find("vector asset"), std::string::npos) << asset.error();
    auto texture = Await(service_->Load("my_tags.xml", ContentKind::Texture));
    ASSERT_FALSE(texture.ok());
    EXPECT_NE(texture.error().find("image"), std::string::npos) << texture.error();
    auto unknown = Await(service_->Load("nowhere.txt", ContentKind::Text));
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().find("nowhere.txt"), std::string::npos) << unknown.error();
}

TEST_F(ContentLoadTest, LoadsShareOneObjectUntilEveryHandleIsReleased) {
    Engine::ContentHandle a = Load("Previews/1/sun.png", ContentKind::Texture);
    Engine::ContentHandle b = Load("Previews/1/sun.png", ContentKind::Texture);
    ASSERT_TRUE(a && b);
    // The same pointer, not just equal pixels: the second load shares the first one's object.
    EXPECT_EQ(a.texture(), b.texture());

    // Keeps the texture alive beyond its handles. It also keeps the address taken, so a texture
    // created later cannot land there and look like the old one.
    std::shared_ptr<Engine::Texture2D> kept = a.texture();
    service_->Release(a);
    EXPECT_FALSE(a.isValid());
    // If this counted again, it would use up the hold of b, and the next load would bring a new
    // object instead of the kept one.
    service_->Release(a);  // a second release of the same handle changes nothing
    Engine::ContentHandle c = Load("Previews/1/sun.png", ContentKind::Texture);
    EXPECT_EQ(c.texture(), kept) << "b still holds it";

    // b and c are the last two handles, so the service lets go of the shared object here.
    service_->Release(b);
    service_->Release(c);
    Engine::ContentHandle d = Load("Previews/1/sun.png", ContentKind::Texture);
    ASSERT_TRUE(d);
    EXPECT_NE(d.texture(), kept) << "read anew after the last release";
    EXPECT_EQ(kept->width(), 2) << "a caller's pointer outlives the release";
}

}  // namespace
