// SVG import, distance-field generation and asset load: the figures a picture's first open and
// the authoring tool's import depend on.
#include <chrono>
#include <filesystem>
#include <cmath>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/storage/FileIO.hpp"
#include "engine/vector/DistanceField.hpp"
#include "engine/vector/PolygonOps.hpp"
#include "engine/vector/SdfPng.hpp"
#include "engine/vector/SvgImport.hpp"

using namespace Engine;

namespace {
// Two decimals are enough for the coordinates here, which stay around a thousand at most and so
// fit the buffer easily; a longer result would be cut off by snprintf, not overrun it.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Shared by the SVG and ring builders. Each sets it before drawing numbers, so its input does not
// depend on which benchmarks ran earlier.
unsigned g_seed = 1;
// A linear congruential generator; unsigned overflow wraps, which the step relies on. The low 8
// bits are dropped and the other 24 divided by 2^24, giving a fraction from 0 up to but not
// including 1. With the range 50 to 950, a fraction of 0.5 gives 500.
double Rand(double lo, double hi) {
    g_seed = g_seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((g_seed >> 8) / double(1 << 24));
}

// 2,000 overlapping closed paths of cubic, quadratic and arc segments on a 1000-unit canvas,
// every fifth one with an outline.
std::string LargeSvg(int paths) {
    g_seed = 7;
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'>";
    for (int i = 0; i < paths; ++i) {
        // The three draws happen in the order x, y, r, since declarators are initialised from left
        // to right. Reordering them would change the whole picture for the same seed.
        const double x = Rand(50, 950), y = Rand(50, 950), r = Rand(8, 40);
        // The sum always has six digits, so it reads as a valid hex colour: path 0 gets #100000
        // and path 1999 gets #101999. Up to 800,000 paths no two share a fill.
        s += "<path fill='#" + std::to_string(100000 + i % 800000) + "' d='M" + Num(x - r) + " " + Num(y) + " C" +
             Num(x - r) + " " + Num(y - r) + " " + Num(x) + " " + Num(y - r * 1.3) + " " + Num(x + r * 0.5) + " " +
             Num(y - r * 0.8) + " Q" + Num(x + r * 1.2) + " " + Num(y - r * 0.2) + " " + Num(x + r) + " " + Num(y) +
             " A" + Num(r) + " " + Num(r * 0.7) + " 30 0 1 " + Num(x - r * 0.2) + " " + Num(y + r) + " S" +
             Num(x - r * 1.1) + " " + Num(y + r * 0.6) + " " + Num(x - r) + " " + Num(y) + "Z'";
        // The stroke attributes must stay last in the tag: PathsSvg removes them by cutting from "
        // stroke=" to the tag's end.
        if (i % 5 == 0) s += " stroke='#000' stroke-width='2' stroke-linejoin='round'";
        s += "/>";
    }
    return s + "</svg>";
}

// An emoji-sized picture as the openmoji set draws one: a few dozen coloured shapes, then the
// outlines in the "line" group.
std::string EmojiSvg() {
    std::string s = "<svg id='emoji' viewBox='0 0 72 72' xmlns='http://www.w3.org/2000/svg'><g id='color'>";
    s += "<circle cx='36' cy='36' r='23' fill='#FCEA2B'/>";
    // 0.2618 rad is about 15 degrees, so 24 shapes go once round a circle of radius 15 about the
    // centre. Shape 6 starts near (36, 51).
    for (int i = 0; i < 24; ++i) {
        const double a = i * 0.2618, x = 36 + 15 * std::cos(a), y = 36 + 15 * std::sin(a);
        s += "<path fill='#F4AA41' d='M" + Num(x) + " " + Num(y) + " q3 -4 6 0 t6 0 a3 3 0 0 1 -12 0z'/>";
    }
    s += "<ellipse cx='29' cy='30' rx='3' ry='4' fill='#fff'/><ellipse cx='43' cy='30' rx='3' ry='4' fill='#fff'/>";
    s += "</g><g id='line'>";
    s += "<circle cx='36' cy='36' r='23' fill='none' stroke='#000' stroke-linecap='round' stroke-linejoin='round' "
         "stroke-miterlimit='10' stroke-width='2'/>";
    s += "<path d='M30,31a2,2,0,1,1-4,0a2,2,0,1,1,4,0'/><path d='M46,31a2,2,0,1,1-4,0a2,2,0,1,1,4,0'/>";
    // The same angles and path data as the coloured shapes, so each outline lies on the edge of
    // its fill.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 0.2618, x = 36 + 15 * std::cos(a), y = 36 + 15 * std::sin(a);
        s += "<path fill='none' stroke='#000' stroke-linecap='round' stroke-linejoin='round' stroke-width='2' d='M" +
             Num(x) + " " + Num(y) + " q3 -4 6 0 t6 0 a3 3 0 0 1 -12 0z'/>";
    }
    s += "<path fill='none' stroke='#000' stroke-linecap='round' stroke-linejoin='round' stroke-width='2' "
         "d='M45.8149,44.9293c-2.8995,1.6362-6.2482,2.5699-9.8149,2.5699s-6.9153-0.9336-9.8149-2.5699'/>";
    return s + "</g></svg>";
}

void BM_ImportLargeSvg(benchmark::State& state) {
    const std::string svg = LargeSvg(2000);
    SvgImportOptions o;
    o.makeLineArtField = state.range(0) != 0;
    // Outlives the loop because each result is destroyed at the end of its iteration; the counter
    // shows the last one.
    size_t layers = 0;
    for (auto _ : state) {
        SvgImportResult r = ImportSvg(svg, o);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        layers = r.asset.layers.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(BM_ImportLargeSvg)->ArgName("field")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// `paths` closed paths as LargeSvg draws them; with line art every one has a black outline,
// as a colouring page's shapes have, else none has.
std::string PathsSvg(int paths, bool lineArt) {
    std::string s = LargeSvg(paths);
    if (lineArt) {
        for (size_t at = s.find("<path "); at != std::string::npos; at = s.find("<path ", at + 1)) {
            const size_t end = s.find("/>", at);
            const std::string tag = s.substr(at, end - at);
            // The leading space and the equals sign keep "stroke-width" from matching. Paths that
            // already have an outline keep it. The insertion lies beyond `at`, so the search for
            // the next path still starts from a valid place.
            if (tag.find(" stroke=") == std::string::npos) s.insert(end, " stroke='#000' stroke-width='2'");
        }
    } else {
        // Each pass erases one match along with the width and join that follow it, so the loop
        // ends when no outline is left.
        for (size_t at = s.find(" stroke="); at != std::string::npos; at = s.find(" stroke=")) {
            const size_t end = s.find("/>", at);
            s.erase(at, end - at);
        }
    }
    return s;
}

// What `tintora-studio import` does with a picture: import, field, its PNG and the asset file.
void BM_ImportPaths(benchmark::State& state) {
    const int paths = static_cast<int>(state.range(0));
    const bool lineArt = state.range(1) != 0;
    const std::string svg = PathsSvg(paths, lineArt);
    // The process id keeps two runs at the same time from sharing, and then deleting, one
    // directory.
    const std::string dir = std::filesystem::temp_directory_path() / ("bench_vector_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SvgImportOptions o;
    o.rasterFrontPath = dir + "/p_raster_front.png";
    size_t layers = 0;
    for (auto _ : state) {
        SvgImportResult r = ImportSvg(svg, o);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        // Saving is part of the measured time; each iteration writes over the same file.
        if (!r.asset.Save(dir + "/p.asset")) state.SkipWithError("could not save");
        layers = r.asset.layers.size();
    }
    std::filesystem::remove_all(dir);
    state.counters["layers"] = static_cast<double>(layers);
}
// The product of both lists gives eight runs, from 100 paths without line art to 5000 with it.
BENCHMARK(BM_ImportPaths)
    ->ArgNames({"paths", "lineart"})
    ->ArgsProduct({{100, 500, 2000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A shipped picture, with and without making its field.
void BM_ImportShippedPicture(benchmark::State& state) {
    // Read once before the loop, so disk time is not counted. A failed read skips the benchmark
    // before `bytes` is dereferenced.
    FileData svg = ReadFile(std::string(TINTORA_SOURCE_DIR) + "/tools/content-src/1/lion_color.svg");
    if (!svg) {
        state.SkipWithError(svg.error.c_str());
        return;
    }
    SvgImportOptions o;
    o.makeLineArtField = state.range(0) != 0;
    for (auto _ : state) {
        SvgImportResult r = ImportSvg(*svg.bytes, o);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportShippedPicture)->ArgName("field")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportEmoji(benchmark::State& state) {
    const std::string svg = EmojiSvg();
    SvgImportOptions o;
    o.makeLineArtField = state.range(0) != 0;
    for (auto _ : state) {
        SvgImportResult r = ImportSvg(svg, o);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportEmoji)->ArgName("field")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same picture without its line art: the regions alone.
void BM_ImportEmojiWithoutLineArt(benchmark::State& state) {
    std::string svg = EmojiSvg();
    // The marker must match EmojiSvg's text exactly. The colour group is already closed just
    // before it, so only the svg element needs its end tag.
    svg = svg.substr(0, svg.find("<g id='line'>")) + "</svg>";
    SvgImportOptions o;
    o.makeLineArtField = false;
    for (auto _ : state) {
        SvgImportResult r = ImportSvg(svg, o);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportEmojiWithoutLineArt)->Unit(benchmark::kMillisecond);

// Outlines of 60 rings and strokes crossing a 2048 px field.
ClipperLib::Paths LineArtPolygons() {
    // A fixed seed, so the benchmarks that use these polygons all work on identical shapes.
    g_seed = 3;
    std::vector<Subpath> rings;
    for (int i = 0; i < 60; ++i) {
        const double cx = Rand(-4, 4), cy = Rand(-4, 4), r = Rand(0.2, 2);
        Subpath s;
        s.closed = true;
        // 200 steps of 0.0314159 rad make one full turn. The last point stops a step short of the
        // first, and the closed flag joins them.
        for (int k = 0; k < 200; ++k)
            s.points.push_back({cx + r * std::cos(k * 0.0314159), cy + r * std::sin(k * 0.0314159)});
        rings.push_back(s);
    }
    PolygonOps::StrokeStyle stroke;
    stroke.width = 0.05;
    stroke.join = PolygonOps::LineJoin::Round;
    return PolygonOps::Stroke(rings, stroke, 0.002);
}

void BM_SdfGeneration2048(benchmark::State& state) {
    const ClipperLib::Paths lines = LineArtPolygons();
    for (auto _ : state) {
        // The field made in two steps, coverage first and then distances. BM_SdfField2048 gets its
        // field from a single call with the same polygons, size and scale, so the two times can be
        // compared.
        const std::vector<float> coverage =
            DistanceField::Coverage(lines, PolygonOps::kUnitsPerWorld, 2048, 2048, 204.8);
        SdfImage f = DistanceField::FromCoverage(coverage, 2048, 2048, 16);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}
BENCHMARK(BM_SdfGeneration2048)->Unit(benchmark::kMillisecond);

void BM_SdfField2048(benchmark::State& state) {
    const ClipperLib::Paths lines = LineArtPolygons();
    for (auto _ : state) {
        SdfImage f = DistanceField::Field(lines, PolygonOps::kUnitsPerWorld, 2048, 2048, 204.8, 16);
        benchmark::DoNotOptimize(f.pixels.data());
    }
}
BENCHMARK(BM_SdfField2048)->Unit(benchmark::kMillisecond);

void BM_SdfPngEncode2048(benchmark::State& state) {
    const ClipperLib::Paths lines = LineArtPolygons();
    // Made once outside the loop, so only the PNG encoding is timed.
    const SdfImage f = DistanceField::FromCoverage(
        DistanceField::Coverage(lines, PolygonOps::kUnitsPerWorld, 2048, 2048, 204.8), 2048, 2048, 16);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = EncodeSdfPng(f);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // Converted to double before the division, so the fraction of a kilobyte is kept.
    state.counters["png_kb"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_SdfPngEncode2048)->Unit(benchmark::kMillisecond);

// 2,000 layers of 120 vertices and 118 triangles each, as a large picture has them.
VectorAsset LargeAsset() {
    VectorAsset a;
    a.canvas = Rect(-5, -5, 10, 10);
    for (int i = 0; i < 2000; ++i) {
        VectorLayer l;
        l.name = "path" + std::to_string(i);
        VectorShape s;
        // Lays the layers out in 50 columns and 40 rows over the canvas; i / 50 is whole-number
        // division. Layer 51 is in column 1 of row 1, centred at (-4.8, -4.75).
        const float cx = float(i % 50) * 0.2f - 5, cy = float(i / 50) * 0.25f - 5;
        for (int k = 0; k < 120; ++k)
            s.vertices.push_back({cx + 0.1f * std::cos(k * 0.05236f), cy + 0.1f * std::sin(k * 0.05236f)});
        // A fan around vertex 0: k runs from 1 to 118, giving (0, 1, 2) up to (0, 118, 119). This
        // covers the shape without gaps because the outline is convex.
        for (uint32_t k = 1; k + 1 < 120; ++k) s.triangles.insert(s.triangles.end(), {0u, k, k + 1});
        // Needs the finished vertices, and must come before the shape is moved into its layer.
        s.UpdateBounds();
        l.shapes.push_back(std::move(s));
        a.layers.push_back(std::move(l));
    }
    return a;
}

void BM_AssetLoad2000Layers(benchmark::State& state) {
    // Built and serialised once in memory, so the loop times the loading of the bytes with no file
    // access.
    const std::string bytes = LargeAsset().ToBytes();
    for (auto _ : state) {
        AssetLoadResult r = VectorAsset::LoadBytes(bytes);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_AssetLoad2000Layers)->Unit(benchmark::kMillisecond);

}  // namespace
