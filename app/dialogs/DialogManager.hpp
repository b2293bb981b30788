#pragma once
// The base of every dialog: a dimming backdrop that fades in on show, a click and a short
// delay on close, and a close at once. Any number of dialogs may be open together.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"

namespace Tintora::Dialogs {

class DialogManager : public Engine::Component {
    ENGINE_COMPONENT(DialogManager)
public:
    static constexpr float kBackAlpha = 0.65f;
    static constexpr float kBackFadeTime = 0.25f;
    static constexpr float kHideDelay = 0.05f;

    Engine::Ref<Engine::UI::Image> backImage;
    Engine::Color _initColor;
    bool isActive = false;
    Engine::Event<> onRightButtonClick;

    virtual void ShowDialog();
    virtual void CloseDialog();
    virtual void HideDialog();
    virtual void OnRightButtonCLick();

    void CloseDialogInstantly();
    void OnRightButtonClickDontHide();
    void OnRightButtonClickDontHideWithoutSound();
    void OnRightButtonClickWithoutSound();
    void PlayClick();

    // What PlayClick plays; by default the scene's SoundsVibroManager click. Null restores that.
    static void SetClickSound(std::function<void()> play);

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(backImage); }

protected:
    void Awake() override;

private:
    void RestoreBackdrop();
    // Set from the moment a delayed hide is asked for until the dialog is shown again or gone,
    // so a second tap while it goes away runs nothing twice.
    bool hidePending_ = false;
};

}  // namespace Tintora::Dialogs
