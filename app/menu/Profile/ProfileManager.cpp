/*
 * Runs the profile panel: the player's name and avatar, the gallery of started pictures, the
 * publications page and sharing. OpenProfile fills the panel from the prefs and the catalogue, and
 * CloseProfile stores a name being typed and empties the lists again. Input events are bound in
 * OnEnable and released in OnDisable. The two tabs and the pager drive each other: a click scrolls
 * the pages, and scrolling lights the tab.
 */
#include "app/menu/Profile/ProfileManager.hpp"

#include <set>

#include "app/common/CommunityImageNotification.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/UiFades.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Profile/ProfileAvatarSelector.hpp"
#include "app/menu/Profile/PublicationsList.hpp"
#include "app/menu/Profile/SimpleItemCell.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Tintora::Menu {

namespace {

using Common::SetActive;

Engine::UI::Button* TabButton(ProfileTab* tab) { return tab ? tab->button.get() : nullptr; }

// Falls back to a component lookup when the pager's own scroll field is not set, so OnEnable does
// not depend on the pager having filled it.
Engine::UI::ScrollRect* PagesView(::HorizontalScrollSnap* snap) {
    if (!snap) return nullptr;
    if (Engine::UI::ScrollRect* view = snap->_scroll_rect.get()) return view;
    return snap->gameObject()->GetComponent<Engine::UI::ScrollRect>();
}

// Avatar files already reported gone in this run.
std::set<std::string>& ReportedAvatars() {
    // Static in the process and not in the component, so a profile made anew by a scene change
    // does not report the same file again.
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
    visit(tabMyGallery);
    visit(tabMyPublications);
    visit(horScroll);
    visit(avatarNote);
    visit(avatarSelector);
}

// The subscriptions carry this as their owner, which lets OnDisable remove them without touching
// other listeners; without that, another enable would bind them twice. Ending an edit may raise
// several of these events in a row, and the guard in DeactivateRename makes the repeats harmless.
void ProfileManager::OnEnable() {
    Engine::Ref<ProfileManager> self(this);
    if (Engine::UI::InputField* input = playerName.get()) {
        input->onSelect.Subscribe(
            [self](const std::string&) {
                if (self) self->ActivateRename();
            },
            this);
        input->onDeselect.Subscribe(
            [self](const std::string&) {
                if (self) self->DeactivateRename();
            },
            this);
        input->onEndEdit.Subscribe(
            [self](const std::string&) {
                if (self) self->DeactivateRename();
            },
            this);
        input->onTouchScreenKeyboardStatusChanged.Subscribe(
            [self](Engine::UI::KeyboardStatus status) {
                Engine::LogWarning(std::string("Keyboard status: ") + Engine::UI::KeyboardStatusName(status));
                // Any keyboard state other than Visible ends the rename, so a keyboard that was
                // dismissed or lost also stores the name.
                if (self && status != Engine::UI::KeyboardStatus::Visible) self->DeactivateRename();
            },
            this);
    }
    if (Engine::UI::Button* b = TabButton(tabMyGallery.get()))
        b->onClick.Subscribe(
            [self] {
                if (self) self->OnTabClick(0);
            },
            this);
    if (Engine::UI::Button* b = TabButton(tabMyPublications.get()))
        b->onClick.Subscribe(
            [self] {
                if (self) self->OnTabClick(1);
            },
            this);
    if (Engine::UI::ScrollRect* pages = PagesView(horScroll.get()))
        pages->onValueChanged.Subscribe(
            [self](Engine::Vector2 p) {
                if (self) self->OnPagesScroll(p.x);
            },
            this);
}

// Has to release whatever OnEnable bound. Both find the pager's view through PagesView, so they
// look it up in the same way.
void ProfileManager::OnDisable() {
    if (Engine::UI::InputField* input = playerName.get()) {
        input->onSelect.UnsubscribeOwner(this);
        input->onDeselect.UnsubscribeOwner(this);
        input->onEndEdit.UnsubscribeOwner(this);
        input->onTouchScreenKeyboardStatusChanged.UnsubscribeOwner(this);
    }
    if (Engine::UI::Button* b = TabButton(tabMyGallery.get())) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::Button* b = TabButton(tabMyPublications.get())) b->onClick.UnsubscribeOwner(this);
    if (Engine::UI::ScrollRect* pages = PagesView(horScroll.get())) pages->onValueChanged.UnsubscribeOwner(this);
}

void ProfileManager::OnApplicationPause(bool paused) {
    // A name being typed is kept when the app goes away.
    if (paused) DeactivateRename();
}

// The likes shown are the stored total at this moment; one that ProfileButton stores while the
// panel is open does not change this text.
void ProfileManager::OpenProfile() {
    MenuApp::PlayClick();
    SetActive(gameObject(), true);
    if (PublicationsList* list = publicationsPanel.get()) list->Init();
    LoadAvatar();
    LoadPlayerName();
    BuildMyGallery();
    if (Engine::UI::Text* t = likesCountText.get())
        t->SetText(std::to_string(Engine::Prefs::GetInt(Utils::CommonStrings::LikesCountKey, 0)));
    // The tabs light the page the profile opens on (the one it was left on).
    const int page = currentPage();
    if (ProfileTab* tab = tabMyGallery.get()) tab->UpdateStateTab(page == 0);
    if (ProfileTab* tab = tabMyPublications.get()) tab->UpdateStateTab(page == 1);
}

// The rename ends first, while the input field is still active, because that step stores the name.
// The picker is closed before the gallery is emptied, and the panel itself goes inactive last. The
// missing-avatar note is hidden here as well, so it lasts no longer than this opening.
void ProfileManager::CloseProfile() {
    MenuApp::PlayClick();
    DeactivateRename();
    if (ProfileAvatarSelector* picker = avatarSelector.get(); picker && picker->isOpen()) picker->Close();
    if (PublicationsList* list = publicationsPanel.get()) list->RemoveItems();
    ClearMyGallery();
    SetActive(avatarNote ? avatarNote->gameObject() : nullptr, false);
    SetActive(gameObject(), false);
}

// LoadAvatar reads the path back from the prefs, so a new choice and a later opening take the same
// way, including the fallback to the default picture.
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
        // The new texture is on the image before the old one is destroyed, so the image never
        // points at a destroyed texture. avatarTexture_ receives just the textures loaded here and
        // not defaultAvatar, which must survive the change.
        raw->SetTexture(tex);
        if (avatarTexture_) avatarTexture_->Destroy();
        avatarTexture_ = tex;
        return;
    }
    // The picture behind the avatar was deleted or damaged: the default stands in, and the user
    // hears of it once a run; the stored choice stays, so a preview written again comes back.
    raw->SetTexture(defaultAvatar);
    // insert gives true just for a path not yet in the set. If file A is missing on two openings
    // it is reported once; if the user then picks B and that goes missing, B is reported as well.
    if (ReportedAvatars().insert(path).second) {
        Engine::LogWarning("The avatar's picture cannot be read: " + path);
        if (Engine::UI::Text* note = avatarNote.get()) {
            note->SetText(Common::CommunityImageNotification::Translate("Profile/AvatarMissing"));
            SetActive(note->gameObject(), true);
        }
    }
}

// The text is set without notifying, so that loading the stored name does not look like an edit to
// the field's listeners.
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

// The flag is set before the field is activated: if activation raises onSelect, the handler comes
// back here and returns at the guard. A rename that began with a tap in the field finds it focused
// and just changes the colours.
void ProfileManager::ActivateRename() {
    if (isRenameActive) return;
    isRenameActive = true;
    if (Engine::UI::InputField* input = playerName.get(); input && !input->isFocused()) input->ActivateInputField();
    SetNameColors(colorNameTextOnRename);
}

// Does nothing unless a rename is on, so CloseProfile and a pause can call it freely and write no
// name. The flag is cleared before the field is deactivated, because the deselect and end-edit
// events lead back here.
void ProfileManager::DeactivateRename() {
    if (!isRenameActive) return;
    isRenameActive = false;
    Engine::UI::InputField* input = playerName.get();
    if (input && input->isFocused()) input->DeactivateInputField();
    SetNameColors(colorNameText);
    // Stored as typed: the name is the user's own.
    if (input) Engine::Prefs::SetString(Utils::CommonStrings::PlayerName, input->text());
}

// Clears first, so that opening the profile again does not add a second set of cells.
void ProfileManager::BuildMyGallery() {
    ClearMyGallery();
    Engine::UI::RectTransform* content = finishedContent.get();
    SimpleItemCell* pref = itemCellTemplate.get();
    if (content && MenuApp::IsTablet())
        if (auto* grid = content->gameObject()->GetComponent<Engine::UI::GridLayoutGroup>()) {
            // On a tablet the grid gets a constraint count of 3 and a left padding of 125. The
            // padding is read, changed and written back to keep its other three sides, and as the
            // values are absolute, repeating this on each opening adds nothing up.
            grid->SetConstraintCount(3);
            Engine::UI::RectOffset padding = grid->padding();
            padding.left = 125;
            grid->SetPadding(padding);
        }
    auto catalogue = MenuApp::Catalogue();
    _startedItems = catalogue ? catalogue->GetStartedItems() : std::vector<Struct::ColoredItem>{};
    // The icon also appears when the container or the template is missing, as no cell can be made
    // then.
    if (_startedItems.empty() || !content || !pref) {
        SetActive(pictureIcon.get(), true);
        return;
    }
    // An earlier opening with no pictures may have left the icon on.
    SetActive(pictureIcon.get(), false);
    for (const Struct::ColoredItem& item : _startedItems) {
        Engine::GameObject* go = Engine::Instantiate(pref->gameObject(), content);
        go->SetName(pref->gameObject()->name());
        go->SetActive(true);
        go->GetComponent<SimpleItemCell>()->LoadImage(
            Utils::Pathes::GetPathToPreviewFreeMode(item.collectionId, item.itemName));
    }
}

// Walks from the last child to the first, so the indices still to come stay valid whether a
// destroyed child leaves the list at once or later. Going upwards over three children, an
// immediate removal of child 0 would move the next one to 0 and the loop would skip it.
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
            // Children marked by ClearMyGallery can still hang on the container when
            // BuildMyGallery has just added new ones; counting both would give each picture twice.
            if (go->isDestroying()) continue;
            if (auto* cell = go->GetComponent<SimpleItemCell>()) out.push_back(cell);
        }
    return out;
}

// Index 0 is the gallery and 1 the publications, the same order as the pager's screens. The tabs
// change at once, without waiting for the scroll to arrive.
void ProfileManager::OnTabClick(int tabIndex) {
    if (::HorizontalScrollSnap* pages = horScroll.get()) pages->GoToScreen(tabIndex);
    if (ProfileTab* tab = tabMyGallery.get()) tab->UpdateStateTab(tabIndex == 0);
    if (ProfileTab* tab = tabMyPublications.get()) tab->UpdateStateTab(tabIndex == 1);
}

// Takes the horizontal scroll position, which runs from 0 at the gallery to 1 at the publications:
// 0.2 lights the first tab, 0.8 the second.
void ProfileManager::OnPagesScroll(float position) {
    // Right between the pages neither tab is lit.
    if (ProfileTab* tab = tabMyGallery.get()) tab->UpdateStateTab(position < 0.5f);
    if (ProfileTab* tab = tabMyPublications.get()) tab->UpdateStateTab(position > 0.5f);
}

int ProfileManager::currentPage() const {
    ::HorizontalScrollSnap* pages = horScroll.get();
    // Without a pager the gallery counts as the current page, so OpenProfile lights its tab.
    return pages ? pages->CurrentPage() : 0;
}

void ProfileManager::ShareWithFriends() {
    MenuApp::PlayClick();
    Engine::StartCoroutine(this, ShareRoutine());
}

Engine::Routine ProfileManager::ShareRoutine() {
    co_await Engine::WaitForSeconds(0.1f);
    // Checked after the pause, with no wait between the test and the set. Two quick taps start two
    // routines; the first to wake takes the flag and the second ends here, so one share is under
    // way at a time.
    if (wasProcessShareStarted) co_return;
    wasProcessShareStarted = true;
    MenuApp::PlayClick();
    Engine::ShareRequest request;
    request.text = Common::CommunityImageNotification::Translate("AppNameAndroid");
    if (Configs::GameConfig* config = MenuApp::Config()) request.url = config->appData.SharingLink();
    // Counts attempts: it goes up before the check for a share sheet, so one that finds no sheet
    // is included.
    ++sharesOpened_;
    if (!shareSheet) {
        // Each way out after this point has to give the flag back, or the share button would stay
        // dead. Here that happens directly, otherwise in the result callback, whether or not the
        // share succeeded.
        wasProcessShareStarted = false;
        co_return;
    }
    // The result may come after the profile has been destroyed; it is logged even then, but the
    // flag is touched just while the component exists.
    Engine::Ref<ProfileManager> self(this);
    shareSheet->Share(request, [self](const Engine::ShareResult& result) {
        Engine::Log(std::string("Share result: ") + (result.ok ? "True" : "False") +
                    ", selected app: " + result.target);
        if (self) self->wasProcessShareStarted = false;
    });
}

}  // namespace Tintora::Menu
