/*
 * Shows a picker of picture cells and hands the chosen one's path to the profile. Open fades the
 * panel in and makes one cell per started item; a tap raises the static OnAvatarSelected event,
 * which the enabled selector turns into save and close. Close fades the panel out and destroys the
 * cells, so the choice has to be saved before it.
 */
#include "app/menu/Profile/ProfileAvatarSelector.hpp"

#include "app/core/Utils/Pathes.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Profile/ProfileManager.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

namespace {

// Kills the group's running fade first, or an opening and a closing fade would both write alpha.
// The new one starts from the current alpha, so a picker closed halfway through opening does not
// jump.
void Fade(Engine::UI::CanvasGroup* group, float alpha, float duration) {
    if (!group) return;
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha,
        duration);
}

}  // namespace

void ProfileAvatarCell::Awake() {
    if (Engine::UI::Button* b = button.get())
        b->onClick.Subscribe([self = Engine::Ref<ProfileAvatarCell>(this)] {
            // Only a picture that showed can be picked.
            if (self && !self->GetPathToFile().empty()) ProfileAvatarSelector::OnAvatarSelected.Raise(self.get());
        });
}

void ProfileAvatarSelector::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(profileManager);
    visit(canvasGroup);
    visit(noPicturesIcon);
    visit(avatarCellTemplate);
    visit(content);
}

// The event is static and outlives the component, hence the Ref in the handler and the id kept for
// OnDisable.
void ProfileAvatarSelector::OnEnable() {
    Engine::Ref<ProfileAvatarSelector> self(this);
    subscription_ = OnAvatarSelected.Subscribe([self](ProfileAvatarCell* cell) {
        if (self) self->OnSelected(cell);
    });
}

void ProfileAvatarSelector::OnDisable() { OnAvatarSelected.Unsubscribe(subscription_); }

void ProfileAvatarSelector::Open() {
    MenuApp::PlayClick();
    open_ = true;
    // Input is let through at once, without waiting for the fade to end.
    if (Engine::UI::CanvasGroup* g = canvasGroup.get()) {
        g->blocksRaycasts = true;
        g->interactable = true;
        Fade(g, 1.0f, kOpenFade);
    }
    curSelectedCell = {};
    ProfileAvatarCell* pref = avatarCellTemplate.get();
    Engine::UI::RectTransform* parent = content.get();
    ProfileManager* profile = profileManager.get();
    // A missing template, parent or profile leaves the panel open but without cells, and the icon
    // as it was.
    if (!pref || !parent || !profile) return;
    const auto& items = profile->GetStartedItems();
    for (const auto& item : items) {
        Engine::GameObject* go = Engine::Instantiate(pref->gameObject(), parent);
        go->SetName(pref->gameObject()->name());
        // The copy is switched on explicitly, since the template may be an inactive object.
        go->SetActive(true);
        auto* cell = go->GetComponent<ProfileAvatarCell>();
        // Same path rule as the profile's gallery, so both show the same preview file.
        cell->LoadAvatar(Utils::Pathes::GetPathToPreviewFreeMode(item.collectionId, item.itemName));
        avatars.emplace_back(cell);
    }
    if (Engine::GameObject* icon = noPicturesIcon.get()) icon->SetActive(items.empty());
}

// Since the event reaches any enabled selector, one that is not open ignores it. This also drops a
// second tap that arrives after Close. SaveAvatar goes first because Close clears curSelectedCell
// and destroys the cell that holds the path.
void ProfileAvatarSelector::OnSelected(ProfileAvatarCell* cell) {
    if (!open_ || !cell) return;
    curSelectedCell = cell;
    SaveAvatar();
    Close();
}

void ProfileAvatarSelector::SaveAvatar() {
    ProfileAvatarCell* cell = curSelectedCell.get();
    if (ProfileManager* profile = profileManager.get(); profile && cell)
        profile->SetAndSaveAvatar(cell->GetPathToFile());
}

void ProfileAvatarSelector::Close() {
    MenuApp::PlayClick();
    open_ = false;
    // Taps are blocked from the start of the fade, so a panel still fading out cannot be used.
    if (Engine::UI::CanvasGroup* g = canvasGroup.get()) {
        g->blocksRaycasts = false;
        g->interactable = false;
        Fade(g, 0.0f, kCloseFade);
    }
    for (const auto& ref : avatars)
        if (ProfileAvatarCell* cell = ref.get()) Engine::Destroy(cell->gameObject());
    avatars.clear();
    curSelectedCell = {};
}

// Leaves out cells that are gone or marked for destruction. After Close the result is empty, as
// the list itself has been cleared.
std::vector<ProfileAvatarCell*> ProfileAvatarSelector::Cells() const {
    std::vector<ProfileAvatarCell*> out;
    for (const auto& ref : avatars)
        if (ProfileAvatarCell* cell = ref.get(); cell && !cell->gameObject()->isDestroying()) out.push_back(cell);
    return out;
}

}  // namespace Tintora::Menu
