#pragma once
// A picture's number labels, one entry per active layer, with its palette-info record. Its
// JSON text is the picture's numbers file.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/coloring/Model/ByNumbers/ByNumbersPaletteColors.hpp"
#include "app/coloring/Model/ByNumbers/NData.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Tintora::Coloring {

struct NumbersData {
    std::vector<NData> data;
    ByNumbersPaletteColors info;

    NumbersData() = default;
    explicit NumbersData(int dataLength) : data(static_cast<size_t>(std::max(dataLength, 0))) {}

    void RemoveElementAt(int id) {
        if (id >= 0 && id < static_cast<int>(data.size())) data.erase(data.begin() + id);
    }

    std::string ToJsonText() const;
    // Positions and scales that are not finite numbers read as 0.
    Engine::ParseResult FromJsonText(std::string_view text);

    template <class V>
    void Visit(V& v) {
        v("data", data);
        v("info", info);
    }
};

// Reads and writes the numbers and palette-info files. A missing file is Empty; one that does
// not parse is an error naming it, and is left as it is.
class NumbersFiles {
public:
    static Engine::ParseResult LoadNumbers(const std::string& path, NumbersData& out);
    static Engine::ParseResult LoadPaletteInfo(const std::string& path, ByNumbersPaletteColors& out);
    // Whole and atomic.
    static Engine::FileResult SaveNumbers(const std::string& path, const NumbersData& data);
    static Engine::FileResult SavePaletteInfo(const std::string& path, const ByNumbersPaletteColors& info);
};

}  // namespace Tintora::Coloring
