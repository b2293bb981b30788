// Costs of the HTTP client's own work: checking a downloaded asset's SHA-256, the access digest
// of every community request, escaping query values, and decoding a downloaded 1024 px preview
// (done on the worker thread, so it delays the next answer, not a frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/net/Digest.hpp"
#include "engine/render/ImageDecode.hpp"
#include "engine/net/Url.hpp"
#include "engine/render/Png.hpp"

namespace {

void BM_Sha256Of4MiBAsset(benchmark::State& state) {
    std::string bytes(4u << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 9));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Sha256Hex(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Sha256Of4MiBAsset)->Unit(benchmark::kMillisecond);

void BM_Md5OfAccessKey(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Md5Hex("k3Yr34dX9q"));
}
BENCHMARK(BM_Md5OfAccessKey);

void BM_EscapeQueryValue(benchmark::State& state) {
    const std::string value = "12_color_cat 7f3a9c2e-1b4d-4e8f-9a6b-3c5d7e9f1a2b.png?&=";
    for (auto _ : state) benchmark::DoNotOptimize(Engine::EscapeURL(value));
}
BENCHMARK(BM_EscapeQueryValue);

void BM_DecodePreview1024(benchmark::State& state) {
    Engine::Image image;
    image.width = image.height = 1024;
    image.channels = 4;
    image.pixels.resize(1024u * 1024u * 4u);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>((i / 4) % 1024 < 512 ? 255 : i % 7);
    const std::string png = Engine::Png::Encode(image);
    if (png.empty()) {
        state.SkipWithError("could not encode the test image");
        return;
    }
    Engine::Image out;
    std::string error;
    for (auto _ : state) {
        if (!Engine::DecodeImageRGBA(png, out, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_DecodePreview1024)->Unit(benchmark::kMillisecond);

}  // namespace
