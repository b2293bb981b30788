// The community client's hot paths: a 60-entry list answer read, sorted by thirds and turned
// into the gallery page's cells on the main thread (goal: under 2 ms), and 60 thumbnails
// fetched from files and decoded on the HTTP worker while the main thread only takes the
// finished images (the figure: the whole batch, and the main thread's share of it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/remote/UploadedData.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Png.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/storage/FileIO.hpp"

namespace {

// A list answer as the server gives it: 60 versions spread over the shipped pictures.
std::string ListAnswer(const Tintora::Struct::Vindel::Categories& catalogue) {
    std::string body = R"({"files":[)";
    for (int i = 0; i < 60; ++i) {
        const auto& item = catalogue.allItems[static_cast<size_t>(i) % catalogue.allItems.size()];
        char user[64];
        std::snprintf(user, sizeof user, "0b9c2d7e-aaaa-4bbb-8ccc-%012d", i);
        body += std::string(i ? "," : "") + R"({"url":"http://127.0.0.1:8080/community/uploader/files/)" +
                std::to_string(item->categoryId) + "_" + item->itemName + "/" + user + R"(.png","likes":")" +
                std::to_string((i * 37) % 23) + R"(","dislikes":"0"})";
    }
    return body + "]}";
}

void BM_CommunityListOf60ToCells(benchmark::State& state) {
    const std::string root = TINTORA_SOURCE_DIR "/assets/content";
    Tintora::Struct::Vindel::Categories catalogue;
    catalogue.DeserializationTags(*Engine::ReadFile(root + "/my_tags.xml").bytes);
    catalogue.DeserializationData(*Engine::ReadFile(root + "/my_data.xml").bytes);
    Tintora::Menu::CategoryModel page;
    page.title = "community";
    for (const auto& c : catalogue.categories)
        if (c->categoryTitle == "community") page.categoryData = c;
    const std::string body = ListAnswer(catalogue);
    size_t cells = 0;
    for (auto _ : state) {
        Tintora::Remote::UploadedData data;
        std::string error;
        if (!Tintora::Remote::UploadedData::Parse(body, data, error)) state.SkipWithError(error.c_str());
        data.SortFilesBy3();
        auto made = Tintora::Menu::CategoriesGridAdapter::CreateCommunityItemsFromUploadedData(page, data, catalogue);
        cells = made.size();
        benchmark::DoNotOptimize(made.data());
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_CommunityListOf60ToCells)->Unit(benchmark::kMicrosecond);

void BM_SixtyThumbnailsDecodedOffTheMainThread(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/tintora-bench-thumbs-XXXXXX";
    const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    Engine::Image image;
    image.width = image.height = side;
    image.channels = 4;
    image.pixels.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * 4u);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 11));
    const std::string png = Engine::Png::Encode(image);
    for (int i = 0; i < 60; ++i) Engine::AtomicWrite(dir + "/" + std::to_string(i) + ".png", png);

    double mainSeconds = 0.0;
    for (auto _ : state) {
        int delivered = 0;
        for (int i = 0; i < 60; ++i)
            Engine::Http::GetTexture("file://" + dir + "/" + std::to_string(i) + ".png",
                                     [&delivered](Engine::HttpResponse&& r) {
                                         if (r.ok() && !r.image.empty()) ++delivered;
                                     });
        // The main thread's frames: each takes what has arrived and goes on.
        while (delivered < 60) {
            const auto start = std::chrono::steady_clock::now();
            Engine::MainThread::RunPending();
            mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    state.counters["main_ms_per_batch"] = mainSeconds * 1000.0 / static_cast<double>(state.iterations());
    Engine::Http::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SixtyThumbnailsDecodedOffTheMainThread)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
