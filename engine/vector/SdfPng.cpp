/*
 * Wraps a one-channel distance field in a grey PNG and recognises such a file again without
 * decoding its pixels. Writing encodes in memory first, so a field that cannot be encoded leaves
 * the target path untouched. Reading steps from chunk to chunk, checking lengths and checksums,
 * and collects the size and the spread on the way. The spread's text form is shared by both sides
 * and must change in both together.
 */
#include "engine/vector/SdfPng.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>

#include <libdeflate.h>

#include "engine/render/Png.hpp"

namespace Engine {
namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view kKeyword = "tintora-sdf";
// As for the field itself: more threads than this mostly add compressors to set up.
constexpr int kEncodeThreads = 4;

uint32_t Crc(std::string_view bytes) { return static_cast<uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size())); }

// PNG stores numbers high byte first: 00 00 01 00 is 256. The caller makes sure four bytes are
// there.
uint32_t GetU32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::string SpreadText(float spread) {
    std::ostringstream s;
    // The classic locale keeps the decimal point a dot, which std::from_chars needs when the
    // spread is read back.
    s.imbue(std::locale::classic());
    s << "spread=" << spread;
    return s.str();
}
}  // namespace

std::string EncodeSdfPng(const SdfImage& image) {
    // The empty string is the failure signal that WriteSdfPng tests for.
    if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height) return {};
    PngEncodeOptions options;
    options.threads = kEncodeThreads;
    options.text.push_back({std::string(kKeyword), SpreadText(image.spread)});
    return Png::Encode(image.pixels.data(), image.width, image.height, 1, options);
}

FileResult WriteSdfPng(const std::string& path, const SdfImage& image, WriteDurability durability) {
    const std::string png = EncodeSdfPng(image);
    if (png.empty()) return {false, "cannot write '" + path + "': the distance field could not be encoded"};
    return AtomicWrite(path, png, durability);
}

SdfPngInfo ReadSdfPngInfo(std::string_view bytes) {
    SdfPngInfo info;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < sizeof(kSignature) || std::memcmp(p, kSignature, sizeof(kSignature)) != 0) {
        info.error = "not a PNG file";
        return info;
    }
    size_t pos = sizeof(kSignature);
    bool sawHeader = false;
    while (true) {
        // A chunk takes at least 12 bytes: length, type and checksum, four each. A file that ends
        // before IEND lands here too.
        if (bytes.size() - pos < 12) {
            info.error = "truncated PNG file";
            return info;
        }
        const uint32_t length = GetU32(p + pos);
        const std::string_view type(bytes.data() + pos + 4, 4);
        // The check above keeps this subtraction from wrapping.
        if (length > bytes.size() - pos - 12) {
            info.error = "truncated PNG file";
            return info;
        }
        const std::string_view data(bytes.data() + pos + 8, length);
        // The checksum covers type and data but not the length field, hence length + 4 bytes
        // starting at the type.
        if (Crc(bytes.substr(pos + 4, length + 4)) != GetU32(p + pos + 8 + length)) {
            info.error = "damaged PNG file: bad checksum in a " + std::string(type) + " chunk";
            return info;
        }
        if (!sawHeader) {
            if (type != "IHDR" || length < 13) {
                info.error = "damaged PNG file: no header chunk";
                return info;
            }
            const auto* h = reinterpret_cast<const unsigned char*>(data.data());
            info.width = static_cast<int>(std::min<uint32_t>(GetU32(h), INT32_MAX));
            info.height = static_cast<int>(std::min<uint32_t>(GetU32(h + 4), INT32_MAX));
            sawHeader = true;
        } else if (type == "tEXt") {
            const size_t nul = data.find('\0');
            if (nul != std::string_view::npos && data.substr(0, nul) == kKeyword) {
                // The keyword alone marks the field; a malformed number leaves spread at 0.
                info.isDistanceField = true;
                const std::string_view text = data.substr(nul + 1);
                if (text.rfind("spread=", 0) == 0) {
                    const std::string_view num = text.substr(7);
                    float v = 0;
                    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
                    // The number must fill the rest of the text: "16" is taken, "16px" is not.
                    if (ec == std::errc() && end == num.data() + num.size()) info.spread = v;
                }
            }
        } else if (type == "IEND") {
            return info;
        }
        pos += 12 + length;
    }
}

SdfPngInfo ReadSdfPngInfoFile(const std::string& path) {
    FileData data = ReadFile(path);
    if (!data) {
        SdfPngInfo info;
        info.error = data.error;
        return info;
    }
    SdfPngInfo info = ReadSdfPngInfo(*data.bytes);
    if (!info.ok()) info.error = "'" + path + "': " + info.error;
    return info;
}

}  // namespace Engine
