// The local content and community server under load, over loopback only: a burst of list
// requests on new connections, 200 keep-alive clients on the picture catalogue and on the
// community list, and ordinary requests while 300 slow or silent sockets hold connections.
// Reports requests per second and latency percentiles; every socket has a time-out.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/e2e/server/ServerLoad.hpp"
#include "tools/content-server/ContentServer.hpp"
#include "tools/content-server/Md5.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs a real server on a loopback port and measures it under three kinds of load: a simultaneous
// burst, long keep-alive traffic, and single requests beside sockets that hog connections. Each
// benchmark builds its own BenchServer and must check its error text before using it, since the
// constructor reports failure there. Loads are timed by hand and passed to SetIterationTime, which
// keeps server start and seeding out of the result. Latencies are kept in seconds and turned into
// milliseconds only when reported.
constexpr int kClients = 200;
constexpr int kPublications = 240;
constexpr double kLoadSeconds = 3.0;
const std::string kReadKey = "BenchRead1";
const std::string kWriteKey = "BenchWrite";

// Uses TMPDIR when it is set and not empty, otherwise /tmp. mkdtemp overwrites the X characters in
// place, so it needs a writable, zero-terminated buffer; an empty path means it failed.
fs::path MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-bench-server-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return ::mkdtemp(buf.data()) ? fs::path(buf.data()) : fs::path();
}

// A server in a temp folder with the shipped picture catalogue and 240 publications.
class BenchServer {
public:
    // Each failing step sets error and returns, leaving a partly built object that the destructor
    // can still clean up. An empty error means the server is running and fully seeded.
    BenchServer() : root_(MakeTempFolder()) {
        if (root_.empty()) {
            error = "no temp folder";
            return;
        }
        std::error_code ec;
        fs::create_directories(root_ / "content");
        fs::copy_file(fs::path(TINTORA_SOURCE_DIR) / "assets/content/my_data.xml", root_ / "content/my_data.xml", ec);
        if (ec) {
            error = "no shipped my_data.xml";
            return;
        }
        Tintora::Server::ServerSettings settings;
        settings.contentDir = (root_ / "content").string();
        settings.dbPath = (root_ / "community.db").string();
        settings.readKey = kReadKey;
        settings.writeKey = kWriteKey;
        settings.dataSegment = "community";
        server = std::make_unique<Tintora::Server::ContentServer>(settings);
        // The steps run in this order and stop at the first failure. Port 0 asks the system for a
        // free port, which Port() then returns.
        if (!server->Open(error) || !server->Bind(0, error) || !server->Start(error)) {
            if (error.empty()) error = "start failed";
            return;
        }
        httplib::Client seed("127.0.0.1", server->Port());
        seed.set_keep_alive(true);
        seed.set_read_timeout(10);
        // The eight-byte PNG signature plus 4,096 filler bytes, 4,104 in all; there are no real
        // image chunks behind it.
        const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(4096, 'p');
        for (int i = 0; i < kPublications; ++i) {
            httplib::MultipartFormDataItems items = {
                {"myimage", png, "user" + std::to_string(i) + ".png", "image/png"},
                {"secret_key", Tintora::Server::Md5Hex(kWriteKey), "", ""},
                {"picture_id", std::to_string(i % 12) + "_color_pic" + std::to_string(i % 12), "", ""},
            };
            auto res = seed.Post("/community/uploader/", items);
            // One refused upload ends the set-up, so no benchmark runs against a shorter list than
            // intended.
            if (!res || res->status != 200) {
                error = "seeding failed";
                return;
            }
        }
    }
    // The server is stopped and destroyed before the folder goes, because its database and content
    // are in there. Both checks matter after a failed constructor, when either member may be
    // empty.
    ~BenchServer() {
        if (server) server->Stop();
        server.reset();
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    // Valid only once error has been found empty, as server may be null before that.
    int Port() const { return server->Port(); }

    std::string error;
    std::unique_ptr<Tintora::Server::ContentServer> server;

private:
    fs::path root_;
};

// Built on the first call and then shared. Initialisation of a local static is thread-safe, which
// matters because the burst clients call this from many threads at once.
const std::string& ListPath() {
    static const std::string path =
        "/community/uploader/?get_by=random&secret_key=" + Tintora::Server::Md5Hex(kReadKey);
    return path;
}

void Report(benchmark::State& state, const ServerLoad::Figures& f) {
    state.counters["requests_per_s"] = f.PerSecond();
    state.counters["p50_ms"] = f.PercentileMs(0.50);
    state.counters["p99_ms"] = f.PercentileMs(0.99);
    // Takes the last element as the maximum, so the latencies must arrive in ascending order.
    state.counters["max_ms"] = f.latencies.empty() ? 0 : f.latencies.back() * 1000.0;
    state.counters["failures"] = static_cast<double>(f.failures);
}

void BM_ServerConcurrentListRequests(benchmark::State& state) {
    BenchServer bench;
    if (!bench.error.empty()) return state.SkipWithError(bench.error.c_str());
    const int port = bench.Port();
    std::vector<double> latencies;
    double totalSeconds = 0;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        // One slot per client, sized up front, so the threads write their latencies without a
        // lock.
        std::vector<double> round(kClients, 0.0);
        // Counts the 200 clients and the main thread, so nobody passes until all 201 have arrived
        // and thread creation stays out of the timing.
        std::latch go(kClients + 1);
        std::vector<std::thread> clients;
        clients.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            // The index is captured by value because the loop changes it; the references stay
            // valid because the threads are joined within the iteration.
            clients.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_connection_timeout(5);
                client.set_read_timeout(5);
                go.arrive_and_wait();
                auto t0 = Clock::now();
                auto res = client.Get(ListPath().c_str());
                round[static_cast<size_t>(i)] = std::chrono::duration<double>(Clock::now() - t0).count();
                // A failed request counts here, yet its elapsed time stays among the latencies.
                if (!res || res->status != 200 || res->body.size() < 100) failures.fetch_add(1);
            });
        }
        go.arrive_and_wait();
        auto start = Clock::now();
        for (std::thread& t : clients) t.join();
        // Runs until the last client is done, so one slow answer lengthens the whole round.
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        latencies.insert(latencies.end(), round.begin(), round.end());
    }
    if (latencies.empty() || totalSeconds <= 0) return;
    std::sort(latencies.begin(), latencies.end());
    // Ten rounds of 200 give 2,000 latencies and index 1980; the min keeps the index inside the
    // vector.
    size_t p99 = std::min(latencies.size() - 1, static_cast<size_t>(static_cast<double>(latencies.size()) * 0.99));
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / totalSeconds;
    state.counters["p99_ms"] = latencies[p99] * 1000.0;
    state.counters["failures"] = failures.load();
    if (failures.load() > 0) state.SkipWithError("some requests failed");
}
BENCHMARK(BM_ServerConcurrentListRequests)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// 200 keep-alive clients for 3 s on one path.
void KeepAliveRun(benchmark::State& state, const std::string& path, size_t minBody) {
    BenchServer bench;
    if (!bench.error.empty()) return state.SkipWithError(bench.error.c_str());
    ServerLoad::Figures f;
    for (auto _ : state) {
        f = ServerLoad::KeepAlive(bench.Port(), ServerLoad::Get(path), kClients, kLoadSeconds, minBody);
        // Uses the duration measured by the load run itself. Figures are overwritten per
        // iteration, which loses nothing with the single iteration registered below.
        state.SetIterationTime(f.seconds);
    }
    Report(state, f);
}

void BM_ServerCatalogueFileKeepAlive(benchmark::State& state) { KeepAliveRun(state, "/my_data.xml", 1000); }
BENCHMARK(BM_ServerCatalogueFileKeepAlive)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ServerCommunityListKeepAlive(benchmark::State& state) { KeepAliveRun(state, ListPath(), 1000); }
BENCHMARK(BM_ServerCommunityListKeepAlive)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Ordinary one-shot requests (the catalogue file and the community list by turns) while 150
// sockets dribble their headers and 150 send nothing. A request that is not answered within
// 2 s counts as 2 s; the run stops after 20 s whatever happens.
void BM_ServerWithSlowClients(benchmark::State& state) {
    BenchServer bench;
    if (!bench.error.empty()) return state.SkipWithError(bench.error.c_str());
    ServerLoad::Figures all;
    size_t hogsOpen = 0;
    for (auto _ : state) {
        // Lives until the end of the iteration, so the sockets stay held while the ordinary
        // requests run.
        ServerLoad::Hogs hogs(bench.Port(), 150, 150);
        hogsOpen = hogs.Open();
        auto start = Clock::now();
        auto deadline = start + std::chrono::seconds(20);
        // The deadline is checked between requests, so one already started may finish after it.
        for (int i = 0; i < 100 && Clock::now() < deadline; ++i) {
            // Even turns fetch the catalogue and odd ones the list, one request at a time, so a
            // full run makes 50 of each.
            ServerLoad::Figures one = ServerLoad::OneShots(bench.Port(), i % 2 ? ListPath() : "/my_data.xml", 1, 2000);
            all.failures += one.failures;
            all.latencies.insert(all.latencies.end(), one.latencies.begin(), one.latencies.end());
        }
        all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(all.seconds);
    }
    // Report needs sorted latencies, and they were collected in request order.
    std::sort(all.latencies.begin(), all.latencies.end());
    all.requests = all.latencies.size();
    Report(state, all);
    state.counters["sockets_held"] = static_cast<double>(hogsOpen);
}
BENCHMARK(BM_ServerWithSlowClients)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
