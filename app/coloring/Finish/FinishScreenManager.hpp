#pragma once
// The overlay that celebrates a finished picture: the picture framed on its own canvas, the
// replay, saving to the photo gallery, sharing, rating, back to colouring and the next pictures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/ItemToSave.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/IShareSheet.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiParticleSystem.hpp"

namespace Tintora::Core {
class DeviceCanvasScaler;
}
namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Coloring {

class FinishCommunityDialog;
class FinishFrontGroup;
class FinishImageNotification;
class FinishScreenBottomPanel;
class FinishScreenItemManager;
class ColoringScene;
class NextPicturesPanel;
}  // namespace Tintora::Coloring

class MorePublicationsPopup;

namespace Tintora::Coloring {

class FinishScreenManager : public Engine::Component {
    ENGINE_COMPONENT(FinishScreenManager)
public:
    static constexpr float BottomPanelPhoneY = 1740.0f;
    static constexpr float BottomPanelTabletY = 1926.0f;
    static constexpr float BottomPanelParkedY = -3040.0f;
    static constexpr float MiddlePanelTargetY = -995.0f;

    Engine::Ref<Engine::Camera> finishCamera;
    Engine::Ref<Core::DeviceCanvasScaler> finishCanvas;
    Engine::Ref<Engine::UI::RectTransform> imageTransform;
    Engine::Ref<Engine::UI::RawImage> rawImage;
    Engine::Ref<Engine::UI::RectTransform> bottomPanel;
    Engine::Ref<Engine::UI::RectTransform> middlePanel;
    Engine::Ref<FinishFrontGroup> frontGroup;
    Engine::Ref<Engine::UI::CanvasGroup> playButton;
    Engine::Ref<Engine::GameObject> skipButton;
    Engine::Ref<NextPicturesPanel> nextPicsPanel;
    Engine::Ref<Engine::UI::Text> congratzTitleText;
    Engine::Ref<FinishCommunityDialog> communityDialog;
    Engine::Ref<MorePublicationsPopup> publicationsPopup;
    Engine::Ref<FinishScreenBottomPanel> freeModePanel;
    Engine::Ref<FinishImageNotification> finishImageNotification;
    Engine::Ref<Engine::UI::CanvasGroup> backCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> frontCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> middlePanelCanvasGroup;
    Engine::Ref<FinishScreenItemManager> finishScreenItemTemplate;
    // What is shown and hidden as the finish screen (under the finish canvas).
    Engine::Ref<Engine::GameObject> screen;
    // The bottom panel's content of free mode (the tiles' area).
    Engine::Ref<Engine::GameObject> bottomPanelContent;
    // Covers the colouring screen during the first second, before the screen fades in.
    Engine::Ref<Engine::UI::CanvasGroup> underlay;
    Engine::Event<> onFinishScreenShowed;
    std::vector<Engine::Ref<Engine::UI::UiParticleSystem>> confetti;
    Engine::Ref<Engine::UI::Image> shine;
    Engine::PerInstance<bool> IsVertical{false};
    Engine::PerInstance<bool> wasProcessShareStarted{false};

    // Where the screen's settings, the share sheet and the suggestions come from; the app
    // object's when not set.
    std::shared_ptr<Configs::GameConfig> gameConfig;
    std::shared_ptr<Engine::IShareSheet> shareSheet;
    std::function<std::vector<Struct::ItemToSave>(int, const std::string&)> nextItems;

    FinishScreenManager() = default;

    float bottomPanelAnchoredPositionY() const;
    // The configuration's tablet flag.
    bool IsTablet() const;
    ColoringScene* manager() const { return _manager.get(); }

    void Init(ColoringScene* manager);
    void InitCamera(float width, float height, float offset);
    void SetOffset(float offset);
    void ShowFinishCanvas();
    bool HideFinishCanvas();
    bool IsShowing() const;
    // True from the show's start until the bottom panel has arrived.
    bool IsShowRunning() const { return showRunning_; }
    void MoveMiddlePanel();
    void MoveMiddlePanelImmediate() {}
    void SetVisiblePlayButton(bool state, float duration);
    void StopShining();
    // Every confetti burst ends at once.
    void StopConfetti();
    void SaveImage();
    void OnShareClick();
    void OnShareToInstagramClick();
    void OnShareToWhatsAppClick();
    void OnShareToTikTokClick();
    void ShareToApp(const std::string& packageName);
    void OnComunitiButtonClick();
    void Share(const std::string& androidPackageName);
    void RateUs();
    void SetNextPics(Engine::Transform* parent, const std::vector<Struct::ItemToSave>& items);
    void SetBottomButtonsSizes();
    void RemovePrevData();

    float GetMiddlePanelLocalPosY() const;
    float GetMainImageAnchoredPosY() const;
    float GetMainImagePosY() const;
    float GetScale() const;
    // The title term of the last show ("Congratz/0" … "Congratz/8").
    const std::string& titleTerm() const { return titleTerm_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowRoutine();
    Engine::Routine ShareRoutine(std::string androidPackageName);
    void InitTabletSizeIfNeeded();
    void InitShine();
    void DoShine();
    void FadeGroup(Engine::UI::CanvasGroup* group, float alpha, float duration, std::function<void()> done = nullptr);
    Configs::GameConfig* Config() const;
    Engine::IShareSheet* Sheet();

    Engine::PerInstance<Engine::Ref<ColoringScene>> _manager;
    Engine::PerInstance<Engine::Sequence> _shineSequence;
    Engine::PerInstance<bool> _shineCaptured{false};
    Engine::PerInstance<Engine::Vector2> _initShinePosition{};
    Engine::PerInstance<Engine::Color> _initShineColor{};
    Engine::PerInstance<Engine::RoutineHandle> show_;
    Engine::PerInstance<bool> showRunning_{false};
    Engine::PerInstance<std::string> titleTerm_;
    Engine::PerInstance<uint64_t> offsetSub_{0};
};

}  // namespace Tintora::Coloring
