// The community server under a burst of list requests: 200 clients ask for the random list at
// once, as many app instances opening the community page. Reports requests per second and the
// 99th-percentile latency. Loopback only; every request has a time-out.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/content-server/ContentServer.hpp"
#include "tools/content-server/Md5.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 200;
constexpr int kPublications = 240;
const std::string kReadKey = "BenchRead1";
const std::string kWriteKey = "BenchWrite";

fs::path MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-bench-server-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return ::mkdtemp(buf.data()) ? fs::path(buf.data()) : fs::path();
}

void BM_ServerConcurrentListRequests(benchmark::State& state) {
    const fs::path root = MakeTempFolder();
    if (root.empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    fs::create_directories(root / "content");
    Tintora::Server::ServerSettings settings;
    settings.contentDir = (root / "content").string();
    settings.dbPath = (root / "community.db").string();
    settings.readKey = kReadKey;
    settings.writeKey = kWriteKey;
    settings.dataSegment = "community";
    Tintora::Server::ContentServer server(settings);
    std::string error;
    if (!server.Open(error) || !server.Bind(0, error) || !server.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int port = server.Port();

    {
        httplib::Client seed("127.0.0.1", port);
        seed.set_keep_alive(true);
        const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(4096, 'p');
        for (int i = 0; i < kPublications; ++i) {
            httplib::MultipartFormDataItems items = {
                {"myimage", png, "user" + std::to_string(i) + ".png", "image/png"},
                {"secret_key", Tintora::Server::Md5Hex(kWriteKey), "", ""},
                {"picture_id", std::to_string(i % 12) + "_color_pic" + std::to_string(i % 12), "", ""},
            };
            auto res = seed.Post("/community/uploader/", items);
            if (!res || res->status != 200) {
                state.SkipWithError("seeding failed");
                return;
            }
        }
    }

    const std::string path = "/community/uploader/?get_by=random&secret_key=" + Tintora::Server::Md5Hex(kReadKey);
    std::vector<double> latencies;
    double totalSeconds = 0;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        std::vector<double> round(kClients, 0.0);
        std::latch go(kClients + 1);
        std::vector<std::thread> clients;
        clients.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_connection_timeout(5);
                client.set_read_timeout(5);
                go.arrive_and_wait();
                auto t0 = Clock::now();
                auto res = client.Get(path.c_str());
                round[static_cast<size_t>(i)] = std::chrono::duration<double>(Clock::now() - t0).count();
                if (!res || res->status != 200 || res->body.size() < 100) failures.fetch_add(1);
            });
        }
        go.arrive_and_wait();
        auto start = Clock::now();
        for (std::thread& t : clients) t.join();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        latencies.insert(latencies.end(), round.begin(), round.end());
    }
    server.Stop();
    std::error_code ec;
    fs::remove_all(root, ec);

    if (latencies.empty() || totalSeconds <= 0) return;
    std::sort(latencies.begin(), latencies.end());
    size_t p99 = std::min(latencies.size() - 1, static_cast<size_t>(static_cast<double>(latencies.size()) * 0.99));
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / totalSeconds;
    state.counters["p99_ms"] = latencies[p99] * 1000.0;
    state.counters["failures"] = failures.load();
    if (failures.load() > 0) state.SkipWithError("some requests failed");
}

BENCHMARK(BM_ServerConcurrentListRequests)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
