#pragma once
// The avatar picker over the profile: the previews of the user's started pictures; a tap on
// one makes it the avatar and closes the picker.
#include <string>
#include <vector>

#include "app/menu/Profile/SimpleItemCell.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Menu {

class ProfileManager;

class ProfileAvatarCell : public SimpleItemCell {
    ENGINE_COMPONENT(ProfileAvatarCell)
public:
    Engine::Ref<Engine::UI::Button> button;

    void LoadAvatar(const std::string& path) { LoadImage(path); }
    // Empty until the picture has been shown.
    const std::string& GetPathToFile() const { return pathToFile(); }

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        SimpleItemCell::VisitReferences(visit);
        visit(button);
    }

protected:
    void Awake() override;
};

class ProfileAvatarSelector : public Engine::Component {
    ENGINE_COMPONENT(ProfileAvatarSelector)
public:
    static constexpr float kOpenFade = 0.4f;
    static constexpr float kCloseFade = 0.2f;
    static inline Engine::Event<ProfileAvatarCell*> OnAvatarSelected;

    Engine::Ref<ProfileManager> profileManager;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> noPicturesIcon;
    Engine::Ref<ProfileAvatarCell> avatarCellTemplate;
    Engine::Ref<Engine::UI::RectTransform> content;
    std::vector<Engine::Ref<ProfileAvatarCell>> avatars;
    Engine::Ref<ProfileAvatarCell> curSelectedCell;

    void Open();
    void Close();
    void SaveAvatar();
    bool isOpen() const { return open_; }
    // The cells still on the picker.
    std::vector<ProfileAvatarCell*> Cells() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelected(ProfileAvatarCell* cell);
    uint64_t subscription_ = 0;
    bool open_ = false;
};

}  // namespace Tintora::Menu
