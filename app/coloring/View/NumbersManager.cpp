/*
 * Keeps one slot per active layer, indexed by layer id, and fills the slots with world labels from
 * the numbers data. Init sizes the slots and so comes before everything else; the other methods
 * reach them by id or in a sweep and pass over slots without a label. Init also keeps a copy of
 * the loaded entries, which CollectNumbersData falls back on for slots whose label was never made
 * or is gone.
 */
#include "app/coloring/View/NumbersManager.hpp"

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/Model/ColoringConsts.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

using namespace Engine;
using Engine::UI::WorldText;

namespace Tintora::Coloring {

// The label becomes a child of this manager, so its local position is measured from here, and it
// takes over the manager's render layer.
WorldText* NumbersManager::MakeLabel(const std::string& name) {
    GameObject* templ = numberTemplate ? numberTemplate->gameObject() : nullptr;
    GameObject* go = templ ? Instantiate(templ, transform(), false) : GameObject::Create(name, transform());
    go->SetName(name);
    go->SetActive(true);
    if (gameObject()) go->SetLayer(gameObject()->layer());
    auto* label = go->GetComponent<WorldText>();
    // The default colour is set only on a component added here. A copy of the template keeps its
    // own colour until the first RemovePreviousHighlight, which sets every label to the default.
    if (!label) {
        label = go->AddComponent<WorldText>();
        label->color = Color(ColoringConsts::NumberDefaultColor32);
    }
    return label;
}

void NumbersManager::Init(const NumbersData* numbersData, const ByNumbersData& data) {
    // A negative count has to be clamped before the cast, which would turn it into a huge size.
    _tmpNumbers.assign(static_cast<size_t>(std::max(data.activeLayersCount, 0)), Ref<WorldText>());
    _source.clear();
    if (!numbersData) return;
    _source = numbersData->data;
    int made = 0;
    for (int c = 0; c < data.GetUniqueColorsCount(); ++c) {
        for (int id : data.GetCurrentLayersById(c)) {
            // An id must fit both the numbers data and the slots. Skipped ids use up no name: with
            // five entries, ids 3, 9 and 4 make labels "0" and "1" for 3 and 4.
            if (id >= static_cast<int>(numbersData->data.size())) {
                LogWarning("Layers length more than numbers, id = " + std::to_string(id));
                continue;
            }
            if (id < 0 || id >= static_cast<int>(_tmpNumbers.size())) continue;
            const NData& n = numbersData->data[static_cast<size_t>(id)];
            WorldText* label = MakeLabel(std::to_string(made++));
            label->transform()->SetLocalPosition({n.position.x, n.position.y, -5.0f});
            // The box is square, so CollectNumbersData can read the scale back from its width
            // alone.
            label->size = {n.scale, n.scale};
            label->text = std::to_string(c + 1);
            _tmpNumbers[static_cast<size_t>(id)] = label;
        }
    }
}

void NumbersManager::RemovePreviousHighlight() {
    for (auto& label : _tmpNumbers)
        if (WorldText* t = label.get()) t->color = Color(ColoringConsts::NumberDefaultColor32);
}

void NumbersManager::HighlightNumbers(const std::vector<int>* layerIds) {
    RemovePreviousHighlight();
    if (!layerIds) return;
    for (int id : *layerIds) {
        WorldText* t =
            id >= 0 && id < static_cast<int>(_tmpNumbers.size()) ? _tmpNumbers[static_cast<size_t>(id)].get() : nullptr;
        if (!t) {
            LogWarning("Something went wrong on HighlightNumbers at " + std::to_string(id));
            continue;
        }
        t->color = Color(ColoringConsts::NumberHighlightColor32);
    }
}

void NumbersManager::UpdateNumbersVisible(float criteria) {
    // The comparison is strict: a box 12 wide stays shown at criteria 12 and is hidden at 12.5.
    for (auto& label : _tmpNumbers)
        if (WorldText* t = label.get()) t->gameObject()->SetActive(!(criteria > t->size.x));
}

void NumbersManager::RemoveNumber(int id) {
    if (id < 0 || id >= static_cast<int>(_tmpNumbers.size())) return;
    if (WorldText* t = _tmpNumbers[static_cast<size_t>(id)].get()) Destroy(t->gameObject());
    // The slot is emptied but not erased, because erasing it would shift the ids of all later
    // layers.
    _tmpNumbers[static_cast<size_t>(id)].Reset();
}

Vector3 NumbersManager::GetNumberPosition(int id) const {
    if (id < 0 || id >= static_cast<int>(_tmpNumbers.size())) return {};
    const WorldText* t = _tmpNumbers[static_cast<size_t>(id)].get();
    return t ? t->transform()->position() : Vector3();
}

void NumbersManager::RemoveAllNumbers() {
    for (auto& label : _tmpNumbers)
        if (WorldText* t = label.get()) {
            t->gameObject()->SetActive(false);
            Destroy(t->gameObject());
        }
}

NumbersData NumbersManager::CollectNumbersData(const ByNumbersPaletteColors& info) const {
    NumbersData out(static_cast<int>(_tmpNumbers.size()));
    out.info = info;
    for (size_t i = 0; i < _tmpNumbers.size(); ++i) {
        if (const WorldText* t = _tmpNumbers[i].get()) {
            // Position and width are the values Init wrote, so an untouched label gives its entry
            // back; the depth is dropped.
            const Vector3 p = t->transform()->localPosition();
            out.data[i] = {{p.x, p.y}, t->size.x};
        } else if (i < _source.size()) {
            out.data[i] = _source[i];
        }
    }
    return out;
}

FileResult NumbersManager::SaveNumbersData(const std::string& path, const ByNumbersPaletteColors& info) const {
    return NumbersFiles::SaveNumbers(path, CollectNumbersData(info));
}

}  // namespace Tintora::Coloring
