// The menu's community dialog opened on a publication with 60 other versions, on the headless GL
// context, built by the menu's own builder over a plain canvas that stands for the menu beneath
// (so the UI's shaders are made, as in the app), the list answered by an in-process server on
// 127.0.0.1 and every thumbnail already in the on-device cache:
//  - open_frame_ms: the frame that opens the dialog (goal: under 8 ms), open_call_ms the
//    opening's own share of it, reopen_frame_ms the same for a later opening, idle_frame_ms a
//    frame without the dialog;
//  - list_frame_ms: the frame that takes the answer and lays out the 60 items;
//  - max_frame_ms: the slowest frame until every thumbnail shows;
//  - open_cpu_ms, reopen_cpu_ms: the main thread's CPU time of the two opening frames (on a
//    loaded machine the wall times wait for the CPU);
//  - first_open_frame_ms, first_open_cpu_ms: the same for the run's very first opening, whose
//    glyphs and textures nothing has made yet;
//  - warmed: whether the closed dialog had been made ready to draw before it opened.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "bench/BenchSupport.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/dialogs/CommunityDialog.hpp"
#include "app/remote/CommunityImageCache.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/remote/UploadedItem.hpp"
#include "app/scenes/MenuCommunityBuilder.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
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
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;
constexpr int kVersions = 60;
const char* const kPicture = "1_butterfly_color";

std::string User(int i) {
    char user[64];
    std::snprintf(user, sizeof user, "0b9c2d7e-aaaa-4bbb-8ccc-%012d", i);
    return user;
}

void BM_CommunityDialogOpen60(benchmark::State& state) {
    Window* window = BenchSupport::HeadlessWindow(kW, kH, "bench_community_dialog");
    if (!window) {
        state.SkipWithError("no GL");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("tintora-bench-dialog-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    Application::SetPersistentDataPath(root.string());
    Prefs::Open(root.string());
    Localization::SetFolder(Tintora::Utils::Pathes::AssetsFolder() + "/l10n");

    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/community/uploader/files/";
    std::string body = R"({"files":[)";
    for (int i = 0; i <= kVersions; ++i)
        body += std::string(i ? "," : "") + R"({"url":")" + base + kPicture + "/" + User(i) + R"(.png","likes":")" +
                std::to_string((i * 37) % 23) + R"(","dislikes":"0"})";
    body += "]}";
    server.Get("/community/uploader/",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    std::thread serving([&] { server.listen_after_bind(); });
    Tintora::Remote::CommunityEndpoint::Reset();
    Tintora::Remote::CommunityEndpoint::SetDefaultHost("http://127.0.0.1:" + std::to_string(port));

    // Every thumbnail in the cache, as after the gallery's page showed them once.
    Image image;
    image.width = image.height = 256;
    image.channels = 4;
    image.pixels.resize(256 * 256 * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 11));
    const std::string png = Png::Encode(image);
    for (int i = 0; i <= kVersions; ++i) {
        const std::string path = Tintora::Remote::CommunityImageCache::PathFor(kPicture, User(i) + ".png");
        fs::create_directories(fs::path(path).parent_path());
        AtomicWrite(path, png);
    }

    double open = 0, reopen = 0, openCall = 0, idle = 0, list = 0, worst = 0, openCpu = 0, reopenCpu = 0;
    double firstOpen = -1, firstOpenCpu = -1;
    int warmed = 0;
    int runs = 0;
    for (auto _ : state) {
        World::Get().Shutdown();
        Routines::Reset();
        Tweens::Reset();
        auto clock = std::make_shared<VirtualClock>();
        Time::Reset(clock);
        Screen::SetSize(kW, kH);
        Tintora::Utils::GameSessionData::Reset();
        Tintora::Menu::MenuApp::ClearOverrides();
        Tintora::Configs::GameConfig config;
        Tintora::Menu::MenuApp::SetConfig(&config);
        auto* loader =
            GameObject::Create("CommunityImagesLoader")->AddComponent<Tintora::Remote::CommunityImagesLoader>();
        Tintora::Menu::MenuApp::SetCommunityLoader(loader);
        GameObject* rootGo = GameObject::Create("Menu");
        // The menu under the dialog: a canvas with a picture and a caption.
        GameObject* menuGo = GameObject::CreateWith<UI::RectTransform>("MenuCanvas", rootGo->transform());
        menuGo->AddComponent<UI::Canvas>();
        menuGo->AddComponent<UI::CanvasScaler>()->referenceResolution = {1242.0f, 2208.0f};
        auto* back = Tintora::Common::Stretch("Background", menuGo->transform());
        back->gameObject()->AddComponent<UI::Image>()->SetColor(Color(0.97f, 0.96f, 0.94f, 1.0f));
        Tintora::Common::Label(Tintora::Common::Centered("Title", back, {0.5f, 1}, {0, -100}, {900, 120}), "Gallery",
                               60, Color(0.2f, 0.2f, 0.2f, 1.0f));
        Tintora::Dialogs::CommunityDialog* dialog = Tintora::Scenes::BuildMenuCommunity(rootGo->transform(), nullptr);
        auto frame = [&] {
            const double start = BenchSupport::NowMs();
            clock->Advance(1.0 / 60.0);
            Time::BeginFrame();
            World::Get().Step();
            Renderer::RenderFrame(window->drawableWidth(), window->drawableHeight());
            glFinish();
            return BenchSupport::NowMs() - start;
        };
        for (int i = 0; i < 3; ++i) frame();
        idle += frame();
        warmed += dialog->warmUps() > 0;

        Tintora::Menu::ImageCellModel model;
        model.picUrl = base + kPicture + "/" + User(0) + ".png";
        model.categoryId = 1;
        model.picName = "butterfly_color";
        model.isCommunity = true;
        model.likes = 3;
        const double start = BenchSupport::NowMs();
        const double startCpu = BenchSupport::ThreadCpuMs();
        dialog->OpenDialog(model, [] {});
        const double call = BenchSupport::NowMs() - start;
        openCall += call;
        const double opening = call + frame();
        const double openingCpu = BenchSupport::ThreadCpuMs() - startCpu;
        open += opening;
        openCpu += openingCpu;
        if (firstOpen < 0) {
            firstOpen = opening;
            firstOpenCpu = openingCpu;
        }
        double slowest = 0;
        while (!dialog->listAnswered()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const double ms = frame();
            if (dialog->listAnswered()) list += ms;
            slowest = std::max(slowest, ms);
        }
        for (int guard = 0; guard < 2000; ++guard) {
            auto items = dialog->Items();
            if (items.size() == static_cast<size_t>(kVersions + 1) &&
                std::all_of(items.begin(), items.end(), [](auto* it) { return it->texture() != nullptr; }))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            slowest = std::max(slowest, frame());
        }
        worst = std::max(worst, slowest);
        ++runs;
        dialog->CloseDialog();
        for (int i = 0; i < 5; ++i) frame();
        // Opened again: the dialog's own parts are drawn once already.
        const double again = BenchSupport::NowMs();
        const double againCpu = BenchSupport::ThreadCpuMs();
        dialog->OpenDialog(model, [] {});
        reopen += BenchSupport::NowMs() - again + frame();
        reopenCpu += BenchSupport::ThreadCpuMs() - againCpu;
        while (!dialog->listAnswered()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            frame();
        }
        dialog->CloseDialog();
        frame();
    }
    state.counters["open_frame_ms"] = open / runs;
    state.counters["open_call_ms"] = openCall / runs;
    state.counters["reopen_frame_ms"] = reopen / runs;
    state.counters["idle_frame_ms"] = idle / runs;
    state.counters["list_frame_ms"] = list / runs;
    state.counters["max_frame_ms"] = worst;
    state.counters["open_cpu_ms"] = openCpu / runs;
    state.counters["reopen_cpu_ms"] = reopenCpu / runs;
    state.counters["first_open_frame_ms"] = firstOpen;
    state.counters["first_open_cpu_ms"] = firstOpenCpu;
    state.counters["warmed"] = static_cast<double>(warmed) / runs;

    World::Get().Shutdown();
    Http::Shutdown();
    MainThread::Clear();
    Routines::Reset();
    Tweens::Reset();
    Tintora::Menu::MenuApp::ClearOverrides();
    Tintora::Remote::CommunityEndpoint::Reset();
    server.stop();
    serving.join();
    Prefs::Close();
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_CommunityDialogOpen60)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
