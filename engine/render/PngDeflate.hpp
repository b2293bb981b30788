#pragma once
// One zlib stream compressed in pieces on several threads with libdeflate, then joined.
//
// libdeflate compresses a buffer in one call and always ends it with a final block. To join
// pieces, each piece but the last is walked block by block to find that final block, its
// final flag is cleared and an empty stored block brings it to a byte boundary (what zlib's
// sync flush writes), so the next piece can follow. A piece starts with an empty window, which
// costs a few bytes per piece and nothing else.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class PngDeflate {
public:
    // Fills piece `index` (0..count-1) with its bytes of the uncompressed stream; pieces are
    // filled in any order and at once on different threads.
    using FillPiece = std::function<void(int index, std::vector<uint8_t>& bytes)>;

    // The zlib stream of the pieces in order, at libdeflate's `level` (1..12), on up to `threads`
    // threads (0: one per piece). Empty only when memory runs out.
    static std::string Zlib(int count, int level, const FillPiece& fill, int threads = 0);

    // Where the final block of a raw deflate stream starts and where the stream ends, in bits
    // from its start. False when the bytes are not one whole deflate stream.
    static bool FindFinalBlock(const uint8_t* data, size_t size, size_t& finalBlockBit, size_t& endBit);

    static uint32_t Adler32Combine(uint32_t first, uint32_t second, size_t secondLength);
};

}  // namespace Engine
