// The PNG encoder read back by two independent decoders: libdeflate's strict zlib decoder
// (which checks the stream's end and its checksum) with our own unfiltering, and stb_image
// through Png::Decode. Images large enough to be compressed in pieces on several threads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <libdeflate.h>

#include "engine/render/Png.hpp"
#include "engine/render/PngDeflate.hpp"

using namespace Engine;

namespace {

// Reads a big-endian number; the caller must make sure that four bytes exist at `at`. Going
// through uint8_t keeps a byte above 127 from being sign-extended over the higher ones.
uint32_t U32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

struct Chunk {
    std::string type, data;
};

// Every chunk with a good checksum, in order; fails the test on a bad one.
std::vector<Chunk> Chunks(const std::string& png) {
    std::vector<Chunk> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the least that can still hold one.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const uint32_t len = U32(png, pos);
        // Checked before the checksum is read, since a wrong length would send that read past the
        // string. The chunks found so far are still returned.
        if (pos + 12 + len > png.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            break;
        }
        // The checksum covers the type and the data but not the length field, hence the start at
        // `pos + 4` and the 4 extra bytes.
        const uint32_t crc = static_cast<uint32_t>(libdeflate_crc32(0, png.data() + pos + 4, len + 4));
        EXPECT_EQ(crc, U32(png, pos + 8 + len)) << "bad checksum in " << png.substr(pos + 4, 4);
        out.push_back({png.substr(pos + 4, 4), png.substr(pos + 8, len)});
        pos += 12 + len;
    }
    return out;
}

// Decodes the pixels the strict way: one zlib stream over all IDAT chunks, every filter type.
std::vector<uint8_t> StrictDecode(const std::string& png, int& width, int& height, int& channels) {
    std::vector<Chunk> chunks = Chunks(png);
    EXPECT_FALSE(chunks.empty());
    // Without a header there is no size to decode by. The empty result then differs from the
    // caller's pixels, so the comparison fails too.
    if (chunks.empty() || chunks[0].type != "IHDR") return {};
    EXPECT_EQ(chunks.back().type, "IEND");
    width = static_cast<int>(U32(chunks[0].data, 0));
    height = static_cast<int>(U32(chunks[0].data, 4));
    EXPECT_EQ(chunks[0].data[8], 8);
    const int type = chunks[0].data[9];
    // PNG colour types: 0 is grey, 4 grey with alpha, 2 RGB, 6 RGBA. Another type gives 0 channels
    // and so no pixels.
    channels = type == 0 ? 1 : type == 4 ? 2 : type == 2 ? 3 : type == 6 ? 4 : 0;
    // The boundaries between IDAT chunks may fall anywhere in the zlib stream, so the pieces are
    // joined before they are inflated.
    std::string z;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") z += c.data;
    const size_t stride = static_cast<size_t>(width) * channels;
    // Each row is preceded by one filter byte: a 3 x 2 RGB image takes (9 + 1) * 2 = 20 bytes.
    std::vector<uint8_t> raw((stride + 1) * height);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t inUsed = 0, outUsed = 0;
    // The extended call reports how much it read and wrote. Extra bytes after the stream, or too
    // few pixels, would otherwise pass as success, so both counts are checked below.
    const libdeflate_result r =
        libdeflate_zlib_decompress_ex(d, z.data(), z.size(), raw.data(), raw.size(), &inUsed, &outUsed);
    libdeflate_free_decompressor(d);
    EXPECT_EQ(r, LIBDEFLATE_SUCCESS);
    EXPECT_EQ(inUsed, z.size()) << "bytes after the end of the stream";
    EXPECT_EQ(outUsed, raw.size());
    std::vector<uint8_t> px(stride * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = raw.data() + (stride + 1) * y;
        uint8_t* row = px.data() + stride * y;
        // The row above in the decoded output, not in the filtered data, since PNG predicts from
        // reconstructed bytes. The first row has none.
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // `a` is the same channel of the pixel to the left, `b` the byte above and `c` the one
            // above to the left. Those outside the image count as 0.
            const int a = i >= size_t(channels) ? row[i - channels] : 0, b = up ? up[i] : 0;
            const int c = up && i >= size_t(channels) ? up[i - channels] : 0;
            int pred = 0;
            switch (in[0]) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: {
                    // The Paeth filter: the neighbour nearest to a + b - c, with ties going to a,
                    // then b. For a = 10, b = 20, c = 15 the estimate is 15, the distances are 5,
                    // 5 and 0, and c is taken.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: ADD_FAILURE() << "filter type " << int(in[0]); return {};
            }
            // The sum wraps modulo 256, as the format requires: 200 + 100 gives 44.
            row[i] = static_cast<uint8_t>(in[1 + i] + pred);
        }
    }
    return px;
}

// State of `Noise`, shared by the whole file. `Make` sets it anew for each image, so the order of
// the tests does not change the pictures.
uint32_t g_seed = 1;
uint8_t Noise() {
    g_seed = g_seed * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after short periods.
    return static_cast<uint8_t>(g_seed >> 24);
}

enum class Kind { Noise, Flat, Drawing };

Image Make(int w, int h, int channels, Kind kind) {
    Image img;
    img.width = w;
    img.height = h;
    img.channels = channels;
    img.pixels.resize(static_cast<size_t>(w) * h * channels);
    // Seeded from the shape, so the same arguments give the same pixels in each run; 1 x 1 x 4
    // starts from 31 + 7 + 4 = 42.
    g_seed = static_cast<uint32_t>(w * 31 + h * 7 + channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // Flat gives each channel one value: 7, 47, 87, 127. In a drawing the sum can pass
                // 255 and wraps in the cast: 200 + 180 = 380 becomes 124.
                uint8_t v = 0;
                if (kind == Kind::Noise)
                    v = Noise();
                else if (kind == Kind::Flat)
                    v = static_cast<uint8_t>(40 * c + 7);
                // Discs and bands with soft edges, as a drawing has them.
                else
                    v = static_cast<uint8_t>(((x / 37 + y / 23) % 5) * 50 + ((x * x + y * y) % 997 < 40 ? c * 60 : 0));
                // Rows run top to bottom with the channels interleaved. The cast to size_t comes
                // first, so the index is not computed in int.
                img.pixels[(static_cast<size_t>(y) * w + x) * channels + c] = v;
            }
    return img;
}

}  // namespace

TEST(PngEncodeTest, EveryShapeAndKindOfImageReadsBackExactlyWhateverTheThreads) {
    struct Case {
        int w, h, channels;
        Kind kind;
    };
    // All four channel counts appear, with a single pixel and a column one pixel wide at the small
    // end, and both data that compresses well and data that hardly does.
    const Case cases[] = {
        {1, 1, 4, Kind::Flat},        {3, 2, 3, Kind::Drawing},   {1, 3000, 1, Kind::Drawing},
        {900, 700, 4, Kind::Drawing}, {900, 700, 4, Kind::Noise}, {1024, 600, 1, Kind::Drawing},
        {700, 500, 3, Kind::Noise},   {2048, 300, 2, Kind::Flat}, {513, 1031, 1, Kind::Noise},
    };
    for (const Case& c : cases) {
        const Image img = Make(c.w, c.h, c.channels, c.kind);
        // The thread count may change the bytes of the file but not the pixels that come out, so
        // the decoded image is compared and not the files with each other.
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels) + " kind " +
                         std::to_string(int(c.kind)) + " threads " + std::to_string(threads));
            PngEncodeOptions options;
            options.threads = threads;
            const std::string png = Png::Encode(img, options);
            ASSERT_FALSE(png.empty());
            int w = 0, h = 0, ch = 0;
            // This call also fills `w`, `h` and `ch`, so it has to come before the three checks
            // below.
            EXPECT_EQ(StrictDecode(png, w, h, ch), img.pixels);
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
            EXPECT_EQ(ch, c.channels);

            Image back;
            std::string error;
            ASSERT_TRUE(Png::Decode(png, back, error)) << error;
            // `Decode` gives four channels whatever the file holds, so the size does not depend on
            // `c.channels`.
            ASSERT_EQ(back.pixels.size(), static_cast<size_t>(c.w) * c.h * 4);
            // A sample is enough here, since the strict decoder has already compared every byte.
            for (size_t i = 0; i < static_cast<size_t>(c.w) * c.h; i += 997) {
                const uint8_t* p = img.pixels.data() + i * c.channels;
                const uint8_t* q = back.pixels.data() + i * 4;
                // How fewer channels widen to RGBA: grey is repeated over the colours, and alpha
                // is 255 unless the image has 2 or 4 channels and so carries its own.
                const uint8_t grey = p[0], alpha = c.channels == 2 ? p[1] : c.channels == 4 ? p[3] : 255;
                EXPECT_EQ(q[0], c.channels >= 3 ? p[0] : grey);
                EXPECT_EQ(q[2], c.channels >= 3 ? p[2] : grey);
                EXPECT_EQ(q[3], alpha);
            }
        }
    }
}

TEST(PngEncodeTest, TextChunksComeBeforeThePixelsAndBadKeywordsAreRefused) {
    const Image img = Make(40, 30, 1, Kind::Drawing);
    PngEncodeOptions options;
    options.text = {{"tintora-sdf", "spread=16"}, {"Comment", "two"}};
    const std::vector<Chunk> chunks = Chunks(Png::Encode(img, options));
    // IHDR, two texts, at least one IDAT and IEND. The assertion also guards the indexing below.
    ASSERT_GE(chunks.size(), 5u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "tEXt");
    // A tEXt chunk is the keyword, a zero byte and the text: 11 + 1 + 9 = 21 bytes. The length is
    // given because a plain literal would end at the zero.
    EXPECT_EQ(chunks[1].data, std::string("tintora-sdf\0spread=16", 21));
    EXPECT_EQ(chunks[2].data, std::string("Comment\0two", 11));
    EXPECT_EQ(chunks[3].type, "IDAT");

    // In turn: an empty keyword, one of 80 characters where PNG allows 79, a line break, a leading
    // space, and a zero byte inside the text. A refusal shows as an empty string.
    for (const PngText& bad : {PngText{"", "x"}, PngText{std::string(80, 'k'), "x"}, PngText{"a\nb", "x"},
                               PngText{" lead", "x"}, PngText{"key", std::string("nul\0inside", 10)}}) {
        PngEncodeOptions o;
        o.text = {bad};
        EXPECT_TRUE(Png::Encode(img, o).empty()) << bad.keyword;
    }
    // Missing pixels and a channel count of 5 are refused in the same way, by an empty result.
    EXPECT_TRUE(Png::Encode(nullptr, 4, 4, 1).empty());
    EXPECT_TRUE(Png::Encode(img.pixels.data(), 40, 30, 5).empty());
}

TEST(PngDeflateTest, TheFinalBlockIsFoundInStreamsOfEveryBlockTypeAndGarbageIsRefused) {
    // Noise gives stored blocks, a few bytes fixed codes, a drawing dynamic codes over many blocks.
    const Image noise = Make(300, 300, 4, Kind::Noise), drawing = Make(800, 800, 4, Kind::Drawing);
    const std::vector<std::vector<uint8_t>> inputs = {
        noise.pixels, drawing.pixels, {'a', 'b', 'c'}, {}, std::vector<uint8_t>(70000, 9)};
    for (int level : {1, 4, 6, 12}) {
        for (const auto& input : inputs) {
            libdeflate_compressor* c = libdeflate_alloc_compressor(level);
            // With room for the bound the compressor cannot run out of space, so a size of 0 would
            // be a real failure.
            std::vector<uint8_t> out(libdeflate_deflate_compress_bound(c, input.size()));
            const size_t size = libdeflate_deflate_compress(c, input.data(), input.size(), out.data(), out.size());
            libdeflate_free_compressor(c);
            ASSERT_GT(size, 0u);
            size_t finalBit = 0, endBit = 0;
            ASSERT_TRUE(PngDeflate::FindFinalBlock(out.data(), size, finalBit, endBit))
                << "level " << level << ", " << input.size() << " bytes";
            // `endBit` is the position just after the last bit, and deflate pads to a whole byte:
            // an end at bit 17 gives (17 + 7) / 8 = 3 bytes.
            EXPECT_EQ((endBit + 7) / 8, size);
            EXPECT_LT(finalBit, endBit);
            // `finalBit` is the position of the last block's final flag. Deflate fills bytes from
            // the lowest bit, so bit 10 is found in byte 1 under the mask 4.
            EXPECT_TRUE(out[finalBit / 8] & (1u << (finalBit % 8)));
            // Cut short, it is not a whole stream.
            if (size > 8) { EXPECT_FALSE(PngDeflate::FindFinalBlock(out.data(), size / 2, finalBit, endBit)); }
        }
    }
    // A fixed seed, so that a failure on garbage can be repeated.
    g_seed = 5;
    for (int i = 0; i < 200; ++i) {
        // Lengths from 1 to 2588 bytes, ending at varied places inside whatever the bytes seem to
        // encode.
        std::vector<uint8_t> junk(1 + i * 13);
        for (uint8_t& b : junk) b = Noise();
        size_t a = 0, b = 0;
        // Either answer will do, as long as it comes and stays inside the bytes.
        if (PngDeflate::FindFinalBlock(junk.data(), junk.size(), a, b)) { EXPECT_LE(b, junk.size() * 8); }
    }
}

TEST(PngDeflateTest, ChecksumsOfPiecesCombineToTheChecksumOfTheWhole) {
    const Image noise = Make(400, 300, 3, Kind::Noise);
    const uint8_t* p = noise.pixels.data();
    const size_t n = noise.pixels.size();
    // Adler-32 counts modulo 65521, so the splits sit on that number and just after it, where a
    // slip in the reduction would show. 0 and n make one of the pieces empty.
    for (size_t split : {size_t(0), size_t(1), size_t(65521), size_t(65522), n / 3, n - 1, n}) {
        // Both pieces start from 1, the checksum of no data, as if each stood alone. Combining
        // them then needs only the length of the second.
        const uint32_t a = libdeflate_adler32(1, p, split), b = libdeflate_adler32(1, p + split, n - split);
        EXPECT_EQ(PngDeflate::Adler32Combine(a, b, n - split), libdeflate_adler32(1, p, n)) << split;
    }
}
