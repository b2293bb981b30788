#include "app/menu/Profile/ProfileManager.hpp"

#include <set>

#include "app/common/CommunityImageNotification.hpp"
#include "app/common/UiFades.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Profile/ProfileAvatarSelector.hpp"
#include "app/menu/Profile/PublicationsList.hpp"
#include "app/menu/Profile/SimpleItemCell.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/GridLayoutGroup.hpp"

namespace Tintora::Menu {

namespace {

using Common::SetActive;

// Avatar files already reported gone in this run.
std::set<std::string>& ReportedAvatars() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

void ProfileManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(playerName);
    visit(likesCountText);
    visit(lineName);
    visit(avatarRaw);
    visit(itemCellTemplate);
    visit(finishedContent);
    visit(pictureIcon);
    visit(publicationsPanel);
    visit(myGalleryPage);
    visit(myPublicationsPage);
    visit(tabMyGallery);
    visit(tabMyPublications);
    visit(avatarNote);
    visit(avatarSelector);
}

void ProfileManager::OnEnable() {
    Engine::Ref<ProfileManager> self(this);
    if (Engine::UI::InputField* input = playerName.get()) {
        input->onSelect.Subscribe([self](const std::string&) { if (self) self->ActivateRename(); }, this);
        input->onDeselect.Subscribe([self](const std::string&) { if (self) self->DeactivateRename(); }, this);
        input->onEndEdit.Subscribe([self](const std::string&) { if (self) self->DeactivateRename(); }, this);
        input->onTouchScreenKeyboardStatusChanged.Subscribe(
            [self](Engine::UI::KeyboardStatus status) {
                Engine::LogWarning(std::string("Keyboard status: ") + Engine::UI::KeyboardStatusName(status));
                if (self && status != Engine::UI::KeyboardStatus::Visible) self->DeactivateRename();
            },
            this);
    }
    if (Engine::UI::Button* b = tabMyGallery.get())
        b->onClick.Subscribe([self] { if (self) self->OnTabClick(0); }, this);
    if (Engine::UI::Button* b = tabMyPublications.get())
        b->onClick.Subscribe([self] { if (self) self->OnTabClick(1); }, this);
}

void ProfileManager::OnDisable() {
    if (Engine::UI::InputField* input = playerName.get()) {
        input->onSelect.UnsubscribeOwner(this);
        input->onDeselect.UnsubscribeOwner(this);
        input->onEndEdit.UnsubscribeOwner(this);
        input->onTouchScreenKeyboardStatusChanged.UnsubscribeOwner(this);
    }
    if (Engine::UI::Button* b = tabMyGallery.get()) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::Button* b = tabMyPublications.get()) b->onClick.UnsubscribeOwner(this);
}

void ProfileManager::OnApplicationPause(bool paused) {
    // A name being typed is kept when the app goes away.
    if (paused) DeactivateRename();
}

void ProfileManager::OpenProfile() {
    MenuApp::PlayClick();
    SetActive(gameObject(), true);
    if (PublicationsList* list = publicationsPanel.get()) list->Init();
    LoadAvatar();
    LoadPlayerName();
    BuildMyGallery();
    if (Engine::UI::Text* t = likesCountText.get())
        t->SetText(std::to_string(Engine::Prefs::GetInt(Utils::CommonStrings::LikesCountKey, 0)));
    OnTabClick(page_);
}

void ProfileManager::CloseProfile() {
    MenuApp::PlayClick();
    DeactivateRename();
    if (ProfileAvatarSelector* picker = avatarSelector.get(); picker && picker->isOpen()) picker->Close();
    if (PublicationsList* list = publicationsPanel.get()) list->RemoveItems();
    ClearMyGallery();
    SetActive(avatarNote ? avatarNote->gameObject() : nullptr, false);
    SetActive(gameObject(), false);
}

void ProfileManager::SetAndSaveAvatar(const std::string& pathToFile) {
    Engine::Prefs::SetString(Utils::CommonStrings::PathToFileAvatar, pathToFile);
    LoadAvatar();
}

void ProfileManager::LoadAvatar() {
    Engine::UI::RawImage* raw = avatarRaw.get();
    if (!raw) return;
    const std::string path = Engine::Prefs::GetString(Utils::CommonStrings::PathToFileAvatar, "");
    if (path.empty()) {
        raw->SetTexture(defaultAvatar);
        return;
    }
    std::shared_ptr<Engine::Texture2D> tex = Engine::Texture2D::LoadFromFile(path);
    if (tex) {
        raw->SetTexture(tex);
        if (avatarTexture_) avatarTexture_->Destroy();
        avatarTexture_ = tex;
        return;
    }
    // The picture behind the avatar was deleted or damaged: the default stands in, and the user
    // hears of it once a run; the stored choice stays, so a preview written again comes back.
    raw->SetTexture(defaultAvatar);
    if (ReportedAvatars().insert(path).second) {
        Engine::LogWarning("The avatar's picture cannot be read: " + path);
        if (Engine::UI::Text* note = avatarNote.get()) {
            note->SetText(Common::CommunityImageNotification::Translate("Profile/AvatarMissing"));
            SetActive(note->gameObject(), true);
        }
    }
}

void ProfileManager::LoadPlayerName() {
    if (Engine::UI::InputField* input = playerName.get())
        input->SetTextWithoutNotify(Engine::Prefs::GetString(Utils::CommonStrings::PlayerName, ""));
    SetNameColors(colorNameText);
}

void ProfileManager::SetNameColors(Engine::Color color) {
    if (Engine::UI::InputField* input = playerName.get())
        if (Engine::UI::Text* t = input->textComponent.get()) t->SetColor(color);
    if (Engine::UI::Graphic* line = lineName.get()) line->SetColor(color);
}

void ProfileManager::ActivateRename() {
    if (isRenameActive) return;
    isRenameActive = true;
    if (Engine::UI::InputField* input = playerName.get(); input && !input->isFocused()) input->ActivateInputField();
    SetNameColors(colorNameTextOnRename);
}

void ProfileManager::DeactivateRename() {
    if (!isRenameActive) return;
    isRenameActive = false;
    Engine::UI::InputField* input = playerName.get();
    if (input && input->isFocused()) input->DeactivateInputField();
    SetNameColors(colorNameText);
    // Stored as typed: the name is the user's own.
    if (input) Engine::Prefs::SetString(Utils::CommonStrings::PlayerName, input->text());
}

void ProfileManager::BuildMyGallery() {
    ClearMyGallery();
    Engine::UI::RectTransform* content = finishedContent.get();
    SimpleItemCell* pref = itemCellTemplate.get();
    if (content && MenuApp::IsTablet())
        if (auto* grid = content->gameObject()->GetComponent<Engine::UI::GridLayoutGroup>()) {
            grid->SetConstraintCount(3);
            Engine::UI::RectOffset padding = grid->padding();
            padding.left = 125;
            grid->SetPadding(padding);
        }
    auto catalogue = MenuApp::Catalogue();
    _startedItems = catalogue ? catalogue->GetStartedItems() : std::vector<Struct::ColoredItem>{};
    if (_startedItems.empty() || !content || !pref) {
        SetActive(pictureIcon.get(), true);
        return;
    }
    SetActive(pictureIcon.get(), false);
    for (const Struct::ColoredItem& item : _startedItems) {
        Engine::GameObject* go = Engine::Instantiate(pref->gameObject(), content);
        go->SetName(pref->gameObject()->name());
        go->SetActive(true);
        go->GetComponent<SimpleItemCell>()->LoadImage(
            Utils::Pathes::GetPathToPreviewFreeMode(item.collectionId, item.itemName));
    }
}

void ProfileManager::ClearMyGallery() {
    if (Engine::UI::RectTransform* content = finishedContent.get())
        for (int i = content->childCount() - 1; i >= 0; --i) Engine::Destroy(content->GetChild(i)->gameObject());
    _startedItems.clear();
}

std::vector<SimpleItemCell*> ProfileManager::GalleryCells() const {
    std::vector<SimpleItemCell*> out;
    if (Engine::UI::RectTransform* content = finishedContent.get())
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* go = content->GetChild(i)->gameObject();
            if (go->isDestroying()) continue;
            if (auto* cell = go->GetComponent<SimpleItemCell>()) out.push_back(cell);
        }
    return out;
}

void ProfileManager::OnTabClick(int tabIndex) {
    page_ = tabIndex == 1 ? 1 : 0;
    SetActive(myGalleryPage.get(), page_ == 0);
    SetActive(myPublicationsPage.get(), page_ == 1);
    auto light = [](Engine::UI::Button* b, bool on) {
        if (!b) return;
        if (auto* g = b->targetGraphic.get()) {
            Engine::Color c = g->color();
            c.a = on ? 1.0f : 0.0f;
            g->SetColor(c);
        }
    };
    light(tabMyGallery.get(), page_ == 0);
    light(tabMyPublications.get(), page_ == 1);
}

void ProfileManager::ShareWithFriends() {
    MenuApp::PlayClick();
    Engine::StartCoroutine(this, ShareRoutine());
}

Engine::Routine ProfileManager::ShareRoutine() {
    co_await Engine::WaitForSeconds(0.1f);
    if (wasProcessShareStarted) co_return;
    wasProcessShareStarted = true;
    MenuApp::PlayClick();
    Engine::ShareRequest request;
    request.text = Common::CommunityImageNotification::Translate("AppNameAndroid");
    if (Configs::GameConfig* config = MenuApp::Config()) request.url = config->appData.SharingLink();
    ++sharesOpened_;
    if (!shareSheet) {
        wasProcessShareStarted = false;
        co_return;
    }
    Engine::Ref<ProfileManager> self(this);
    shareSheet->Share(request, [self](const Engine::ShareResult& result) {
        Engine::Log(std::string("Share result: ") + (result.ok ? "True" : "False") + ", selected app: " + result.target);
        if (self) self->wasProcessShareStarted = false;
    });
}

}  // namespace Tintora::Menu
