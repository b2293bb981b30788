// PNG encoding: the engine's encoder against the one it replaced (stb_image_write: level 4 for
// images, level 8 plus the text chunk for distance fields), on a 1024 px RGBA preview of a
// shipped picture and on a shipped picture's 2,048 px distance field. Each iteration encodes
// with both, so the ratio comes from one run on one machine state:
//   ours_ms, today_ms, speedup = today / ours, ours_kb, today_kb.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/vector/RenderAssetToImage.hpp"
#include "engine/vector/SdfPng.hpp"
#include "engine/vector/VectorAsset.hpp"

// Yesterday's encoder, kept here only to measure against.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace Engine;

namespace {
// Times two PNG encoders on the same image and publishes median times and sizes as counters. The
// input images are built on first use and kept in function-local statics, so the benchmarks share
// them and rendering or decoding is paid for once. The paired benchmarks hand SideBySide an image
// and two callables; an empty image there means the input could not be made and ends in a skip.
// The one-thread benchmarks bypass it and time Png::Encode alone.
const std::string kContent = std::string(TINTORA_SOURCE_DIR) + "/assets/content/";
const char* kPicture = "3/island_color";

// The context is the address of the local string in StbPng, so the encoded bytes collect there.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string StbPng(const uint8_t* pixels, int width, int height, int channels, int level) {
    // The level is a global of stb, not an argument, so it is set before each encode; the callers
    // here use both 4 and 8.
    stbi_write_png_compression_level = level;
    std::string out;
    // The last argument is the row stride and assumes tightly packed rows. A zero return leaves an
    // empty string, which SideBySide reports as a failed encoder.
    if (!stbi_write_png_to_func(Append, &out, width, height, channels, pixels, width * channels)) out.clear();
    return out;
}

// The field's encoder as it was: stb at level 8, then the text chunk spliced in before IEND.
std::string StbSdfPng(const Image& field) {
    std::string png = StbPng(field.pixels.data(), field.width, field.height, 1, 8);
    // A tEXt chunk holds a keyword, a zero byte and the text. The zero is added as a char because
    // a literal converted to a string would end at it. Here that makes 11 + 1 + 9 = 21 bytes.
    const std::string data = std::string("tintora-sdf") + '\0' + "spread=16";
    std::string chunk;
    // Big-endian length of the data alone, without type or checksum: 21 becomes 00 00 00 15 in
    // hex.
    for (int s : {24, 16, 8, 0}) chunk.push_back(static_cast<char>(data.size() >> s));
    chunk += "tEXt" + data;
    uint32_t c = 0xFFFFFFFFu;
    // The PNG checksum covers type and data but not the length, hence the start at byte 4.
    for (size_t i = 4; i < chunk.size(); ++i) {
        c ^= static_cast<unsigned char>(chunk[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int s : {24, 16, 8, 0}) chunk.push_back(static_cast<char>(c >> s));
    // IEND carries no data, so it takes 4 length + 4 type + 4 checksum = 12 bytes, and inserting
    // 12 from the end lands just before it.
    png.insert(png.size() - 12, chunk);
    return png;
}

const Image& Preview1024() {
    static const Image image = [] {
        Image out;
        // Rendering needs the GL context, so the window comes first. A failure at any step yields
        // an empty image, and the static keeps that result for the rest of the run.
        if (!BenchSupport::HeadlessWindow(64, 64, "bench_png")) return out;
        AssetLoadResult asset = VectorAsset::LoadFile(kContent + kPicture + ".asset");
        if (!asset.ok()) return out;
        AssetImageOptions options;
        options.transparentBackground = true;
        AssetImageResult r = RenderAssetToImage(asset.asset, kContent + kPicture + "_raster_front.png", 1024,
                                                VectorColorsMode::Original, options);
        return r.ok() ? r.image : out;
    }();
    return image;
}

const Image& Field2048() {
    static const Image image = [] {
        Image out;
        FileData bytes = ReadFile(kContent + kPicture + "_raster_front.png");
        std::string error;
        Image rgba;
        if (!bytes || !Png::Decode(*bytes.bytes, rgba, error)) return out;
        out.width = rgba.width;
        out.height = rgba.height;
        out.channels = 1;
        out.pixels.resize(static_cast<size_t>(rgba.width) * rgba.height);
        // Keeps the first byte of each four-byte pixel, so grey pixel 3 comes from byte 12.
        for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = rgba.pixels[i * 4];
        return out;
    }();
    return image;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

template <typename Ours, typename Today>
void SideBySide(benchmark::State& state, const Image& image, Ours ours, Today today) {
    if (image.empty()) {
        state.SkipWithError("no input image (no GL context or no shipped picture)");
        return;
    }
    std::vector<double> oursMs, todayMs;
    size_t oursBytes = 0, todayBytes = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const std::string a = ours(image);
        auto t1 = std::chrono::steady_clock::now();
        const std::string b = today(image);
        auto t2 = std::chrono::steady_clock::now();
        if (a.empty() || b.empty()) state.SkipWithError("an encoder failed");
        oursBytes = a.size();
        todayBytes = b.size();
        oursMs.push_back(Ms(t0, t1));
        todayMs.push_back(Ms(t1, t2));
        // Only our own time is reported, in seconds, so MinTime counts that and not the stb half:
        // 50 ms is passed as 0.05.
        state.SetIterationTime(Ms(t0, t1) / 1000.0);
    }
    // Medians: the machine may be shared, and a median shrugs off the odd stall.
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        // nth_element reorders its input, hence the by-value parameter. With an even count this
        // picks the upper middle: 4, 1, 3, 2 gives 3.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double o = median(oursMs), t = median(todayMs);
    state.counters["ours_ms"] = o;
    state.counters["today_ms"] = t;
    state.counters["speedup"] = o > 0 ? t / o : 0;
    state.counters["ours_kb"] = static_cast<double>(oursBytes) / 1024;
    state.counters["today_kb"] = static_cast<double>(todayBytes) / 1024;
    state.counters["size_ratio"] = todayBytes ? static_cast<double>(oursBytes) / static_cast<double>(todayBytes) : 0;
}

void BM_PngPreview1024Rgba(benchmark::State& state) {
    SideBySide(
        state, Preview1024(), [](const Image& i) { return Png::Encode(i); },
        [](const Image& i) { return StbPng(i.pixels.data(), i.width, i.height, i.channels, 4); });
}
BENCHMARK(BM_PngPreview1024Rgba)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_PngField2048Grey(benchmark::State& state) {
    // Filled before the loop so that copying the pixels is not timed; our callable therefore
    // ignores its argument and uses the captured field.
    SdfImage field;
    field.width = Field2048().width;
    field.height = Field2048().height;
    // Matches the spread=16 text that StbSdfPng writes.
    field.spread = 16;
    field.pixels = Field2048().pixels;
    SideBySide(
        state, Field2048(), [&](const Image&) { return EncodeSdfPng(field); },
        [](const Image& i) { return StbSdfPng(i); });
}
BENCHMARK(BM_PngField2048Grey)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Ours alone on one thread: what the encoder costs where no other core is free.
void BM_PngField2048GreyOneThread(benchmark::State& state) {
    // Fetched before the loop, so a first-use decode stays out of the timing.
    const Image& field = Field2048();
    PngEncodeOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Png::Encode(field, options));
}
BENCHMARK(BM_PngField2048GreyOneThread)->Unit(benchmark::kMillisecond);

void BM_PngPreview1024RgbaOneThread(benchmark::State& state) {
    const Image& preview = Preview1024();
    PngEncodeOptions options;
    options.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(Png::Encode(preview, options));
}
BENCHMARK(BM_PngPreview1024RgbaOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
