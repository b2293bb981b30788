/*
 * Checks vector assets and converts them to and from their binary file form. Saving runs Validate,
 * then ToBytes, then an atomic write; loading reads the file and hands its bytes to LoadBytes,
 * which checks them again on its own. Writer and Reader hide the byte order, and their calls must
 * follow the same field sequence, since the format has no tags or offsets. Problems are reported
 * as text, with an empty string meaning success.
 */
#include "engine/vector/VectorAsset.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {
namespace {
// File layout, all little-endian:
//   header   "TVAS", u32 version, f32 canvas[4], u32 layerCount, shapeCount, vertexCount,
//            indexCount, nameBytes
//   layers   layerCount x { u32 nameLength, u32 shapeCount }
//   shapes   shapeCount x { f32 bounds[4], u8 rgba[4], f32 depth, u32 vertexCount, u32 indexCount }
//   names    nameBytes of UTF-8, the layers' names one after another
//   vertices vertexCount x f32[2], the shapes' vertices one after another
//   indices  indexCount x u32, each relative to its own shape's first vertex
// Every array is stored exactly as it sits in memory on a little-endian machine, so a load is a
// few bounds checks and bulk copies.
constexpr char kMagic[4] = {'T', 'V', 'A', 'S'};
// Magic 4, version 4, canvas 16 and five counts of 4 bytes each make 44.
constexpr size_t kHeaderSize = 44;
constexpr size_t kLayerRecord = 8;
// Bounds 16, colour 4, depth 4 and two counts of 4 bytes each make 32. The record sizes must
// change together with the fields written in ToBytes and read in LoadBytes.
constexpr size_t kShapeRecord = 32;
constexpr bool kLittle = std::endian::native == std::endian::little;

// memcpy that accepts the null pointers of empty vectors.
void Copy(void* dst, const void* src, size_t n) {
    if (n > 0) std::memcpy(dst, src, n);
}

bool Finite(float v) { return std::isfinite(v); }

bool FiniteRect(const Rect& r) { return Finite(r.x) && Finite(r.y) && Finite(r.width) && Finite(r.height); }

// Appends to a growing byte string. U32, F32 and U32Array produce little-endian output on any
// machine; Raw copies bytes as they are and fits only data without a byte order, or data already
// known to be little-endian.
class Writer {
public:
    explicit Writer(size_t reserve) { out_.reserve(reserve); }
    void U32(uint32_t v) {
        if constexpr (!kLittle) v = ByteSwap(v);
        Raw(&v, 4);
    }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Raw(const void* p, size_t n) {
        if (n > 0) out_.append(static_cast<const char*>(p), n);
    }
    void U32Array(const uint32_t* p, size_t n) {
        if constexpr (kLittle) {
            Raw(p, n * 4);
        } else {
            for (size_t i = 0; i < n; ++i) U32(p[i]);
        }
    }
    // Moves the buffer out, so this has to be the last call on a Writer.
    std::string Take() { return std::move(out_); }
    // Reverses the four bytes: 0x11223344 becomes 0x44332211. The same swap serves reading and
    // writing.
    static uint32_t ByteSwap(uint32_t v) {
        return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    }

private:
    std::string out_;
};

// A bare cursor that neither owns the bytes nor knows where they end. LoadBytes has to prove that
// enough bytes exist before it reads.
class Reader {
public:
    explicit Reader(std::string_view bytes) : p_(reinterpret_cast<const unsigned char*>(bytes.data())) {}
    uint32_t U32() {
        uint32_t v;
        // memcpy because the position need not be aligned: names of any length come before the
        // vertex and index data.
        std::memcpy(&v, p_, 4);
        p_ += 4;
        if constexpr (!kLittle) v = Writer::ByteSwap(v);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    // Returns the position before the jump, a pointer into the caller's bytes that lives no longer
    // than they do.
    const unsigned char* Skip(size_t n) {
        const unsigned char* at = p_;
        p_ += n;
        return at;
    }
    void U32Array(uint32_t* dst, size_t n) {
        Copy(dst, p_, n * 4);
        p_ += n * 4;
        if constexpr (!kLittle)
            for (size_t i = 0; i < n; ++i) dst[i] = Writer::ByteSwap(dst[i]);
    }

private:
    const unsigned char* p_;
};

// Builds a fresh result, so whatever a failed load had already filled in is dropped and the caller
// gets just the reason.
AssetLoadResult Fail(std::string reason) {
    AssetLoadResult r;
    r.error = std::move(reason);
    return r;
}

std::string Num(uint64_t v) { return std::to_string(v); }
}  // namespace

// Recomputes the box from the vertices. It has to be called again after they change, as nothing
// here does so automatically and the stored bounds are what gets saved.
void VectorShape::UpdateBounds() {
    if (vertices.empty()) {
        bounds = Rect();
        return;
    }
    // Both corners start at the first vertex rather than at zero, so a shape far from the origin
    // does not get a box stretched to include it.
    float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
    for (const Vector2& v : vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    bounds = Rect::MinMax(x0, y0, x1, y1);
}

// The first shape alone decides for the whole layer; a layer without shapes counts as inactive.
bool VectorAsset::IsActiveLayer(const VectorLayer& layer) {
    return !layer.shapes.empty() && layer.shapes[0].depth < kInactiveDepth;
}

int VectorAsset::ActiveLayerCount(const std::vector<VectorLayer>& layers) {
    int n = 0;
    for (const VectorLayer& l : layers)
        if (IsActiveLayer(l)) ++n;
    return n;
}

// Returns the first problem found, or an empty string. It covers what LoadBytes would refuse, such
// as non-finite numbers and bad indices, so that a file which can't be loaded is not written.
std::string VectorAsset::Validate() const {
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    if (!FiniteRect(canvas)) return "the canvas is not a finite rectangle";
    // Summed in 64 bits so that totals beyond the format's 32-bit counts are noticed instead of
    // wrapping.
    uint64_t shapes = 0, vertices = 0, indices = 0, names = 0;
    for (size_t li = 0; li < layers.size(); ++li) {
        const VectorLayer& layer = layers[li];
        names += layer.name.size();
        shapes += layer.shapes.size();
        for (size_t si = 0; si < layer.shapes.size(); ++si) {
            const VectorShape& s = layer.shapes[si];
            const std::string where = "layer " + Num(li) + " shape " + Num(si);
            if (!FiniteRect(s.bounds) || !Finite(s.depth)) return where + ": bounds or depth not finite";
            if (s.triangles.size() % 3 != 0) return where + ": index count is not a multiple of 3";
            for (const Vector2& v : s.vertices)
                if (!Finite(v.x) || !Finite(v.y)) return where + ": vertex not finite";
            // Indices count from the shape's own first vertex, so the limit is this shape's vertex
            // count and not the asset's total.
            for (uint32_t i : s.triangles)
                if (i >= s.vertices.size()) return where + ": index " + Num(i) + " out of range";
            vertices += s.vertices.size();
            indices += s.triangles.size();
        }
    }
    if (layers.size() > kMax || shapes > kMax || vertices > kMax || indices > kMax || names > kMax)
        return "the asset is too large for its file format";
    return {};
}

// Makes one pass to count and then one pass per section, in the order of the file layout. It does
// not validate: the 32-bit totals are right only for an asset that Validate accepts, which Save
// makes sure of.
std::string VectorAsset::ToBytes() const {
    uint32_t shapeCount = 0, vertexCount = 0, indexCount = 0, nameBytes = 0;
    for (const VectorLayer& l : layers) {
        nameBytes += static_cast<uint32_t>(l.name.size());
        shapeCount += static_cast<uint32_t>(l.shapes.size());
        for (const VectorShape& s : l.shapes) {
            vertexCount += static_cast<uint32_t>(s.vertices.size());
            indexCount += static_cast<uint32_t>(s.triangles.size());
        }
    }
    // Reserves the exact final size, so the buffer need not grow. The counts are widened before
    // multiplying, since 600,000,000 vertices times 8 bytes no longer fits in 32 bits.
    Writer w(kHeaderSize + layers.size() * kLayerRecord + size_t(shapeCount) * kShapeRecord + nameBytes +
             size_t(vertexCount) * 8 + size_t(indexCount) * 4);
    w.Raw(kMagic, 4);
    w.U32(kFileVersion);
    w.F32(canvas.x);
    w.F32(canvas.y);
    w.F32(canvas.width);
    w.F32(canvas.height);
    w.U32(static_cast<uint32_t>(layers.size()));
    w.U32(shapeCount);
    w.U32(vertexCount);
    w.U32(indexCount);
    w.U32(nameBytes);
    // The layer table holds only lengths and counts. The loader hands out shapes and names by
    // walking the layers in this same order, so every later loop must keep it.
    for (const VectorLayer& l : layers) {
        w.U32(static_cast<uint32_t>(l.name.size()));
        w.U32(static_cast<uint32_t>(l.shapes.size()));
    }
    for (const VectorLayer& l : layers)
        for (const VectorShape& s : l.shapes) {
            w.F32(s.bounds.x);
            w.F32(s.bounds.y);
            w.F32(s.bounds.width);
            w.F32(s.bounds.height);
            const uint8_t rgba[4] = {s.fill.r, s.fill.g, s.fill.b, s.fill.a};
            w.Raw(rgba, 4);
            w.F32(s.depth);
            w.U32(static_cast<uint32_t>(s.vertices.size()));
            w.U32(static_cast<uint32_t>(s.triangles.size()));
        }
    // Names are stored without terminators or gaps; the lengths in the layer table are what
    // separates them.
    for (const VectorLayer& l : layers) w.Raw(l.name.data(), l.name.size());
    // The bulk copy below and the fixed 8 bytes per vertex in the size sums both rely on Vector2
    // being exactly two floats without padding.
    static_assert(sizeof(Vector2) == 8 && sizeof(float) == 4);
    for (const VectorLayer& l : layers)
        for (const VectorShape& s : l.shapes) {
            if constexpr (kLittle) {
                w.Raw(s.vertices.data(), s.vertices.size() * sizeof(Vector2));
            } else {
                for (const Vector2& v : s.vertices) {
                    w.F32(v.x);
                    w.F32(v.y);
                }
            }
        }
    for (const VectorLayer& l : layers)
        for (const VectorShape& s : l.shapes) w.U32Array(s.triangles.data(), s.triangles.size());
    return w.Take();
}

// An invalid asset is refused before AtomicWrite is called, so nothing is written for it.
FileResult VectorAsset::Save(const std::string& path, WriteDurability durability) const {
    std::string problem = Validate();
    if (!problem.empty()) return {false, "cannot save '" + path + "': " + problem};
    return AtomicWrite(path, ToBytes(), durability);
}

// Works from the outside in: magic, version, exact total size, then the tables, then the data.
// Each stage makes the unchecked reads of the next one valid, so the order of the checks matters.
AssetLoadResult VectorAsset::LoadBytes(std::string_view bytes) {
    if (bytes.empty()) return Fail("not a vector asset (the file is empty)");
    // Compares only the bytes that are there, so a file cut off after "TV" is reported as
    // truncated and not as having the wrong magic.
    const size_t magicBytes = std::min<size_t>(bytes.size(), 4);
    if (std::memcmp(bytes.data(), kMagic, magicBytes) != 0) return Fail("not a vector asset (wrong magic)");
    if (bytes.size() < kHeaderSize)
        return Fail("truncated vector asset: " + Num(bytes.size()) + " bytes, the header alone is " + Num(kHeaderSize));
    Reader r(bytes);
    r.Skip(4);
    const uint32_t version = r.U32();
    // Only an exact match is accepted; both older and newer versions are refused.
    if (version != kFileVersion)
        return Fail("unsupported vector asset version " + Num(version) + " (this build reads " + Num(kFileVersion) +
                    ")");
    AssetLoadResult result;
    VectorAsset& asset = result.asset;
    asset.canvas.x = r.F32();
    asset.canvas.y = r.F32();
    asset.canvas.width = r.F32();
    asset.canvas.height = r.F32();
    if (!FiniteRect(asset.canvas)) return Fail("damaged vector asset: canvas not finite");
    // The initialisers run from left to right, so these reads follow the header's field order.
    const uint64_t layerCount = r.U32(), shapeCount = r.U32(), vertexCount = r.U32(), indexCount = r.U32(),
                   nameBytes = r.U32();
    // With 64-bit sums even five maximal 32-bit counts can't overflow. One layer named "a" with
    // one shape of 3 vertices and 3 indices needs 44 + 8 + 32 + 1 + 24 + 12 = 121 bytes.
    const uint64_t expected = kHeaderSize + layerCount * kLayerRecord + shapeCount * kShapeRecord + nameBytes +
                              vertexCount * 8 + indexCount * 4;
    // From here on the file is known to hold as many bytes as its header counts claim, which also
    // bounds the allocations below by the file's real size.
    if (bytes.size() < expected)
        return Fail("truncated vector asset: " + Num(bytes.size()) + " bytes, its counts need " + Num(expected));
    if (bytes.size() > expected)
        return Fail("damaged vector asset: " + Num(bytes.size() - expected) + " bytes after the end of its data");

    // Tables first: every count is checked against the totals before anything is allocated.
    asset.layers.resize(layerCount);
    uint64_t shapeSum = 0, nameSum = 0;
    for (VectorLayer& l : asset.layers) {
        const uint32_t nameLength = r.U32(), shapes = r.U32();
        nameSum += nameLength;
        shapeSum += shapes;
        // Checked before the resizes, so one damaged entry can't ask for more than the header's
        // totals allow.
        if (nameSum > nameBytes || shapeSum > shapeCount) return Fail("damaged vector asset: layer table out of range");
        l.name.resize(nameLength);
        l.shapes.resize(shapes);
    }
    // A sum that is too small must fail as well, or the shape records and names would be read from
    // the wrong places.
    if (shapeSum != shapeCount || nameSum != nameBytes)
        return Fail("damaged vector asset: layer table does not add up to its counts");
    uint64_t vertexSum = 0, indexSum = 0;
    for (VectorLayer& l : asset.layers)
        for (VectorShape& s : l.shapes) {
            s.bounds.x = r.F32();
            s.bounds.y = r.F32();
            s.bounds.width = r.F32();
            s.bounds.height = r.F32();
            const unsigned char* rgba = r.Skip(4);
            s.fill = Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
            s.depth = r.F32();
            const uint32_t vertices = r.U32(), indices = r.U32();
            // Running totals again, tested before this shape's arrays are sized. Together with the
            // equality test after the loop they ensure that the shapes use up the vertex and index
            // sections exactly.
            vertexSum += vertices;
            indexSum += indices;
            if (!FiniteRect(s.bounds) || !Finite(s.depth))
                return Fail("damaged vector asset: shape bounds or depth not finite");
            if (indices % 3 != 0) return Fail("damaged vector asset: shape index count not a multiple of 3");
            if (vertexSum > vertexCount || indexSum > indexCount)
                return Fail("damaged vector asset: shape table out of range");
            s.vertices.resize(vertices);
            s.triangles.resize(indices);
        }
    if (vertexSum != vertexCount || indexSum != indexCount)
        return Fail("damaged vector asset: shape table does not add up to its counts");

    // The strings were sized from the layer table, so each layer takes its own length from the
    // shared block of names.
    for (VectorLayer& l : asset.layers) Copy(l.name.data(), r.Skip(l.name.size()), l.name.size());
    for (VectorLayer& l : asset.layers)
        for (VectorShape& s : l.shapes) {
            const unsigned char* src = r.Skip(s.vertices.size() * 8);
            if constexpr (kLittle) {
                Copy(s.vertices.data(), src, s.vertices.size() * 8);
            } else {
                // Byte by byte the source matches the file, so a second Reader over just this
                // shape's vertices does the swapping.
                Reader vr(std::string_view(reinterpret_cast<const char*>(src), s.vertices.size() * 8));
                for (Vector2& v : s.vertices) {
                    v.x = vr.F32();
                    v.y = vr.F32();
                }
            }
            for (const Vector2& v : s.vertices)
                if (!Finite(v.x) || !Finite(v.y)) return Fail("damaged vector asset: vertex not finite");
        }
    // Indices can be checked only now, as they are the last section. An index equal to the vertex
    // count is already out of range: with 4 vertices the highest valid one is 3.
    for (size_t li = 0; li < asset.layers.size(); ++li)
        for (VectorShape& s : asset.layers[li].shapes) {
            r.U32Array(s.triangles.data(), s.triangles.size());
            const uint32_t n = static_cast<uint32_t>(s.vertices.size());
            for (uint32_t i : s.triangles)
                if (i >= n)
                    return Fail("damaged vector asset: layer " + Num(li) + " has index " + Num(i) + " beyond its " +
                                Num(n) + " vertices");
        }
    return result;
}

// Parse errors get the path put in front here, because LoadBytes knows nothing about files. A read
// error is passed on as ReadFile worded it.
AssetLoadResult VectorAsset::LoadFile(const std::string& path) {
    FileData data = ReadFile(path);
    if (!data) return Fail(data.error);
    AssetLoadResult r = LoadBytes(*data.bytes);
    if (!r.ok()) r.error = "'" + path + "': " + r.error;
    return r;
}

}  // namespace Engine
