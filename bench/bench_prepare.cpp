// Preparing the shipped pictures for the gallery in one go, as `tintora-studio prepare` does:
// import, numbers, gallery preview and catalogue record of every picture. Goal: the whole set
// under 10 s on this machine. Counters: pictures, the median and the slowest picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/studio/StudioCommands.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kSource = TINTORA_SOURCE_DIR;

// "... , 123 ms" at the end of each progress line.
std::vector<double> PictureTimes(const std::string& out) {
    std::vector<double> ms;
    std::istringstream is(out);
    for (std::string line; std::getline(is, line);) {
        if (line.rfind("[", 0) != 0) continue;
        const size_t comma = line.rfind(", ");
        if (comma == std::string::npos) continue;
        ms.push_back(std::atof(line.c_str() + comma + 2));
    }
    return ms;
}

void BM_PrepareShippedPictures(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "bench-prepare-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir / "content");
        fs::create_directories(dir / "content");
        fs::copy_file(kSource + "/assets/content/my_data.xml", dir / "content" / "my_data.xml");
        std::ostringstream out, err;
        state.ResumeTiming();
        const int status = Tintora::Studio::StudioCommands::Run(
            {"prepare", kSource + "/tools/content-src", "--catalogue", (dir / "content" / "my_data.xml").string()}, out,
            err);
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        times = PictureTimes(out.str());
    }
    fs::remove_all(dir);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["pictures"] = static_cast<double>(times.size());
    state.counters["median_picture_ms"] = times[times.size() / 2];
    state.counters["slowest_picture_ms"] = times.back();
}

}  // namespace

BENCHMARK(BM_PrepareShippedPictures)->Unit(benchmark::kMillisecond)->Iterations(3);
