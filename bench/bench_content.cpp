// Per-request overhead of the content service: 100 small downloads in a row, each checked
// against its catalogue and written into a fresh cache, from a content host on 127.0.0.1, with
// frames run back to back (no frame pacing) so the figure is the service's and the client's own
// cost. Also the size query a gallery walk asks once per picture.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "engine/content/ContentCatalog.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Http.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 100;
constexpr size_t kFileBytes = 2048;

// mkdtemp overwrites the six X's in the string's own buffer, so on success the pattern itself is
// the new folder's path. An empty string means failure. An unset or empty TMPDIR falls back to
// /tmp.
std::string MakeTempFolder(const char* what) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-bench-" + what + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// One key serves three uses that must agree: the file's path under the host's folder, the end of
// its URL and the name asked of the service.
std::string Key(int i) { return "Previews/1/pic" + std::to_string(i) + ".png"; }

// The folder served and its catalogue, made once for the whole program.
class Host {
public:
    // The order matters: the files must be there before the catalogue is built from their folder,
    // and the catalogue is saved into that same folder so the server can hand it out too.
    Host() : root_(MakeTempFolder("host")) {
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, '\0');
            // The first byte of file i is i and each later one is 7 more, wrapped to a byte, so no
            // two of the 100 files have the same content. Byte 10 of file 3 is 10 * 7 + 3 = 73.
            for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>(b * 7 + static_cast<size_t>(i));
            fs::create_directories(fs::path(root_ + "/" + Key(i)).parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the catalogue is built.
            std::ofstream(root_ + "/" + Key(i), std::ios::binary) << bytes;
        }
        Engine::ContentCatalogResult built = Engine::ContentCatalog::BuildFromFolder(root_);
        ok_ = built.ok() && built.catalog.Save(root_ + "/" + Engine::ContentCatalog::kFileName).ok;
        server_.set_mount_point("/", root_);
        // Without it each answer waits out a delayed ACK (about 40 ms) and hides the client cost.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server stops, hence the thread. The port is already
        // known from the bind, and the wait that follows holds the constructor until requests can
        // be answered.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Host() {
        // Stopping comes first because it makes the listening thread return; a join before it
        // would wait forever.
        server_.stop();
        thread_.join();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    bool ok() const { return ok_ && port_ > 0; }
    std::string CatalogUrl() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + Engine::ContentCatalog::kFileName;
    }

private:
    std::string root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    bool ok_ = false;
};

// Built on the first call and kept until the program exits, so the benchmarks share one server and
// the making of its files falls outside their timed loops.
Host& SharedHost() {
    static Host host;
    return host;
}

// The condition is tested before the first frame, so something already finished costs no frame.
// There is no time limit: the condition has to come true at some point.
template <class Done>
void RunFramesUntil(const Done& done) {
    while (!done()) {
        Engine::Time::BeginFrame();
        Engine::World::Get().Step();
    }
}

// A service on a fresh cache with the host's catalogue in it.
std::unique_ptr<Engine::ContentService> FreshService(const std::string& cache, bool& ok) {
    auto service = std::make_unique<Engine::ContentService>(cache);
    ok = service->AddRemoteCatalog("main", SharedHost().CatalogUrl()).empty();
    Engine::Task<void> update = service->UpdateCatalogs({"main"});
    RunFramesUntil([&] { return update.isDone(); });
    // Success needs both the adding and the update. The service is returned either way, so callers
    // have to look at ok before using it.
    ok = ok && update.result().ok();
    return service;
}

void BM_SequentialSmallDownloads(benchmark::State& state) {
    Engine::Logging::SetStderrEnabled(false);
    if (!SharedHost().ok()) {
        state.SkipWithError("could not set up the content host");
        return;
    }
    for (auto _ : state) {
        // Only the 100 downloads are timed. The cache folder and catalogue are made anew for each
        // iteration, as a reused cache would already hold the files and nothing would be fetched.
        state.PauseTiming();
        const std::string cache = MakeTempFolder("cache");
        bool ok = false;
        auto service = FreshService(cache, ok);
        if (!ok) {
            state.SkipWithError("catalogue update failed");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFiles; ++i) {
            Engine::ContentDownload d = service->Download(Key(i));
            // Waiting here keeps the downloads strictly one after another, so the total is a sum
            // of single requests with no overlap.
            RunFramesUntil([&] { return d.isDone(); });
            if (!d.task().result().ok()) {
                state.SkipWithError(d.task().result().error().c_str());
                break;
            }
        }
        state.PauseTiming();
        // Outstanding work is drained first, then the service goes, and only then its folder, so
        // nothing is still using the cache when it is deleted.
        RunFramesUntil([] { return Engine::ContentService::pendingCount() == 0; });
        service.reset();
        std::error_code ec;
        fs::remove_all(cache, ec);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFiles);
    // The rate flag gives downloads per second over all iterations and the invert flag turns that
    // into seconds per download: 100 downloads in 50 ms are 2,000 a second, shown as 0.5 ms.
    state.counters["per_download"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Http::Shutdown();
}
// Real time is used because much of a download is spent in other threads, which the main thread's
// CPU time would miss.
BENCHMARK(BM_SequentialSmallDownloads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100 requests straight through Http::Get: the service's overhead is the difference.
void BM_SequentialSmallGetsWithoutService(benchmark::State& state) {
    if (!SharedHost().ok()) {
        state.SkipWithError("could not set up the content host");
        return;
    }
    std::string base = SharedHost().CatalogUrl();
    // Cuts the catalogue's file name but keeps the slash before it, so a key can be appended
    // directly.
    base.erase(base.rfind('/') + 1);
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            bool done = false, ok = false;
            Engine::Http::Get(base + Key(i), [&](Engine::HttpResponse&& r) {
                done = true;
                ok = r.ok();
            });
            // The callback writes to done and ok by reference, so this pass of the loop must not
            // end before it has run.
            RunFramesUntil([&] { return done; });
            if (!ok) {
                state.SkipWithError("request failed");
                break;
            }
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFiles);
    state.counters["per_request"] =
        benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Http::Shutdown();
}
BENCHMARK(BM_SequentialSmallGetsWithoutService)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DownloadSizeOfCachedKey(benchmark::State& state) {
    Engine::Logging::SetStderrEnabled(false);
    if (!SharedHost().ok()) {
        state.SkipWithError("could not set up the content host");
        return;
    }
    const std::string cache = MakeTempFolder("cache");
    bool ok = false;
    auto service = FreshService(cache, ok);
    Engine::ContentDownload d = service->Download(Key(0));
    RunFramesUntil([&] { return d.isDone(); });
    if (!ok || !d.task().result().ok()) {
        state.SkipWithError("could not fill the cache");
        return;
    }
    for (auto _ : state) {
        Engine::Task<int64_t> size = service->GetDownloadSize(Key(0));
        // A cached key has 0 bytes left to download, and the answer has to be ready as soon as the
        // call returns: no frame is run here, so a task that needed one would count as an error.
        if (!size.isDone() || !size.result().ok() || size.result().value() != 0) state.SkipWithError("not cached");
    }
    RunFramesUntil([] { return Engine::ContentService::pendingCount() == 0; });
    service.reset();
    std::error_code ec;
    fs::remove_all(cache, ec);
    Engine::Http::Shutdown();
}
BENCHMARK(BM_DownloadSizeOfCachedKey);

}  // namespace
