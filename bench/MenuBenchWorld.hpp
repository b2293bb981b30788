#pragma once
// The menu's world for a benchmark program: a fresh data folder, the engine's singletons reset,
// a virtual clock, and the catalogue and content the menu scene reads. Each benchmark that
// builds the gallery starts from here, so they all measure the same start.
#include <GLES3/gl3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesManager.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/scenes/MenuScene.hpp"
#include "bench/BenchSupport.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"

namespace BenchSupport {

// A preview like the shipped ones: 256 x 256, a tinted ground with a few rings drawn on it.
inline std::string PreviewPng(int seed) {
    Engine::Image image;
    image.width = image.height = 256;
    image.channels = 4;
    image.pixels.resize(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int dx = x - 128, dy = y - 128;
            const bool ink = ((dx * dx + dy * dy) / 900 + seed) % 4 == 0;
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            p[0] = ink ? 20 : static_cast<uint8_t>(230 + seed % 20);
            p[1] = ink ? 20 : static_cast<uint8_t>(210 + seed % 40);
            p[2] = ink ? 20 : 190;
            p[3] = 255;
        }
    return Engine::Png::Encode(image);
}

class MenuBenchWorld {
public:
    using Categories = Tintora::Struct::Vindel::Categories;

    // `program` names the data folder and the headless window of the program.
    MenuBenchWorld(const char* program, int width, int height) : program_(program), width_(width), height_(height) {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / (std::string("tintora-") + program + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        Engine::Application::SetPersistentDataPath(root_.string());
        Engine::Prefs::Open(root_.string());
        Engine::World::Get().Shutdown();
        Engine::Routines::Reset();
        Engine::Tweens::Reset();
        clock_ = std::make_shared<Engine::VirtualClock>();
        Engine::Time::Reset(clock_);
        Engine::Screen::SetSize(width, height);
        Tintora::Utils::GameSessionData::Reset();
        Tintora::Menu::MenuSessionData::Reset();
        Tintora::Menu::MenuApp::ClearOverrides();
        Tintora::Menu::MenuApp::SetConfig(&config_);
        Engine::Localization::SetFolder(Tintora::Utils::Pathes::AssetsFolder() + "/l10n");
    }
    ~MenuBenchWorld() {
        Engine::World::Get().Shutdown();
        Engine::Http::Shutdown();
        Engine::MainThread::Clear();
        Engine::Routines::Reset();
        Engine::Tweens::Reset();
        Tintora::Menu::MenuApp::ClearOverrides();
        content_.reset();
        Engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    MenuBenchWorld(const MenuBenchWorld&) = delete;
    MenuBenchWorld& operator=(const MenuBenchWorld&) = delete;

    const std::filesystem::path& root() const { return root_; }
    Engine::Window* window() const { return HeadlessWindow(width_, height_, program_); }

    // The catalogue from its two XML texts; `enableAll` shows every picture as downloaded.
    const std::shared_ptr<Categories>& UseCatalogue(const std::string& tags, const std::string& data, bool enableAll) {
        catalogue_ = std::make_shared<Categories>();
        catalogue_->DeserializationTags(tags);
        catalogue_->DeserializationData(data);
        catalogue_->LoadSavedData();
        if (enableAll)
            for (const auto& item : catalogue_->allItems) item->enabled = true;
        Tintora::Menu::MenuApp::SetCatalogue(catalogue_);
        return catalogue_;
    }

    // A preview file for every picture of the catalogue, at `pathOf(item)`, sixteen looks in turn.
    template <class PathOf>
    void WritePreviews(PathOf pathOf) {
        std::vector<std::string> bytes;
        for (int s = 0; s < 16; ++s) bytes.push_back(PreviewPng(s));
        size_t n = 0;
        for (const auto& item : catalogue_->allItems) {
            const std::string path = pathOf(*item);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            Engine::AtomicWrite(path, bytes[n++ % bytes.size()]);
        }
    }

    // The content service over `shipped`; `buildCatalog` first lists what the folder holds.
    void ServeContent(const std::string& shipped, bool buildCatalog) {
        if (buildCatalog) {
            std::filesystem::create_directories(shipped);
            Engine::ContentCatalogResult built = Engine::ContentCatalog::BuildFromFolder(shipped);
            built.catalog.Save(shipped + "/content_catalog.json");
        }
        content_ = std::make_unique<Engine::ContentService>((root_ / "content_cache").string());
        content_->SetShippedContentRoot(shipped);
        Tintora::Menu::MenuApp::SetContent(content_.get());
    }

    void BuildMenu() {
        Engine::Scene scene;
        Tintora::Scenes::BuildMenuScene(scene);
    }

    // The updater's first pass has ended: the pages are built from the catalogue.
    static void FirstPass() {
        Tintora::Menu::MenuSessionData::wasFirstDataRecycled = true;
        Engine::FindObjectOfType<Tintora::Menu::CategoriesManager>()->LoadCategories();
    }

    // One frame a sixtieth of a second on, drawn and finished; its wall time in ms, and the main
    // thread's CPU time.
    double Frame(double* cpuMs = nullptr) {
        Engine::Window* w = window();
        const double start = NowMs();
        const double cpu0 = ThreadCpuMs();
        clock_->Advance(1.0 / 60.0);
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
        if (w) Engine::Renderer::RenderFrame(w->drawableWidth(), w->drawableHeight());
        glFinish();
        if (cpuMs) *cpuMs = ThreadCpuMs() - cpu0;
        return NowMs() - start;
    }

private:
    const char* program_;
    int width_, height_;
    std::filesystem::path root_;
    std::shared_ptr<Engine::VirtualClock> clock_;
    Tintora::Configs::GameConfig config_;
    std::shared_ptr<Categories> catalogue_;
    std::unique_ptr<Engine::ContentService> content_;
};

}  // namespace BenchSupport
