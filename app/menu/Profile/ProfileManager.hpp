#pragma once
// The profile panel of the menu: the player's name (renamed in place), an avatar picked among
// the previews of the user's own pictures, the likes total, and two pages: my gallery (every
// started picture by its free-mode preview) and my publications.
#include <memory>
#include <string>
#include <vector>

#include "app/core/Struct/ColoredItem.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/services/IShareSheet.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

class HorizontalScrollSnap;

namespace Tintora::Menu {

class ProfileAvatarSelector;
class ProfileTab;
class PublicationsList;
class SimpleItemCell;

class ProfileManager : public Engine::Component {
    ENGINE_COMPONENT(ProfileManager)
public:
    Engine::Ref<Engine::UI::InputField> playerName;
    Engine::Ref<Engine::UI::Text> likesCountText;
    Engine::Color colorNameText{0.18f, 0.16f, 0.21f, 1.0f};
    Engine::Color colorNameTextOnRename{1.0f, 0.45f, 0.33f, 1.0f};
    Engine::Ref<Engine::UI::Graphic> lineName;
    Engine::Ref<Engine::UI::RawImage> avatarRaw;
    std::shared_ptr<Engine::Texture2D> defaultAvatar;
    Engine::Ref<SimpleItemCell> itemCellTemplate;
    Engine::Ref<Engine::UI::RectTransform> finishedContent;
    Engine::Ref<Engine::GameObject> pictureIcon;
    Engine::Ref<PublicationsList> publicationsPanel;
    Engine::Ref<ProfileTab> tabMyGallery;
    Engine::Ref<ProfileTab> tabMyPublications;
    // Two pages, my gallery first, swiped or picked with the tabs.
    Engine::Ref<::HorizontalScrollSnap> horScroll;
    // Says once that the chosen avatar's picture is gone.
    Engine::Ref<Engine::UI::Text> avatarNote;
    std::shared_ptr<Engine::IShareSheet> shareSheet;
    Engine::Ref<ProfileAvatarSelector> avatarSelector;
    std::vector<Struct::ColoredItem> _startedItems;
    bool isRenameActive = false;
    bool wasProcessShareStarted = false;

    void OpenProfile();
    void CloseProfile();
    void SetAndSaveAvatar(const std::string& pathToFile);
    const std::vector<Struct::ColoredItem>& GetStartedItems() const { return _startedItems; }
    void ShareWithFriends();
    void OnTabClick(int tabIndex);
    // The pages' horizontal position, 0 on my gallery and 1 on my publications.
    void OnPagesScroll(float position);
    void ActivateRename();
    void DeactivateRename();

    bool isOpen() const { return gameObject()->activeSelf(); }
    int currentPage() const;
    // The my-gallery cells now on the page.
    std::vector<SimpleItemCell*> GalleryCells() const;
    int sharesOpened() const { return sharesOpened_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadAvatar();
    void LoadPlayerName();
    void BuildMyGallery();
    void ClearMyGallery();
    void SetNameColors(Engine::Color color);
    Engine::Routine ShareRoutine();

    std::shared_ptr<Engine::Texture2D> avatarTexture_;
    int sharesOpened_ = 0;
};

}  // namespace Tintora::Menu
