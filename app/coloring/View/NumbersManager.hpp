#pragma once
// One number label per active layer, drawn in the world over the picture: the palette number
// of the layer's entry, where and as large as the numbers data says. Labels of the selected
// entry can be highlighted; labels too small for the current zoom can be hidden.
#include <string>
#include <vector>

#include "app/coloring/Model/ByNumbers/NumbersData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/ui/WorldText.hpp"

namespace Tintora::Coloring {

class ByNumbersData;

class NumbersManager : public Engine::Component {
    ENGINE_COMPONENT(NumbersManager)
public:
    NumbersManager() = default;

    // Copies keep its look; without one a label is plain text in the default number colour.
    Engine::Ref<Engine::UI::WorldText> numberTemplate;

    // Labels for the layers still to colour, entry by entry in palette order; named "0", "1", …
    // in that order, reading the palette number. Nothing more without numbers data.
    void Init(const NumbersData* numbersData, const ByNumbersData& byNumbersData);
    // Null: only takes the previous highlight off.
    void HighlightNumbers(const std::vector<int>* layerIds);
    void RemovePreviousHighlight();
    // Shown when the box is at least `criteria` wide.
    void UpdateNumbersVisible(float criteria);
    void RemoveNumber(int id);
    // The label's position in the scene; zero for no label.
    Engine::Vector3 GetNumberPosition(int id) const;
    void RemoveAllNumbers();
    const std::vector<Engine::Ref<Engine::UI::WorldText>>& GetNumbers() const { return _tmpNumbers; }

    // One entry per label slot: the label's position relative to this manager and its box
    // width. A slot without a label keeps the entry it was built from ((0, 0) and 0 when
    // there was none), so a file read and written without edits comes out the same.
    NumbersData CollectNumbersData(const ByNumbersPaletteColors& info) const;
    // Written whole and atomically.
    Engine::FileResult SaveNumbersData(const std::string& path, const ByNumbersPaletteColors& info) const;

private:
    Engine::UI::WorldText* MakeLabel(const std::string& name);

    Engine::PerInstance<std::vector<Engine::Ref<Engine::UI::WorldText>>> _tmpNumbers;
    Engine::PerInstance<std::vector<NData>> _source;
};

}  // namespace Tintora::Coloring
