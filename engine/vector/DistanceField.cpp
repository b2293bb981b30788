#include "engine/vector/DistanceField.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/routine/ParallelFor.hpp"

namespace Engine {
namespace {
constexpr float kFar = 1e20f;  // "no seed": large, yet exact sums with small squares
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds one edge's signed area to the accumulation rows of image rows [r0, r1) (each row
// `stride` cells, stride >= width + 2). After a running sum along a row, each cell holds the
// winding-weighted coverage of its pixel.
void AccumulateLine(float* acc, int width, int r0, int r1, int stride, double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;
    double dir = 1.0;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0;
    }
    if (y1 <= r0 || y0 >= r1) return;
    x0 = std::clamp(x0, 0.0, double(width));
    x1 = std::clamp(x1, 0.0, double(width));
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0;
    if (y0 < r0) x += (r0 - y0) * dxdy;
    const int yStart = std::max(r0, static_cast<int>(std::floor(y0)));
    const int yEnd = std::min(r1, static_cast<int>(std::ceil(y1)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = acc + static_cast<size_t>(y - r0) * stride;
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

// Pixel classes of the field's first pass.
constexpr uint8_t kInk = 1;      // coverage at least one half
constexpr uint8_t kPartial = 2;  // an edge crosses the pixel: its coverage alone says where

// Rows a band of the field covers; bands run on the workers in any order.
constexpr int kBandRows = 64;

int BandCount(int height) { return (height + kBandRows - 1) / kBandRows; }

// Past four workers a 2,048 px field gains little, and on a machine busy with other work it
// loses: each worker's buffers cost page faults the others wait on.
constexpr int kMaxWorkers = 4;

int WorkerCount(int bands) {
    const int cores = std::min(static_cast<int>(std::thread::hardware_concurrency()), kMaxWorkers);
    return std::clamp(cores, 1, std::max(bands, 1));
}

uint8_t Quantise(float v) {
    // Clamped first, so the rounding (to nearest even, as nearbyint) needs no library call.
    v = std::clamp(v, 0.0f, 255.0f);
    return static_cast<uint8_t>((v + 12582912.0f) - 12582912.0f);
}

bool AllZero(const float* v, int n) {
    uint32_t bits = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t b;
        std::memcpy(&b, v + i, 4);
        bits |= b & 0x7FFFFFFFu;  // -0 counts as 0
    }
    return bits == 0;
}

bool AllZeroBytes(const uint8_t* v, int n) {
    uint8_t bits = 0;
    for (int i = 0; i < n; ++i) bits |= v[i];
    return bits == 0;
}

// Running sums of accumulated rows to coverage, classified, with the edge pixels' values. The
// row is left zeroed for the next band. Where no edge adds anything the sum stays as it was, so
// stretches of zeros are classified at once.
void ClassifyRow(float* acc, int width, float scale, uint8_t* cls, uint8_t* out) {
    constexpr int kChunk = 16;
    float sum = 0;
    int x = 0;
    while (x < width) {
        if (x + kChunk <= width && AllZero(acc + x, kChunk)) {
            const float c = std::min(1.0f, std::fabs(sum));
            if (c < 1e-3f || c > 1.0f - 1e-3f) {
                std::memset(cls + x, c < 1e-3f ? 0 : kInk, kChunk);
                x += kChunk;
                continue;
            }
        }
        const int end = std::min(width, x + kChunk);
        for (; x < end; ++x) {
            sum += acc[x];
            acc[x] = 0;
            // A float sum along a long row leaves residues where no edge is; snap them.
            float c = std::min(1.0f, std::fabs(sum));
            c = c < 1e-3f ? 0.0f : (c > 1.0f - 1e-3f ? 1.0f : c);
            if (c > 0.0f && c < 1.0f) {
                cls[x] = static_cast<uint8_t>(kPartial | (c >= 0.5f ? kInk : 0));
                out[x] = Quantise(128.0f + (c - 0.5f) * scale);
            } else {
                cls[x] = c >= 0.5f ? kInk : 0;
            }
        }
    }
    acc[width] = acc[width + 1] = 0;
}

struct Workspace {
    std::vector<uint8_t> run8;   // vertical distance to the nearest pixel of the other class, capped
    std::vector<int16_t> run16;  // the same, for spreads too wide for a byte
    std::vector<uint8_t> ink;    // the row's classes as 0 / 1
    std::vector<uint8_t> near;   // the row's columns where the class changes within reach
    std::vector<float> f, d, z;
    std::vector<int> v;
};

template <typename Run>
std::vector<Run>& Runs(Workspace& w);
template <>
std::vector<uint8_t>& Runs<uint8_t>(Workspace& w) {
    return w.run8;
}
template <>
std::vector<int16_t>& Runs<int16_t>(Workspace& w) {
    return w.run16;
}

// One stretch [s0, s1) of a row: squared distances to the seeds of `seedClass` (0 background,
// 1 ink) for the pixels of the other class. f is 0 on a seed, the squared vertical distance
// where a seed lies within reach in the column, far elsewhere. A seed with seeds on both sides
// is never the nearest to a pixel of the other class, so it is left out.
template <typename Run, typename Emit>
void TransformStretch(const uint8_t* ink, const Run* run, int width, int s0, int s1, int reach, uint8_t seedClass,
                      Workspace& w, Emit&& emit) {
    const int kNone = reach + 1;
    float* f = w.f.data();
    for (int x = s0; x < s1; ++x) {
        const bool seed = ink[x] == seedClass;
        const bool inner = seed && x > 0 && x + 1 < width && ink[x - 1] == seedClass && ink[x + 1] == seedClass;
        f[x] = seed ? (inner ? kFar : 0.0f) : (run[x] < kNone ? float(run[x]) * float(run[x]) : kFar);
    }
    if (!Transform1D(f + s0, s1 - s0, w.d.data() + s0, w.v.data(), w.z.data())) return;
    for (int q = s0; q < s1; ++q)
        if (ink[q] != seedClass) emit(q, w.d[q]);
}

// The pixels of rows [b0, b1) no edge crosses: the exact distance to the other class, from the
// classes of the rows within `reach` of the band (farther ones cannot change a clamped value).
template <typename Run>
void DistanceBand(const uint8_t* cls, int width, int height, int b0, int b1, int reach, float scale, Workspace& w,
                  uint8_t* out) {
    const int e0 = std::max(0, b0 - reach), e1 = std::min(height, b1 + reach);
    std::vector<Run>& runs = Runs<Run>(w);
    runs.resize(static_cast<size_t>(e1 - e0) * width);
    const Run kNone = static_cast<Run>(reach + 1);
    // Along columns the classes are binary, so the distance is a count found by one sweep down
    // and one up, row by row (cache-friendly, and vectorised).
    std::fill(runs.begin(), runs.begin() + width, kNone);
    for (int y = e0 + 1; y < e1; ++y) {
        const uint8_t* c = cls + static_cast<size_t>(y) * width;
        const uint8_t* cu = c - width;
        Run* r = runs.data() + static_cast<size_t>(y - e0) * width;
        const Run* up = r - width;
        for (int x = 0; x < width; ++x) {
            const Run next = static_cast<Run>(up[x] + 1);
            r[x] = ((c[x] ^ cu[x]) & kInk) ? Run(1) : (next < kNone ? next : kNone);
        }
    }
    for (int y = e1 - 2; y >= b0; --y) {
        const uint8_t* c = cls + static_cast<size_t>(y) * width;
        const uint8_t* cd = c + width;
        Run* r = runs.data() + static_cast<size_t>(y - e0) * width;
        const Run* down = r + width;
        for (int x = 0; x < width; ++x) {
            const Run next = static_cast<Run>(down[x] + 1);
            r[x] = ((c[x] ^ cd[x]) & kInk) ? Run(1) : (next < r[x] ? next : r[x]);
        }
    }
    // Then the exact transform along rows. A pixel farther than reach from every column where
    // the class changes within reach (down the column or along the row) is farther than reach
    // from the other class, and keeps its clamped value; the transforms run on the stretches
    // of the row around those columns.
    w.ink.resize(width);
    w.near.resize(width);
    w.f.resize(width);
    w.d.resize(width);
    w.z.resize(width + 1);
    w.v.resize(width);
    uint8_t* ink = w.ink.data();
    uint8_t* near = w.near.data();
    for (int y = b0; y < b1; ++y) {
        const uint8_t* c = cls + static_cast<size_t>(y) * width;
        uint8_t* o = out + static_cast<size_t>(y) * width;
        const Run* r = runs.data() + static_cast<size_t>(y - e0) * width;
        for (int x = 0; x < width; ++x) {
            ink[x] = c[x] & kInk;
            o[x] = (c[x] & kPartial) ? o[x] : static_cast<uint8_t>(c[x] ? 255 : 0);
        }
        for (int x = 1; x + 1 < width; ++x) near[x] = (r[x] < kNone) | (ink[x] != ink[x - 1]) | (ink[x] != ink[x + 1]);
        near[0] = (r[0] < kNone) | (width > 1 && ink[0] != ink[1]);
        if (width > 1) near[width - 1] = (r[width - 1] < kNone) | (ink[width - 1] != ink[width - 2]);
        int x = 0;
        while (x < width) {
            int first = x;
            while (first + 16 <= width && AllZeroBytes(near + first, 16)) first += 16;
            while (first < width && !near[first]) ++first;
            if (first >= width) break;
            // The stretch closes once 2 * reach + 1 columns in a row are not near.
            int last = first;
            for (int q = first + 1; q < width && q <= last + 2 * reach + 1; ++q)
                if (near[q]) last = q;
            const int s0 = std::max(x, first - reach), s1 = std::min(width, last + reach + 1);
            bool anyInk = false, anyBackground = false;
            for (int q = s0; q < s1; ++q) {
                anyInk |= c[q] == kInk;
                anyBackground |= c[q] == 0;
            }
            if (anyInk)
                TransformStretch(ink, r, width, s0, s1, reach, 0, w, [&](int q, float d2) {
                    if (c[q] == kInk) o[q] = Quantise(128.0f + (std::sqrt(d2) - 0.5f) * scale);
                });
            if (anyBackground)
                TransformStretch(ink, r, width, s0, s1, reach, 1, w, [&](int q, float d2) {
                    if (c[q] == 0) o[q] = Quantise(128.0f + (0.5f - std::sqrt(d2)) * scale);
                });
            x = s1;
        }
    }
}

SdfImage EmptyField(int width, int height, float spread) {
    SdfImage image;
    image.width = width;
    image.height = height;
    image.spread = spread;
    image.pixels.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    return image;
}

// The second pass over classified pixels, for band `band`.
void DistanceOfBand(const uint8_t* cls, SdfImage& image, int band, Workspace& w) {
    // Beyond the spread every value is clamped, so the transforms need not see farther.
    const int reach = static_cast<int>(std::ceil(image.spread)) + 2;
    const float scale = 128.0f / image.spread;
    const int b0 = band * kBandRows, b1 = std::min(image.height, b0 + kBandRows);
    if (reach + 2 <= 255)
        DistanceBand<uint8_t>(cls, image.width, image.height, b0, b1, reach, scale, w, image.pixels.data());
    else
        DistanceBand<int16_t>(cls, image.width, image.height, b0, b1, reach, scale, w, image.pixels.data());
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
            AccumulateLine(acc.data(), width, 0, height, stride, double(a.X) * k + cx, cy - double(a.Y) * k,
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
            const float c = std::min(1.0f, std::fabs(sum));
            out[x] = c < 1e-3f ? 0.0f : (c > 1.0f - 1e-3f ? 1.0f : c);
        }
    }
    return coverage;
}

SdfImage DistanceField::FromCoverage(const std::vector<float>& coverage, int width, int height, float spread) {
    SdfImage image = EmptyField(width, height, spread);
    const size_t count = image.pixels.size();
    if (count == 0 || coverage.size() < count) return image;
    const float scale = 128.0f / spread;
    std::unique_ptr<uint8_t[]> cls(new uint8_t[count]);
    for (size_t i = 0; i < count; ++i) {
        const float c = coverage[i];
        if (c > 0.0f && c < 1.0f) {
            cls[i] = static_cast<uint8_t>(kPartial | (c >= 0.5f ? kInk : 0));
            image.pixels[i] = Quantise(128.0f + (c - 0.5f) * scale);
        } else {
            cls[i] = c >= 0.5f ? kInk : 0;
        }
    }
    const int bands = BandCount(height);
    const int workers = WorkerCount(bands);
    std::vector<Workspace> spaces(static_cast<size_t>(workers));
    ParallelFor(static_cast<size_t>(bands), static_cast<size_t>(workers), [&](size_t band, size_t worker) {
        DistanceOfBand(cls.get(), image, static_cast<int>(band), spaces[worker]);
    });
    return image;
}

SdfImage DistanceField::Field(const ClipperLib::Paths& polygons, double unitsPerWorld, int width, int height,
                              double pixelsPerUnit, float spread) {
    SdfImage image = EmptyField(width, height, spread);
    if (image.pixels.empty()) return image;
    const double k = pixelsPerUnit / unitsPerWorld;
    const double cx = width * 0.5, cy = height * 0.5;
    // Each contour's rows, so a band passes over the contours away from it.
    std::vector<std::pair<double, double>> rows(polygons.size());
    for (size_t i = 0; i < polygons.size(); ++i) {
        double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
        for (const ClipperLib::IntPoint& pt : polygons[i]) {
            const double y = cy - double(pt.Y) * k;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        rows[i] = {top, bottom};
    }
    const float scale = 128.0f / spread;
    const int stride = width + 2;
    const float reach = std::ceil(spread) + 2;
    // Every class is written before it is read: no need to clear it first.
    std::unique_ptr<uint8_t[]> cls(new uint8_t[image.pixels.size()]);
    // One round of workers for both passes: they raster and classify the bands first, then
    // take the bands' distances, each once the bands within reach of it are classified.
    const int bands = BandCount(height);
    std::unique_ptr<std::atomic<bool>[]> classified(new std::atomic<bool>[static_cast<size_t>(bands)]);
    for (int b = 0; b < bands; ++b) classified[b].store(false);
    // Indices below `bands` raster a band, the rest take a band's distances: handed out in
    // order, every band is being rastered by a running worker before any distance waits on it.
    struct Worker {
        std::vector<float> acc;  // left zeroed by each band
        Workspace w;
    };
    const int workers = WorkerCount(bands);
    std::vector<Worker> local(static_cast<size_t>(workers));
    const size_t rasterCount = static_cast<size_t>(bands);
    ParallelFor(2 * rasterCount, static_cast<size_t>(workers), [&](size_t index, size_t worker) {
        Worker& me = local[worker];
        if (index < rasterCount) {
            const int band = static_cast<int>(index);
            // Marked even when the band fails, so that no distance waits for it forever.
            struct Done {
                std::atomic<bool>& flag;
                ~Done() {
                    flag.store(true, std::memory_order_release);
                    flag.notify_all();
                }
            } done{classified[band]};
            if (me.acc.empty()) me.acc.resize(static_cast<size_t>(stride) * kBandRows);
            const int r0 = band * kBandRows, r1 = std::min(height, r0 + kBandRows);
            for (size_t i = 0; i < polygons.size(); ++i) {
                const ClipperLib::Path& p = polygons[i];
                const size_t n = p.size();
                if (n < 3 || rows[i].second <= r0 || rows[i].first >= r1) continue;
                for (size_t j = 0; j < n; ++j) {
                    const ClipperLib::IntPoint& a = p[j];
                    const ClipperLib::IntPoint& b = p[j + 1 < n ? j + 1 : 0];
                    AccumulateLine(me.acc.data(), width, r0, r1, stride, double(a.X) * k + cx, cy - double(a.Y) * k,
                                   double(b.X) * k + cx, cy - double(b.Y) * k);
                }
            }
            for (int y = r0; y < r1; ++y) {
                const size_t at = static_cast<size_t>(y) * width;
                ClassifyRow(me.acc.data() + static_cast<size_t>(y - r0) * stride, width, scale, cls.get() + at,
                            image.pixels.data() + at);
            }
            return;
        }
        if (!me.acc.empty()) std::vector<float>().swap(me.acc);
        const int band = static_cast<int>(index - rasterCount);
        const int first = std::max(0, static_cast<int>((band * kBandRows - reach) / kBandRows));
        const int last = std::min(bands - 1, static_cast<int>(((band + 1) * kBandRows - 1 + reach) / kBandRows));
        for (int b = first; b <= last; ++b) classified[b].wait(false, std::memory_order_acquire);
        DistanceOfBand(cls.get(), image, band, me.w);
    });
    return image;
}

}  // namespace Engine
