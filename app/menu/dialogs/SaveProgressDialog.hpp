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

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        DialogManager::VisitReferences(visit);
        visit(previewByNumbers);
        visit(previewFreeMode);
    }
};

}  // namespace Tintora::Dialogs
