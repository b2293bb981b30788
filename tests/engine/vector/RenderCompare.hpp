#pragma once
// Image comparisons for the render tests: rsvg-convert as the independent reference, pixel
// agreement with a diff picture, and ink coverage.
#include <string>

#include "engine/render/Image.hpp"

namespace VectorTest {

// rsvg-convert's rendering of the SVG at width x height on white, as RGB; empty (and `error`
// set) when the tool is missing or fails.
Engine::Image RsvgRender(const std::string& svgPath, int width, int height, const std::string& workDir,
                         std::string& error);
// Fraction of pixels whose channels all differ by at most `tolerance`; `diff` shows agreeing
// pixels faded and the others in magenta.
double Agreement(const Engine::Image& a, const Engine::Image& b, int tolerance, Engine::Image* diff = nullptr);
// Darkness 0..1 of an RGB pixel (black ink on white = 1).
double Ink(const Engine::Image& image, int x, int y);
// Intersection over union of the pixels darker than `threshold` (0..1 darkness).
double InkIoU(const Engine::Image& a, const Engine::Image& b, double threshold = 0.5);
// Writes a PNG into the kept debugging folder and returns its path.
std::string KeepForDebugging(const Engine::Image& image, const std::string& name);

}  // namespace VectorTest
