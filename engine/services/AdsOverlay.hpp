#pragma once
// The full-screen ad drawn in-app: a dark cover with a title, a countdown on real time and a
// close button, on its own canvas above everything else. Ends once, watched or closed early.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace Engine::UI {
class Text;
}

namespace Engine {

class AdsOverlay : public Component {
    ENGINE_COMPONENT(AdsOverlay)
public:
    // Builds the overlay; `onEnd` hears whether the countdown ran out before it closes itself.
    static AdsOverlay* Open(const std::string& title, float seconds, std::function<void(bool watched)> onEnd);

    float remainingSeconds() const { return remaining_; }
    // What the close button does.
    void Close();
    // Removes the overlay without telling anyone (its ad went away).
    void Dismiss();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void End(bool watched);
    void ShowRemaining();

    float remaining_ = 0.0f;
    int shownSeconds_ = -1;
    bool ended_ = false;
    UI::Text* countdown_ = nullptr;
    std::function<void(bool)> onEnd_;
};

}  // namespace Engine
