#pragma once
// Shows the current picture's saved previews (by numbers and free mode) before the user leaves.
#include <memory>

#include "app/dialogs/DialogManager.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/RawImage.hpp"

namespace Tintora::Dialogs {

class SaveProgressDialog : public DialogManager {
    ENGINE_COMPONENT(SaveProgressDialog)
public:
    Engine::Ref<Engine::UI::RawImage> previewByNumbers;
    Engine::Ref<Engine::UI::RawImage> previewFreeMode;
    std::shared_ptr<Engine::Texture2D> _byNumbersTexture;
    std::shared_ptr<Engine::Texture2D> _freeModeTexture;

    void ShowDialog() override;
    void HideDialog() override;

    void RemapReferences(const Engine::CloneMap& map) override {
        DialogManager::RemapReferences(map);
        map.Remap(previewByNumbers);
        map.Remap(previewFreeMode);
    }
};

}  // namespace Tintora::Dialogs
