/*
 * Compresses data in pieces on several threads and joins them into one zlib stream. Each piece is
 * a complete deflate stream at first; FindFinalBlock walks its symbols to locate the last block,
 * whose final flag is then cleared so that a decoder reads on into the next piece. An empty stored
 * block pads each open piece to a whole byte, which lets Zlib append them as plain bytes. The
 * checksums of the pieces are combined in order, and if any piece fails everything is compressed
 * again as one stream.
 */
#include "engine/render/PngDeflate.hpp"

#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <libdeflate.h>

#include "engine/routine/ParallelFor.hpp"

namespace Engine {
namespace {

// Reads bits from the lowest of each byte upward, as deflate packs them. Reading past the end
// yields zeros instead of failing, so callers must test Overrun before they trust a result.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : data_(data), size_(size), limit_(size * 8) {}

    uint32_t Peek(int count) const {
        const size_t byte = pos_ >> 3;
        uint64_t v = 0;
        if (byte + 8 <= size_) {
            std::memcpy(&v, data_ + byte, 8);  // little-endian host
        } else {
            for (size_t i = 0; i < 8 && byte + i < size_; ++i) v |= uint64_t(data_[byte + i]) << (8 * i);
        }
        // Up to 7 bits are shifted away, which leaves at least 57 of the 64 loaded; the largest
        // count asked for here is 16.
        return static_cast<uint32_t>(v >> (pos_ & 7)) & ((1u << count) - 1);
    }
    void Skip(int count) { pos_ += static_cast<size_t>(count); }
    uint32_t Read(int count) {
        const uint32_t v = Peek(count);
        Skip(count);
        return v;
    }
    void AlignToByte() { pos_ = (pos_ + 7) & ~size_t(7); }
    void SkipBytes(size_t count) { pos_ += count * 8; }
    bool Overrun() const { return pos_ > limit_; }
    size_t Position() const { return pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t limit_;
    size_t pos_ = 0;
};

// Canonical Huffman decoding: codes up to kFast bits through one table, longer ones bit by bit.
class Huffman {
public:
    static constexpr int kFast = 10;

    // Builds both lookups from the code length of each symbol, 0 meaning unused. Returns false
    // when the lengths claim more codes than exist; an incomplete set is accepted, as the 30 fixed
    // distance codes of 5 bits need.
    bool Build(const uint8_t* lengths, int n) {
        std::memset(count_, 0, sizeof count_);
        std::memset(fast_, 0, sizeof fast_);
        for (int s = 0; s < n; ++s) ++count_[lengths[s]];
        // Unused symbols take no code; left in, their count would shift the first code of every
        // length.
        count_[0] = 0;
        int left = 1;
        for (int len = 1; len <= 15; ++len) {
            left = (left << 1) - count_[len];
            if (left < 0) return false;  // oversubscribed
        }
        uint16_t offset[16] = {};
        for (int len = 1; len < 15; ++len) offset[len + 1] = static_cast<uint16_t>(offset[len] + count_[len]);
        uint32_t next[16] = {};
        uint32_t code = 0;
        for (int len = 1; len <= 15; ++len) {
            code = (code + count_[len - 1]) << 1;
            next[len] = code;
        }
        for (int s = 0; s < n; ++s) {
            const int len = lengths[s];
            if (len == 0) continue;
            symbols_[offset[len]++] = static_cast<uint16_t>(s);
            const uint32_t c = next[len]++;
            if (len > kFast) continue;
            uint32_t reversed = 0;
            // Huffman codes are stored from their top bit, while Peek puts the first bit read
            // lowest, so the table is indexed by the reversed code. Code 011 of length 3 becomes
            // 110, and fills entries 6, 14, 22 and so on, whatever the bits after it are.
            for (int b = 0; b < len; ++b) reversed |= ((c >> b) & 1u) << (len - 1 - b);
            for (uint32_t f = reversed; f < (1u << kFast); f += 1u << len)
                fast_[f] = static_cast<uint16_t>((s << 4) | len);
        }
        return true;
    }

    int Decode(BitReader& in) const {
        const uint16_t e = fast_[in.Peek(kFast)];
        // A filled entry holds a length of at least 1 and so is never 0; 0 means a code longer
        // than kFast or no code at all.
        if (e != 0) {
            in.Skip(e & 15);
            return e >> 4;
        }
        // Peek consumed nothing, so the slow path starts again at the code's first bit. first is
        // the lowest code of the current length and index the place of its symbol in symbols_.
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= 15; ++len) {
            code |= static_cast<int>(in.Read(1));
            const int n = count_[len];
            if (code - first < n) return symbols_[index + code - first];
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    uint16_t fast_[1 << kFast];
    uint16_t count_[16];
    uint16_t symbols_[320];
};

// Extra bits that follow each match length symbol, from 257 to 285.
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Passes over one block's symbols up to its end marker, 256, without producing any output. Match
// lengths and distances are stepped over, not checked against the data before them.
bool SkipSymbols(BitReader& in, const Huffman& lit, const Huffman& dist) {
    for (;;) {
        // Zeros read past the end could decode as literals forever; this check ends the loop.
        if (in.Overrun()) return false;
        const int sym = lit.Decode(in);
        if (sym < 256) {
            if (sym < 0) return false;
            continue;
        }
        if (sym == 256) return true;
        if (sym > 285) return false;
        in.Skip(kLengthExtra[sym - 257]);
        const int d = dist.Decode(in);
        if (d < 0 || d > 29) return false;
        // Distance codes 0 to 3 have no extra bits, then each pair has one more: code 4 has 1,
        // code 29 has 13.
        in.Skip(d < 4 ? 0 : (d >> 1) - 1);
    }
}

bool ReadDynamicTables(BitReader& in, Huffman& lit, Huffman& dist) {
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int nlit = static_cast<int>(in.Read(5)) + 257;
    const int ndist = static_cast<int>(in.Read(5)) + 1;
    const int nclen = static_cast<int>(in.Read(4)) + 4;
    if (nlit > 286 || ndist > 30) return false;
    uint8_t clen[19] = {};
    for (int i = 0; i < nclen; ++i) clen[kOrder[i]] = static_cast<uint8_t>(in.Read(3));
    Huffman lengthCode;
    if (!lengthCode.Build(clen, 19)) return false;
    uint8_t lengths[320] = {};
    const int total = nlit + ndist;
    // Literal and distance lengths form one run, since a repeat may cross from the first table
    // into the second. At most 286 + 30 = 316 entries are used of the 320.
    for (int i = 0; i < total;) {
        if (in.Overrun()) return false;
        const int sym = lengthCode.Decode(in);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[i++] = static_cast<uint8_t>(sym);
            continue;
        }
        uint8_t value = 0;
        int repeat;
        if (sym == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            repeat = 3 + static_cast<int>(in.Read(2));
        } else if (sym == 17) {
            repeat = 3 + static_cast<int>(in.Read(3));
        } else {
            repeat = 11 + static_cast<int>(in.Read(7));
        }
        if (i + repeat > total) return false;
        std::memset(lengths + i, value, static_cast<size_t>(repeat));
        i += repeat;
    }
    return lit.Build(lengths, nlit) && dist.Build(lengths + nlit, ndist);
}

const Huffman* FixedTables() {
    static const std::unique_ptr<Huffman[]> tables = [] {
        auto t = std::make_unique<Huffman[]>(2);
        uint8_t lengths[288];
        // Symbols 286 and 287 take part in building the code although SkipSymbols rejects them;
        // without them the other 8-bit codes would still stand, but the set would be incomplete.
        for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        t[0].Build(lengths, 288);
        uint8_t d[30];
        std::memset(d, 5, sizeof d);
        t[1].Build(d, 30);
        return t;
    }();
    return tables.get();
}

// One piece's result, written by the worker that took it. ok stays false on every early return of
// Compress, which sends Zlib to its single stream; adler starts at 1, the checksum of no data.
struct Piece {
    std::vector<uint8_t> output;
    size_t inputSize = 0;
    uint32_t adler = 1;
    bool ok = false;
};

// What one thread compresses with, kept from piece to piece: the input, a scratch output as
// large as the worst case (of which a piece's compressed bytes are a small part) and the
// compressor. Fresh buffers per piece cost more page faults than the copying does.
struct Scratch {
    std::vector<uint8_t> input;
    std::unique_ptr<uint8_t[]> output;
    size_t outputSize = 0;
    libdeflate_compressor* compressor = nullptr;
    int level;

    explicit Scratch(int level) : level(level) {}
    ~Scratch() {
        if (compressor) libdeflate_free_compressor(compressor);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// Compresses the scratch input as one piece; every piece but the last is left open for the next.
void Compress(Scratch& s, Piece& piece, bool last) {
    if (!s.compressor) s.compressor = libdeflate_alloc_compressor(s.level);
    if (!s.compressor) return;
    // The spare bytes leave room for the stored block's header, which can reach one byte past the
    // compressed data.
    const size_t bound = libdeflate_deflate_compress_bound(s.compressor, s.input.size()) + 8;
    if (s.outputSize < bound) {
        s.output.reset(new uint8_t[bound]);  // left uninitialised: only what is written is read
        s.outputSize = bound;
    }
    const size_t size =
        libdeflate_deflate_compress(s.compressor, s.input.data(), s.input.size(), s.output.get(), s.outputSize);
    if (size == 0) return;
    piece.inputSize = s.input.size();
    piece.adler = libdeflate_adler32(1, s.input.data(), s.input.size());
    uint8_t* out = s.output.get();
    // The last piece keeps its final flag, so it needs no walk and no padding.
    if (last) {
        piece.output.assign(out, out + size);
        piece.ok = true;
        return;
    }
    size_t finalBit = 0, endBit = 0;
    if (!PngDeflate::FindFinalBlock(out, size, finalBit, endBit)) return;
    // Clears the flag that would make a decoder stop after this piece.
    out[finalBit >> 3] &= static_cast<uint8_t>(~(1u << (finalBit & 7)));
    // The new block's header begins at endBit, so what is left of that byte must be zero.
    if (endBit & 7) out[endBit >> 3] &= static_cast<uint8_t>((1u << (endBit & 7)) - 1);
    // An empty stored block (three zero header bits, then byte-aligned LEN 0 / NLEN 0xFFFF).
    const size_t bytes = (endBit + 3 + 7) / 8;
    // With endBit 21 the three header bits fit in byte 2 and nothing is added; with endBit 22 they
    // spill over, bytes is 4 and byte 3 is cleared.
    for (size_t i = (endBit + 7) / 8; i < bytes; ++i) out[i] = 0;
    piece.output.reserve(bytes + 4);
    piece.output.assign(out, out + bytes);
    piece.output.insert(piece.output.end(), {0x00, 0x00, 0xFF, 0xFF});
    piece.ok = true;
}

// Most significant byte first, as the zlib trailer stores its checksum.
void PutU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

}  // namespace

// Walks block after block from the start, since deflate keeps no index of where blocks begin.
// Gives the bit position of the last block's final flag and the position just past its end; on
// false neither is set.
bool PngDeflate::FindFinalBlock(const uint8_t* data, size_t size, size_t& finalBlockBit, size_t& endBit) {
    BitReader in(data, size);
    Huffman lit, dist;
    for (;;) {
        const size_t start = in.Position();
        const uint32_t final = in.Read(1);
        const uint32_t type = in.Read(2);
        if (type == 0) {
            in.AlignToByte();
            const uint32_t len = in.Read(16), nlen = in.Read(16);
            if (len != (~nlen & 0xFFFFu)) return false;
            in.SkipBytes(len);
        } else if (type == 1) {
            const Huffman* fixed = FixedTables();
            if (!SkipSymbols(in, fixed[0], fixed[1])) return false;
        } else if (type == 2) {
            if (!ReadDynamicTables(in, lit, dist) || !SkipSymbols(in, lit, dist)) return false;
        } else {
            return false;
        }
        if (in.Overrun()) return false;
        if (final) {
            finalBlockBit = start;
            endBit = in.Position();
            return true;
        }
    }
}

// Gives the checksum of two joined inputs from their separate ones; secondLength counts
// uncompressed bytes. The low half loses the second's starting 1, and the high half gains
// secondLength times the first's low half less 1. Adding kBase keeps the subtractions from going
// below zero. For "a" (0x00620062) and "b" (0x00630063) with length 1 the halves are 196 and 294,
// giving 0x012600C4.
uint32_t PngDeflate::Adler32Combine(uint32_t first, uint32_t second, size_t secondLength) {
    constexpr uint64_t kBase = 65521;
    const uint64_t rem = secondLength % kBase;
    uint64_t a = first & 0xFFFF;
    uint64_t b = (rem * a) % kBase;
    a += (second & 0xFFFF) + kBase - 1;
    b += ((first >> 16) & 0xFFFF) + ((second >> 16) & 0xFFFF) + kBase - rem;
    return static_cast<uint32_t>((a % kBase) | ((b % kBase) << 16));
}

// fill is called from several threads at once and, after a failure, a second time for each index,
// so it must give the same bytes for an index each time. Returns an empty string when the single
// stream cannot be made either.
std::string PngDeflate::Zlib(int count, int level, const FillPiece& fill, int threads) {
    if (count < 1) count = 1;
    if (threads < 1 || threads > count) threads = count;
    std::vector<Piece> pieces(static_cast<size_t>(count));
    std::vector<std::optional<Scratch>> scratches(static_cast<size_t>(threads));
    ParallelFor(pieces.size(), static_cast<size_t>(threads), [&](size_t i, size_t worker) {
        // Scratch buffers belong to a worker, not a piece, and are made when that worker takes its
        // first piece.
        std::optional<Scratch>& scratch = scratches[worker];
        if (!scratch) scratch.emplace(level);
        Piece& piece = pieces[i];
        try {
            scratch->input.clear();
            fill(static_cast<int>(i), scratch->input);
            Compress(*scratch, piece, i + 1 == pieces.size());
        } catch (const std::bad_alloc&) { piece.ok = false; }
    });
    // Frees the working buffers before the result is put together.
    scratches.clear();

    bool ok = true;
    for (const Piece& p : pieces) ok = ok && p.ok;
    if (!ok) {
        // One stream of everything: slower, and it never needs a walk.
        std::vector<uint8_t> all;
        libdeflate_compressor* c = nullptr;
        std::string out;
        try {
            std::vector<uint8_t> input;
            for (Piece& p : pieces) {
                input.clear();
                fill(static_cast<int>(&p - pieces.data()), input);
                all.insert(all.end(), input.begin(), input.end());
                // Gives back the compressed piece, of no use now, while the joined input grows.
                std::vector<uint8_t>().swap(p.output);
            }
            c = libdeflate_alloc_compressor(level);
            if (!c) return {};
            out.resize(libdeflate_zlib_compress_bound(c, all.size()));
        } catch (const std::bad_alloc&) {
            libdeflate_free_compressor(c);
            return {};
        }
        const size_t size = libdeflate_zlib_compress(c, all.data(), all.size(), out.data(), out.size());
        libdeflate_free_compressor(c);
        out.resize(size);
        return out;
    }

    // Two header bytes and four of checksum.
    size_t total = 6;
    for (const Piece& p : pieces) total += p.output.size();
    std::string out;
    out.reserve(total);
    // The header's level hint as zlib writes it: fastest, fast, default, best.
    out.push_back(0x78);
    // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x785E is
    // 30814, or 31 * 994.
    out.push_back(static_cast<char>(level < 2 ? 0x01 : level < 6 ? 0x5E : level == 6 ? 0x9C : 0xDA));
    uint32_t adler = 1;
    for (const Piece& p : pieces) {
        out.append(reinterpret_cast<const char*>(p.output.data()), p.output.size());
        // Pieces are folded in from first to last, as the checksum depends on their order.
        adler = &p == pieces.data() ? p.adler : Adler32Combine(adler, p.adler, p.inputSize);
    }
    PutU32(out, adler);
    return out;
}

}  // namespace Engine
