#pragma once
// What the benchmark programs share: the one headless window of a program, a generated picture
// of many small regions, and the clocks the figures are read from.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/render/Window.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace BenchSupport {

// Opened on the first call, at that call's size; null when there is no GL here.
inline Engine::Window* HeadlessWindow(int width, int height, const char* program) {
    static Engine::Window* window = [&] {
        auto* w = new Engine::Window();
        Engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        if (!w->Open(settings, error)) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return w;
    }();
    return window->isOpen() ? window : nullptr;
}

// `count` twelve-sided regions on a grid `cols` wide filling `canvas` row by row; with
// `ownColours` each region gets a colour of its own.
inline Engine::VectorAsset RegionGrid(int count, int cols, Engine::Rect canvas, bool ownColours = false) {
    Engine::VectorAsset asset;
    asset.canvas = canvas;
    const int rows = (count + cols - 1) / cols;
    const float cw = canvas.width / static_cast<float>(cols), ch = canvas.height / static_cast<float>(rows);
    for (int i = 0; i < count; ++i) {
        const float cx = canvas.x + cw * (static_cast<float>(i % cols) + 0.5f);
        const float cy = canvas.y + ch * (static_cast<float>(i / cols) + 0.5f);
        Engine::VectorShape s;
        if (ownColours)
            s.fill = Engine::Color32(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91),
                                     static_cast<uint8_t>(i * 13), 255);
        s.vertices.push_back({cx, cy});
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 12.0f;
            s.vertices.push_back({cx + 0.48f * cw * std::cos(a), cy + 0.48f * ch * std::sin(a)});
        }
        for (uint32_t k = 0; k < 12; ++k) s.triangles.insert(s.triangles.end(), {0u, 1 + k, 1 + (k + 1) % 12});
        s.UpdateBounds();
        Engine::VectorLayer layer;
        layer.name = "layer" + std::to_string(i);
        layer.shapes.push_back(std::move(s));
        asset.layers.push_back(std::move(layer));
    }
    return asset;
}

// The 2,000-region portrait picture (a 40 x 50 grid, 10 units high) the colouring benchmarks use.
inline Engine::VectorAsset Picture2000() { return RegionGrid(2000, 40, Engine::Rect(-2.8125f, -5, 5.625f, 10)); }

inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace BenchSupport
