// Setting 200 preference keys and saving them (one atomic write of the whole file).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"

namespace {
// Measures rounds of mixed preference writes, each round ending in one save. The store lives in a
// fresh folder made by mkdtemp, where an empty path means failure and skips the benchmark.
// Opening, closing and deleting stay outside the timed loop, and the store is closed before its
// folder is removed.
std::string MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-bench-prefs-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void BM_PrefsSet200AndSave(benchmark::State& state) {
    const std::string folder = MakeTempFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("Key" + std::to_string(i));
    Engine::LogCapture quiet;
    Engine::Prefs::Open(folder);
    int round = 0;
    for (auto _ : state) {
        // Every value depends on round, so each iteration saves different contents from the last.
        ++round;
        for (int i = 0; i < 200; ++i) {
            // Over 200 keys this gives 67 ints, 67 floats and 66 strings.
            switch (i % 3) {
                case 0: Engine::Prefs::SetInt(keys[i], round + i); break;
                case 1:
                    Engine::Prefs::SetFloat(keys[i], static_cast<float>(round) * 0.1f + static_cast<float>(i));
                    break;
                default: Engine::Prefs::SetString(keys[i], "value " + std::to_string(round)); break;
            }
        }
        if (!Engine::Prefs::Save()) state.SkipWithError("save failed");
    }
    Engine::Prefs::Close();
    std::error_code ec;
    // With ec passed in, a failed removal is reported there instead of thrown.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSet200AndSave)->Unit(benchmark::kMicrosecond);
}  // namespace
