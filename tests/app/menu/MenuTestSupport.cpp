/*
 * Builds catalogue XML in memory, resets the engine's global state around a test and steps the
 * engine's frame phases by hand. A test usually gives catalogue text to UseCatalogue, may add a
 * content service, builds the scene and then moves it on with Frame, RunFrames, RunUntil or Shot.
 * These share the virtual clock made in SetUp, so engine time advances only by the steps they
 * take. MenuApp is pointed at objects the fixture owns, which is why the order of steps in SetUp
 * and TearDown matters.
 */
#include "MenuTestSupport.hpp"

#include <chrono>
#include <filesystem>
#include <thread>
#include <sstream>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/scenes/MenuScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;
using Tintora::Menu::MenuApp;
using Tintora::Menu::MenuSessionData;
using Tintora::Utils::GameSessionData;

namespace MenuTest {

namespace {

// Googletest runs SetUp once before the first test and TearDown after the last. A window that
// cannot open is a fatal failure there, so no test runs without one.
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override { window.Close(); }
    Window window;
};

// Registered during static initialisation, before RUN_ALL_TESTS starts. Googletest takes ownership
// of the environment and deletes it, so gEnv is a borrowed pointer and must not be deleted here.
GlEnvironment* gEnv = static_cast<GlEnvironment*>(::testing::AddGlobalTestEnvironment(new GlEnvironment));

// Each pair in `tags` becomes one tag element holding the tag's name and the picture's order under
// it, so {{"animals", 1}, {"food", 5}} lists a picture under two tags. The text goes in unescaped:
// names, types and tags must be free of XML special characters.
std::string Picture(const std::string& name, int category, const std::string& type, bool online, bool isNew,
                    const std::vector<std::pair<std::string, int>>& tags) {
    std::ostringstream s;
    s << "  <picture name=\"" << name << "\" category=\"" << category << "\" type=\"" << type << "\" online=\""
      << (online ? "true" : "false") << "\" offset=\"0\" back=\"false\" raster_back=\"false\" raster_front=\"true\""
      << " color32=\"#FFFFFF\" new=\"" << (isNew ? "true" : "false") << "\" special=\"false\">\n    <tags>\n";
    for (const auto& [tag, order] : tags) s << "      <tag name=\"" << tag << "\" order=\"" << order << "\" />\n";
    s << "    </tags>\n  </picture>\n";
    return s.str();
}

}  // namespace

Window& GlWindow() { return gEnv->window; }

// File order and tag order differ on purpose. Sorted by order, animals reads dog, owl, cat, bee,
// and food reads pear, plum, owl. Owl carries two tags, and bee is the one online picture, which
// UseCatalogue does not enable.
CatalogueText FixtureCatalogue() {
    CatalogueText t;
    t.tags =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tags>\n"
        "  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n"
        "  <tag en=\"Community\" categoryId=\"101\" main=\"false\">community</tag>\n"
        "  <tag en=\"Animals\" categoryId=\"1\" main=\"true\">animals</tag>\n"
        "  <tag en=\"Food\" categoryId=\"2\" main=\"false\">food</tag>\n"
        "</tags>\n";
    t.data = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n" +
             Picture("cat", 1, "Free", false, false, {{"animals", 2}}) +
             Picture("dog", 1, "Ads", false, false, {{"animals", 0}}) +
             Picture("owl", 1, "Free", false, true, {{"animals", 1}, {"food", 5}}) +
             Picture("bee", 1, "Ads", true, true, {{"animals", 3}}) +
             Picture("pear", 2, "Free", false, true, {{"food", 0}}) +
             Picture("plum", 2, "2", false, false, {{"food", 1}}) + "</data>\n";
    return t;
}

// Page p gets tag "page<p>" and category p + 1, and page 0 is the main one. Keep `pages` below
// 100, since index 99 would take id 100, which "my" already uses. With perPage 10, pictures 0 and
// 5 are "Ads" and pictures 0 and 7 are new.
CatalogueText LargeCatalogue(int pages, int perPage) {
    CatalogueText t;
    std::ostringstream tags, data;
    tags << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tags>\n";
    tags << "  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n";
    data << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    for (int p = 0; p < pages; ++p) {
        const std::string tag = "page" + std::to_string(p);
        tags << "  <tag en=\"Page " << p << "\" categoryId=\"" << (p + 1) << "\" main=\"" << (p == 0 ? "true" : "false")
             << "\">" << tag << "</tag>\n";
        for (int i = 0; i < perPage; ++i)
            data << Picture("p" + std::to_string(p) + "_" + std::to_string(i), p + 1, i % 5 == 0 ? "Ads" : "Free",
                            false, i % 7 == 0, {{tag, i}});
    }
    tags << "</tags>\n";
    data << "</data>\n";
    t.tags = tags.str();
    t.data = data.str();
    return t;
}

// Pixels are RGBA bytes with full alpha, size * size of them, so the default size of 2 fills 16
// bytes.
std::string SolidPng(uint8_t r, uint8_t g, uint8_t b, int size) {
    Engine::Image image;
    image.width = size;
    image.height = size;
    image.channels = 4;
    for (int i = 0; i < size * size; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return Png::Encode(image);
}

// The world is shut down before the queues are emptied, so work its objects leave behind is
// dropped too. The temporary folder has to exist before the persistent path and Prefs point into
// it, and SetConfig follows ClearOverrides so that this test's config is the one left in place.
void Fixture::SetUp() {
    World::Get().Shutdown();
    Routines::Reset();
    MainThread::Clear();
    Tweens::Reset();
    clock = std::make_shared<VirtualClock>();
    Time::Reset(clock);
    Time::BeginFrame();
    Screen::SetSize(kWidth, kHeight);
    Screen::SetTabletOverride(false);
    Localization::SetFolder(std::string(TINTORA_ASSETS_DIR) + "/l10n");
    data = std::make_unique<TempDir>();
    Application::SetPersistentDataPath(data->path());
    Prefs::Open(data->path());
    GameSessionData::Reset();
    MenuSessionData::Reset();
    MenuApp::ClearOverrides();
    MenuApp::SetConfig(&config);
}

// Network and PNG work is finished before MainThread::Clear, so results posted late are discarded
// and do not run in the next test. ClearOverrides comes before content.reset() because MenuApp was
// given a raw pointer to that service, and Prefs closes before its folder is released.
void Fixture::TearDown() {
    World::Get().Shutdown();
    Http::Shutdown();
    Png::WaitForEncodes();
    MainThread::Clear();
    Routines::Reset();
    Tweens::Reset();
    MenuApp::ClearOverrides();
    content.reset();
    GameSessionData::Reset();
    MenuSessionData::Reset();
    Prefs::Close();
    Tintora::Utils::Pathes::SetContentRoot("");
    data.reset();
}

// Uses EXPECT because an ASSERT cannot return from a function with a result: bad text marks the
// test as failed, yet the catalogue is still handed over.
std::shared_ptr<Tintora::Struct::Vindel::Categories> Fixture::UseCatalogue(const CatalogueText& text) {
    catalogue = std::make_shared<Tintora::Struct::Vindel::Categories>();
    EXPECT_TRUE(catalogue->DeserializationTags(text.tags).ok());
    EXPECT_TRUE(catalogue->DeserializationData(text.data).ok());
    catalogue->LoadSavedData();
    // Runs after LoadSavedData, so shipped pictures end up enabled whatever was loaded, while
    // online ones keep the state they had.
    for (const auto& item : catalogue->allItems)
        if (!item->isOnline) item->enabled = true;
    MenuApp::SetCatalogue(catalogue);
    return catalogue;
}

// The fixture owns the service, so the returned reference holds until the next UseContent call or
// TearDown. Its cache lies in the test's data folder and is not shared between tests.
ContentService& Fixture::UseContent(const std::string& shippedRoot) {
    content = std::make_unique<ContentService>(data->path() + "/content_cache");
    if (!shippedRoot.empty()) { EXPECT_EQ(content->SetShippedContentRoot(shippedRoot), ""); }
    MenuApp::SetContent(content.get());
    return *content;
}

// The clock moves before BeginFrame so the frame sees a step of 1/60 s. Drawing sits between late
// update and end of frame, so it shows what the update phases have settled.
void Fixture::Frame(bool draw) {
    clock->Advance(kFrame);
    Time::BeginFrame();
    World& w = World::Get();
    w.FrameStart();
    w.UpdatePhase();
    w.LateUpdatePhase();
    if (draw) Renderer::RenderFrame(kWidth, kHeight);
    w.EndOfFrame();
}

void Fixture::RunFrames(int n, bool draw) {
    for (int i = 0; i < n; ++i) Frame(draw);
}

bool Fixture::RunUntil(const std::function<bool()>& done, int maxFrames, bool draw) {
    // Frames on the virtual clock; answers of the worker threads take real time, so each frame
    // that still waits gives them a moment (a bound against a hang, not a timing).
    // On a busy machine the workers may need more frames than asked: keep going up to 30 s.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The two limits are joined by "or", so the wait ends only when both are used up: maxFrames is
    // a minimum for a condition that stays false, not a cap. `done` is tested before each frame,
    // so a condition that already holds costs no frame, and the last test after the loop covers
    // the final frame.
    for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < giveUp; ++i) {
        if (done()) return true;
        Frame(draw);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Repeats the steps of Frame because the pixels must be read after the draw and before EndOfFrame.
// Taking a shot therefore moves animations on by one frame.
Engine::Image Fixture::Shot() {
    clock->Advance(kFrame);
    Time::BeginFrame();
    World& w = World::Get();
    w.FrameStart();
    w.UpdatePhase();
    w.LateUpdatePhase();
    Renderer::RenderFrame(kWidth, kHeight);
    Engine::Image shot = GlWindow().ReadPixels();
    w.EndOfFrame();
    return shot;
}

// Writes below the build folder and not the test's data folder, so the picture outlives the test.
void Fixture::SavePng(const Engine::Image& image, const std::string& name) const {
    const std::string dir = std::string(TINTORA_BINARY_DIR) + "/menu_shots";
    std::filesystem::create_directories(dir);
    AtomicWrite(dir + "/" + name, Png::Encode(image));
}

void Fixture::BuildMenu() {
    Scene scene;
    Tintora::Scenes::BuildMenuScene(scene);
}

// The flag is set before the manager loads, so LoadCategories already sees it. With no menu built,
// only the flag changes, and it stays until the session data is reset.
void Fixture::RaiseFirstPass() {
    MenuSessionData::wasFirstDataRecycled = true;
    if (auto* manager = FindObjectOfType<Tintora::Menu::CategoriesManager>()) manager->LoadCategories();
}

}  // namespace MenuTest
