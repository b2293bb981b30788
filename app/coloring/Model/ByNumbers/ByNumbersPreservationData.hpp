#pragma once
// The by-numbers state of a picture: per active layer whether it is coloured, with the tap
// that coloured it. Its JSON text is the by-numbers state file (name + ".txt").
#include <optional>
#include <string>
#include <string_view>

#include "app/coloring/Model/ByNumbers/ColoringPreservationData.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Tintora::Coloring {

class ByNumbersPreservationData : public ColoringPreservationData {
public:
    int apiVersion = -1;
    std::vector<bool> layersState;

    ByNumbersPreservationData() = default;
    ByNumbersPreservationData(int version, int layersCount);

    void MarkAsColored(int layerId, Engine::Vector2 position, int tapId) override;
    bool IsEmpty() const;
    // True for an empty state too.
    bool IsFinished() const;

    std::string ToJsonText() const;
    // The tap lists are brought to the length of `layersState` (missing taps read as not
    // recorded) so that every layer index of the state addresses all three lists.
    Engine::ParseResult FromJsonText(std::string_view text);
    // None when there is no file. A file that does not parse is reported and kept aside as
    // path + ".bad", so the next save does not write over it.
    static std::optional<ByNumbersPreservationData> Load(const std::string& path);

    template <class V>
    void Visit(V& v) {
        v("tapId", tapId);
        v("tapPosition", tapPosition);
        v("apiVersion", apiVersion);
        v("layersState", layersState);
    }
};

}  // namespace Tintora::Coloring
