#include "engine/vector/DistanceField.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

namespace Engine {
namespace {
constexpr float kFar = 1e20f;  // "no seed": large, yet exact sums with small squares
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds one edge's signed area to the accumulation rows (each row `stride` cells, stride >=
// width + 2). After a running sum along a row, each cell holds the winding-weighted coverage of
// its pixel.
void AccumulateLine(std::vector<float>& acc, int width, int height, int stride, double x0, double y0, double x1,
                    double y1) {
    if (y0 == y1) return;
    double dir = 1.0;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0;
    }
    x0 = std::clamp(x0, 0.0, double(width));
    x1 = std::clamp(x1, 0.0, double(width));
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0;
    if (y0 < 0) x -= y0 * dxdy;
    const int yStart = std::max(0, static_cast<int>(std::floor(y0)));
    const int yEnd = std::min(height, static_cast<int>(std::ceil(y1)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = acc.data() + static_cast<size_t>(y) * stride;
        const double dy = std::min(double(y + 1), y1) - std::max(double(y), y0);
        const double xNext = std::clamp(x + dxdy * dy, 0.0, double(width));
        const double d = dy * dir;
        const double xa = std::min(x, xNext), xb = std::max(x, xNext);
        const double xaFloor = std::floor(xa);
        const int xai = static_cast<int>(xaFloor);
        const double xbCeil = std::ceil(xb);
        const int xbi = static_cast<int>(xbCeil);
        if (xbi <= xai + 1) {
            const double xmf = 0.5 * (x + xNext) - xaFloor;
            row[xai] += static_cast<float>(d - d * xmf);
            row[xai + 1] += static_cast<float>(d * xmf);
        } else {
            const double s = 1.0 / (xb - xa);
            const double x0f = xa - xaFloor;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = xb - xbCeil + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[xai] += static_cast<float>(d * a0);
            if (xbi == xai + 2) {
                row[xai + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[xai + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (xbi - xai - 3) * s;
                row[xbi - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[xbi] += static_cast<float>(d * am);
        }
        x = xNext;
    }
}

// Felzenszwalb & Huttenlocher: d[q] = min over p of (q - p)^2 + f[p], in O(n). Entries of f at
// kFar are left out of the envelope, which makes rows far from any seed cheap. False when every
// entry is far (d is then untouched).
bool Transform1D(const float* f, int n, float* d, int* v, float* z) {
    auto meet = [&](int q, int p) {
        return ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / float(2 * q - 2 * p);
    };
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (f[q] >= kFar) continue;
        if (k < 0) {
            k = 0;
            v[0] = q;
            z[0] = -kInf;
            z[1] = kInf;
            continue;
        }
        float s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);  // z[0] is -inf, so k stays >= 0
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    if (k < 0) return false;
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q)) ++k;
        const float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
    return true;
}

// Squared distance from each pixel to the nearest pixel where `seed` holds; exact up to `reach`
// pixels, and some value beyond reach^2 farther away.
std::vector<float> SquaredDistance(const std::vector<uint8_t>& seed, int width, int height, int reach) {
    // Along columns the seeds are binary, so the distance is a count found by one sweep down and
    // one up, row by row (cache-friendly; the compiler vectorises it).
    const int32_t kNone = reach + 1;
    std::vector<int32_t> run(static_cast<size_t>(width) * height);
    for (int x = 0; x < width; ++x) run[x] = seed[x] ? 0 : kNone;
    for (int y = 1; y < height; ++y) {
        const uint8_t* s = seed.data() + static_cast<size_t>(y) * width;
        const int32_t* up = run.data() + static_cast<size_t>(y - 1) * width;
        int32_t* row = run.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) row[x] = s[x] ? 0 : std::min(up[x] + 1, kNone);
    }
    for (int y = height - 2; y >= 0; --y) {
        const int32_t* down = run.data() + static_cast<size_t>(y + 1) * width;
        int32_t* row = run.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) row[x] = std::min(row[x], down[x] + 1);
    }
    // Then the exact transform along rows.
    std::vector<float> grid(static_cast<size_t>(width) * height);
    std::vector<float> f(width), z(width + 1);
    std::vector<int> v(width);
    for (int y = 0; y < height; ++y) {
        const int32_t* r = run.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) f[x] = r[x] < kNone ? float(r[x]) * float(r[x]) : kFar;
        float* out = grid.data() + static_cast<size_t>(y) * width;
        if (!Transform1D(f.data(), width, out, v.data(), z.data())) std::fill(out, out + width, kFar);
    }
    return grid;
}
}  // namespace

std::vector<float> DistanceField::Coverage(const ClipperLib::Paths& polygons, double unitsPerWorld, int width,
                                           int height, double pixelsPerUnit) {
    const int stride = width + 2;
    std::vector<float> acc(static_cast<size_t>(stride) * std::max(height, 0), 0.0f);
    const double k = pixelsPerUnit / unitsPerWorld;
    const double cx = width * 0.5, cy = height * 0.5;
    for (const ClipperLib::Path& p : polygons) {
        const size_t n = p.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            const ClipperLib::IntPoint& a = p[i];
            const ClipperLib::IntPoint& b = p[(i + 1) % n];
            AccumulateLine(acc, width, height, stride, double(a.X) * k + cx, cy - double(a.Y) * k,
                           double(b.X) * k + cx, cy - double(b.Y) * k);
        }
    }
    std::vector<float> coverage(static_cast<size_t>(width) * std::max(height, 0));
    for (int y = 0; y < height; ++y) {
        const float* row = acc.data() + static_cast<size_t>(y) * stride;
        float* out = coverage.data() + static_cast<size_t>(y) * width;
        float sum = 0;
        for (int x = 0; x < width; ++x) {
            sum += row[x];
            // A float sum along a long row leaves residues where no edge is; snap them.
            const float c = std::min(1.0f, std::fabs(sum));
            out[x] = c < 1e-3f ? 0.0f : (c > 1.0f - 1e-3f ? 1.0f : c);
        }
    }
    return coverage;
}

SdfImage DistanceField::FromCoverage(const std::vector<float>& coverage, int width, int height, float spread) {
    SdfImage image;
    image.width = width;
    image.height = height;
    image.spread = spread;
    const size_t count = static_cast<size_t>(width) * std::max(height, 0);
    image.pixels.assign(count, 0);
    if (count == 0 || coverage.size() < count) return image;

    std::vector<uint8_t> ink(count), background(count);
    for (size_t i = 0; i < count; ++i) {
        ink[i] = coverage[i] >= 0.5f;
        background[i] = !ink[i];
    }
    // Beyond the spread every value is clamped, so the transforms need not see farther. The two
    // are independent: one runs on a second thread.
    const int reach = static_cast<int>(std::ceil(spread)) + 2;
    std::vector<float> toInk;
    std::thread inkThread([&] { toInk = SquaredDistance(ink, width, height, reach); });
    const std::vector<float> toBackground = SquaredDistance(background, width, height, reach);
    inkThread.join();
    const float scale = 128.0f / spread;
    for (size_t i = 0; i < count; ++i) {
        const float c = coverage[i];
        float d;  // pixels, positive inside the ink
        if (c > 0.0f && c < 1.0f) {
            d = c - 0.5f;  // the edge crosses this pixel: its coverage says where
        } else if (ink[i]) {
            d = std::sqrt(toBackground[i]) - 0.5f;
        } else {
            d = 0.5f - std::sqrt(toInk[i]);
        }
        const float v = std::nearbyint(128.0f + d * scale);
        image.pixels[i] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
    return image;
}

}  // namespace Engine
