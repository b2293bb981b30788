// The catalogue parse at start-up and the saved-progress write after every colouring change.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/core/Struct/Vindel/Categories.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

using Tintora::Struct::Vindel::Categories;

namespace {

// One benchmark builds the tags and pictures XML in memory and parses both into a new Categories
// on each iteration. The other fills a single Categories with progress and unlock records, then
// saves it repeatedly into a temporary folder. Preparing the texts and records stays outside the
// timed loops.
constexpr int kPages = 50;
constexpr int kPictures = 10000;

std::string TagsText() {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tags>\n";
    for (int i = 0; i < kPages; ++i) {
        const std::string t = "page" + std::to_string(i);
        // The categoryId is the page's index, the same number DataText writes as a picture's
        // category. Page 1 alone is marked as main.
        s += "  <tag en=\"" + t + "\" ru=\"" + t + "\" es=\"" + t + "\" pt=\"" + t + "\" categoryId=\"" +
             std::to_string(i) + "\" main=\"" + (i == 1 ? "true" : "false") + "\">" + t + "</tag>\n";
    }
    return s + "</tags>\n";
}

// Every picture on its own page and on a second one, orders descending so the sort has work.
std::string DataText() {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    for (int i = 0; i < kPictures; ++i) {
        // Picture 52 goes on page 2 with order 9948 and on page 9 with order 1. The shift of 7
        // modulo 50 never gives the same page twice, and the second orders repeat from 0 to 16, so
        // the sort meets ties too.
        const int page = i % kPages;
        s += "  <picture name=\"pic" + std::to_string(i) + "_color\" category=\"" + std::to_string(page) +
             "\" type=\"" + (i % 3 == 0 ? "Ads" : "Free") +
             "\" online=\"true\" offset=\"0.25\" back=\"false\" raster_back=\"false\" raster_front=\"true\" "
             "color32=\"#FFEEDDFF\" new=\"false\" special=\"false\">\n    <tags>\n      <tag name=\"page" +
             std::to_string(page) + "\" order=\"" + std::to_string(kPictures - i) + "\" />\n      <tag name=\"page" +
             std::to_string((page + 7) % kPages) + "\" order=\"" + std::to_string(i % 17) +
             "\" />\n    </tags>\n  </picture>\n";
    }
    return s + "</data>\n";
}

void BM_CatalogueParse10000Pictures50Pages(benchmark::State& state) {
    // Logging to stderr is off while parsing, so its output adds nothing to the time, and is
    // turned on again afterwards.
    Engine::Logging::SetStderrEnabled(false);
    const std::string tags = TagsText();
    const std::string data = DataText();
    for (auto _ : state) {
        // A new object per iteration keeps earlier pictures out of the parse; freeing it is part
        // of the measured time.
        auto catalogue = std::make_shared<Categories>();
        catalogue->DeserializationTags(tags);
        catalogue->DeserializationData(data);
        benchmark::DoNotOptimize(catalogue->allItems.size());
    }
    Engine::Logging::SetStderrEnabled(true);
    state.counters["pictures"] = kPictures;
    state.counters["bytes"] = static_cast<double>(tags.size() + data.size());
}
BENCHMARK(BM_CatalogueParse10000Pictures50Pages)->Unit(benchmark::kMillisecond);

void BM_SavedProgressWrite2000Records(benchmark::State& state) {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/tintora-bench-XXXXXX";
    // mkdtemp writes the final name over the X characters in place, so the string must be
    // writable.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Set before the catalogue loads or saves anything.
    Engine::Application::SetPersistentDataPath(folder);
    Categories catalogue;
    catalogue.LoadSavedData();
    // The names are all different, and the progress values run from 0 to 100: picture 150 gets
    // category 0 and value 49.
    for (int i = 0; i < 2000; ++i)
        catalogue.GetSavedData()->SetFreeModeProgressItem(i % 50, "pic" + std::to_string(i) + "_color", i % 101);
    for (int i = 0; i < 200; ++i)
        catalogue.GetSavedData()->SetUnlockedItem(i % 50, "pic" + std::to_string(i) + "_color");
    for (auto _ : state) {
        if (!catalogue.SaveColoredData()) state.SkipWithError("write failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavedProgressWrite2000Records)->Unit(benchmark::kMillisecond);

}  // namespace
