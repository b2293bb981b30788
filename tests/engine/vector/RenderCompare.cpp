/*
 * Renders an SVG with the external rsvg-convert tool and compares images pixel by pixel. The
 * reference render comes back as three-channel RGB, the layout the comparisons index into.
 * Agreement scores closeness of colour and InkIoU scores overlap of dark areas; both return 0 for
 * images of different sizes.
 */
#include "RenderCompare.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Png.hpp"
#include "engine/storage/FileIO.hpp"

namespace VectorTest {
using namespace Engine;

// Writes rsvg.png and rsvg.err into workDir, replacing earlier ones, so calls running at the same
// time need separate folders. `error` should come in empty.
Image RsvgRender(const std::string& svgPath, int width, int height, const std::string& workDir, std::string& error) {
    const std::string out = workDir + "/rsvg.png";
    std::ostringstream cmd;
    cmd << "rsvg-convert -w " << width << " -h " << height << " -b white -o '" << out << "' '" << svgPath << "' 2>'"
        << workDir << "/rsvg.err'";
    Image image;
    // A missing tool also ends here, as the shell then returns a non-zero status.
    if (std::system(cmd.str().c_str()) != 0) {
        error = "rsvg-convert failed: " + cmd.str();
        return image;
    }
    FileData data = ReadFile(out);
    Image rgba;
    if (!data || !Png::Decode(*data.bytes, rgba, error)) {
        // When the read fails, Decode is skipped and has set no message, so the reader's own is
        // used.
        if (error.empty()) error = data.error;
        return image;
    }
    image.width = rgba.width;
    image.height = rgba.height;
    image.channels = 3;
    image.pixels.resize(static_cast<size_t>(rgba.width) * rgba.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(rgba.width) * rgba.height; i < n; ++i) {
        // Composited on white already; drop alpha.
        for (int c = 0; c < 3; ++c) image.pixels[i * 3 + c] = rgba.pixels[i * 4 + c];
    }
    return image;
}

// `diff` must not be one of the inputs, as it is overwritten before they are compared.
double Agreement(const Image& a, const Image& b, int tolerance, Image* diff) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 0.0;
    if (diff) {
        *diff = a;
        diff->channels = 3;
        diff->pixels.assign(static_cast<size_t>(a.width) * a.height * 3, 0);
    }
    size_t agree = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(int(p[c]) - int(q[c])) <= tolerance;
            agree += same;
            if (diff) {
                uint8_t* d = diff->pixels.data() + (static_cast<size_t>(y) * a.width + x) * 3;
                // Maps 0..255 to 191..254, pale enough for the magenta to stand out.
                if (same)
                    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(191 + p[c] / 4);
                else
                    d[0] = 255, d[1] = 0, d[2] = 255;
            }
        }
    return double(agree) / (double(a.width) * a.height);
}

// The weights add up to 1, so white gives 0 and pure red 0.701.
double Ink(const Image& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return 1.0 - (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
}

double InkIoU(const Image& a, const Image& b, double threshold) {
    if (a.width != b.width || a.height != b.height) return 0.0;
    size_t both = 0, either = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool p = Ink(a, x, y) > threshold, q = Ink(b, x, y) > threshold;
            both += p && q;
            either += p || q;
        }
    // Two images without ink agree completely, which also avoids dividing by zero.
    return either ? double(both) / double(either) : 1.0;
}

// Files under the same name are replaced, and passing `ec` keeps a failed folder creation from
// throwing.
std::string KeepForDebugging(const Image& image, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "tintora-vector-render";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / name).string();
    AtomicWrite(path, Png::Encode(image));
    return path;
}

}  // namespace VectorTest
