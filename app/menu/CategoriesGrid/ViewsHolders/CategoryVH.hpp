/*
 * Declares plain pointers into one page's view tree, which CollectViews must fill before the show
 * and hide methods have any effect.
 */
#pragma once
// The views of one gallery page: its picture grid and the buttons over it.
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/ViewsHolder.hpp"

namespace Tintora::Menu {

// A forward declaration is enough for a pointer member; code that uses the grid needs its full
// header.
class CategoryGridAdapter;

class CategoryVH : public Engine::UI::ViewsHolder {
public:
    // Applies to showing a button; hiding one takes no time.
    static constexpr float kShowFade = 1.5f;
    static constexpr float kCommunityIconFade = 3.0f;

    // The member has the same name as its type, so inside this class the plain name means the
    // pointer and the type must be written qualified.
    Tintora::Menu::CategoryGridAdapter* CategoryGridAdapter = nullptr;
    Engine::UI::Button* RefreshButton = nullptr;
    Engine::UI::CanvasGroup* RefreshButtonCanvasGroup = nullptr;
    Engine::UI::Button* DownloadButton = nullptr;
    Engine::UI::CanvasGroup* DownloadButtonCanvasGroup = nullptr;
    Engine::UI::CanvasGroup* RefreshingCommunityIcon = nullptr;
    // The page's name over its grid.
    Engine::UI::Text* title = nullptr;

    void CollectViews() override;

    void SetActiveDownloadButton(bool state);
    void SetActiveRefreshButton(bool state);
    void ShowRefreshCommunityIcon(float alpha);
    void SlowHideRefreshCommunityIcon();

private:
    static void SetActiveFaded(Engine::UI::CanvasGroup* group, bool state);
};

}  // namespace Tintora::Menu
