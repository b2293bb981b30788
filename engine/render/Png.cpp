#include "engine/render/Png.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include <libdeflate.h>

#include "engine/render/PngDeflate.hpp"
#include "engine/routine/WorkQueue.hpp"

namespace Engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// libdeflate's levels: past these the files shrink by a few percent at twice the time.
constexpr int kColourLevel = 4;
constexpr int kGreyLevel = 4;
// Pieces smaller than this compress worse and gain little from a thread of their own.
constexpr size_t kMinPieceBytes = 256 * 1024;
// A large image is cut into pieces of about this size, one thread taking one piece after another.
constexpr size_t kMaxPieceBytes = 512 * 1024;
constexpr int kMaxThreads = 8;

void PutU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void PutChunk(std::string& out, const char* type, std::string_view data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    PutU32(out, static_cast<uint32_t>(libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt)));
}

bool ValidText(const PngText& t) {
    if (t.keyword.empty() || t.keyword.size() > 79) return false;
    if (t.keyword.front() == ' ' || t.keyword.back() == ' ') return false;
    for (unsigned char c : t.keyword)
        if (c < 32 || (c > 126 && c < 161)) return false;
    return t.text.find('\0') == std::string::npos;
}

// One filter for every row: the filter search of other encoders costs more than it saves.
// Up suits drawings in colour (flat areas and edges repeat from row to row); distance fields
// and other grey images compress best unfiltered.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, bool up, uint8_t* out) {
    if (!up) {
        out[0] = 0;
        std::memcpy(out + 1, row, bytes);
        return;
    }
    out[0] = 2;
    if (!above) {
        std::memcpy(out + 1, row, bytes);
        return;
    }
    for (size_t i = 0; i < bytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
}

// Encodes and the jobs that go with them (an encode and its file's write) share one queue, so a
// result's follow-up runs after those of everything posted before it.
WorkQueue& TheEncoder() {
    static WorkQueue encoder("png encoder");
    return encoder;
}

}  // namespace

std::string Png::Encode(const Image& image) { return Encode(image, PngEncodeOptions{}); }

std::string Png::Encode(const Image& image, const PngEncodeOptions& options) {
    if (image.empty() || image.channels < 1 || image.channels > 4) return {};
    size_t expected =
        static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * static_cast<size_t>(image.channels);
    if (image.pixels.size() < expected) return {};
    return Encode(image.pixels.data(), image.width, image.height, image.channels, options);
}

std::string Png::Encode(const uint8_t* pixels, int width, int height, int channels, const PngEncodeOptions& options) {
    if (!pixels || width <= 0 || height <= 0 || channels < 1 || channels > 4) return {};
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (const PngText& t : options.text)
        if (!ValidText(t)) return {};

    const bool up = channels >= 3;
    const size_t rowBytes = stride + 1;
    const size_t total = rowBytes * static_cast<size_t>(height);
    int threads = options.threads > 0 ? options.threads
                                      : std::min<int>(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
    const size_t wanted =
        std::max(std::min(total / kMinPieceBytes, static_cast<size_t>(threads)), total / kMaxPieceBytes);
    const int pieces = static_cast<int>(std::clamp<size_t>(wanted, 1, static_cast<size_t>(height)));
    auto fill = [&](int index, std::vector<uint8_t>& bytes) {
        const int y0 = static_cast<int>(static_cast<int64_t>(height) * index / pieces);
        const int y1 = static_cast<int>(static_cast<int64_t>(height) * (index + 1) / pieces);
        bytes.resize(rowBytes * static_cast<size_t>(y1 - y0));
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = pixels + stride * static_cast<size_t>(y);
            FilterRow(row, y > 0 ? row - stride : nullptr, stride, up,
                      bytes.data() + rowBytes * static_cast<size_t>(y - y0));
        }
    };
    const std::string idat = PngDeflate::Zlib(pieces, up ? kColourLevel : kGreyLevel, fill, threads);
    if (idat.empty() || idat.size() > static_cast<size_t>(INT32_MAX)) return {};

    std::string out;
    out.reserve(idat.size() + 128);
    out.append(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    std::string header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    static constexpr char kColourType[5] = {0, 0, 4, 2, 6};
    header += {8, kColourType[channels], 0, 0, 0};  // 8 bits, colour type, deflate, one filter set, no interlace
    PutChunk(out, "IHDR", header);
    for (const PngText& t : options.text) PutChunk(out, "tEXt", t.keyword + '\0' + t.text);
    PutChunk(out, "IDAT", idat);
    PutChunk(out, "IEND", {});
    return out;
}

void Png::EncodeAsync(Image image, std::function<void(std::string png)> done) {
    auto png = std::make_shared<std::string>();
    WorkQueue::Job then;
    if (done) then = [png, done = std::move(done)] { done(std::move(*png)); };
    TheEncoder().Post([png, image = std::move(image)] { *png = Encode(image); }, std::move(then));
}

void Png::RunOnEncoder(std::function<void()> work, std::function<void()> done) {
    TheEncoder().Post(std::move(work), std::move(done));
}

int Png::pendingEncodes() { return TheEncoder().pendingCount(); }

void Png::WaitForEncodes() { TheEncoder().WaitAll(); }

}  // namespace Engine
