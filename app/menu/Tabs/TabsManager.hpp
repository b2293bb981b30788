#pragma once
// The tabs over the gallery: my gallery, all pictures and community. A tab press scrolls the
// page list to the page of its kind; the tab of the page in view is lit (every ordinary
// category lights All), and while the list rests between pages the highlight stays.
#include <optional>

#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace Tintora::Menu {

class TabsManager : public Engine::Component {
    ENGINE_COMPONENT(TabsManager)
public:
    enum class Categories { Gallery = 0, All = 1, Community = 2 };

    // How near a page, in pages, the list must be for that page to count as the one in view.
    static constexpr double kPageBand = 0.02;

    Engine::Ref<CategoriesGridAdapter> categoriesGridAdapter;
    Engine::Ref<ProfileTab> myGalleryTab;
    Engine::Ref<ProfileTab> allTab;
    Engine::Ref<ProfileTab> communityTab;
    Engine::Ref<Engine::UI::Scrollbar> tabsScrollbar;
    Engine::Ref<Engine::GameObject> myGalleryPointer;

    void ScrollToMyGallery();
    void ScrollToAll();
    void ScrollToCommunity();
    void OnScroll(double pos);
    void ChangeButtons(Categories c);
    void SetNewLikesPointer();

    // The page a tab scrolls to: the my-gallery page, the first ordinary category, the
    // community page; none while the pages are not built or have no page of that kind.
    std::optional<int> PageOf(Categories c) const;
    // The tab that stands for a page.
    std::optional<Categories> TabOfPage(int page) const;
    // The page the list is on at this normalised position, or none between pages.
    static std::optional<int> PageAt(double pos, int pages);
    // The lit tab, none before the first page came into view.
    std::optional<Categories> current() const { return current_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ListenToPages();
    void ScrollToTab(Categories c);
    ProfileTab* TabFor(Categories c) const;

    std::optional<Categories> current_;
    Engine::Ref<CategoriesGridAdapter> subscribed_;
    int seenPages_ = 0;
};

}  // namespace Tintora::Menu
