/*
 * Holds the button's on or off state and look, together with links to the audio setting and the
 * music player that a click changes.
 */
#pragma once
// The music toggle of the colouring screen.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace Tintora::Configs {
class AudioConfig;
}
namespace Tintora::Core {
class MusicManager;
}

namespace Tintora::Coloring {

class MusicButton : public Engine::Component {
    ENGINE_COMPONENT(MusicButton)
public:
    static constexpr float kUnselectedScale = 0.85f;
    static constexpr float kTweenTime = 0.25f;

    std::shared_ptr<Engine::Sprite> activeSprite;
    std::shared_ptr<Engine::Sprite> inactiveSprite;
    float musicFadeOutTime = 1.5f;
    Engine::Ref<Engine::UI::Image> _mainImage;
    bool _isSelected = false;
    // A plain pointer that this class does not delete, so the config must outlive the button. Left
    // null, it is taken from the music manager in Awake.
    Configs::AudioConfig* audioConfig = nullptr;
    Engine::Ref<Core::MusicManager> musicManager;

    bool IsSelected() const { return _isSelected; }
    void OnMusicClick();
    void PlayMusicClip();
    void FadeOutMusic();
    void TurnOffMusic();

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    // True sets the scale at once, as for the first drawing; false eases to it over kTweenTime.
    void UpdateGraphic(bool immediately);
};

}  // namespace Tintora::Coloring
