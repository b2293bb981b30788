/*
 * Looks up a page's views by path and drives the visibility of its buttons and community icon
 * through canvas groups. CollectViews has to run first, as the other methods skip a group that is
 * null. Each change of alpha first kills the tween on that group, so the latest call decides the
 * outcome.
 */
#include "app/menu/CategoriesGrid/ViewsHolders/CategoryVH.hpp"

#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

void CategoryVH::CollectViews() {
    CategoryGridAdapter = Find<Menu::CategoryGridAdapter>("CategoryGrid");
    RefreshButton = Find<Engine::UI::Button>("CategoryGrid/RefreshButton");
    RefreshButtonCanvasGroup = Find<Engine::UI::CanvasGroup>("CategoryGrid/RefreshButton");
    DownloadButton = Find<Engine::UI::Button>("CategoryGrid/DownloadButton");
    DownloadButtonCanvasGroup = Find<Engine::UI::CanvasGroup>("CategoryGrid/DownloadButton");
    RefreshingCommunityIcon = Find<Engine::UI::CanvasGroup>("CategoryGrid/RefreshingCommunityIcon");
    title = Find<Engine::UI::Text>("Title");
}

void CategoryVH::SetActiveFaded(Engine::UI::CanvasGroup* group, bool state) {
    if (!group) return;
    // Without this, a fade-in still running would go on raising the alpha of a group that has just
    // been hidden.
    Engine::Tweens::Kill(group);
    Engine::GameObject* go = group->gameObject();
    if (!state) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        if (go->activeSelf()) go->SetActive(false);
        return;
    }
    if (!go->activeSelf()) go->SetActive(true);
    // Hiding takes effect at once, but showing fades up from the present alpha, and the button
    // already takes touches while it is still faint.
    group->blocksRaycasts = true;
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 1.0f,
        kShowFade);
}

void CategoryVH::SetActiveDownloadButton(bool state) { SetActiveFaded(DownloadButtonCanvasGroup, state); }
void CategoryVH::SetActiveRefreshButton(bool state) { SetActiveFaded(RefreshButtonCanvasGroup, state); }

void CategoryVH::ShowRefreshCommunityIcon(float alpha) {
    if (!RefreshingCommunityIcon) return;
    // A slow hide in progress would otherwise keep pulling the icon towards 0 after its alpha is
    // set here.
    Engine::Tweens::Kill(RefreshingCommunityIcon);
    RefreshingCommunityIcon->alpha = alpha;
}

void CategoryVH::SlowHideRefreshCommunityIcon() {
    Engine::UI::CanvasGroup* group = RefreshingCommunityIcon;
    if (!group) return;
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 0.0f,
        kCommunityIconFade);
}

}  // namespace Tintora::Menu
