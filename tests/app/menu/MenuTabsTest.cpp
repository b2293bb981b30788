// The tabs bar over the gallery, in the menu scene as the app builds it, driven by real mouse
// events: the tab of the page in view is lit after a swipe, a tab tap lands on the page of its
// kind, the strip follows the pages, and new likes mark the my-gallery tab.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/GlobalEvents.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/MenuManager.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/Tabs/CategoryTab.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "app/menu/Tabs/ScrollRectLinker.hpp"
#include "app/menu/Tabs/TabsManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tab = TabsManager::Categories;

namespace {

struct ScreenCase {
    const char* what;
    int width, height;
};
const ScreenCase kScreens[] = {{"phone", 540, 960}, {"tablet", 768, 1024}};

class MenuTabs : public MenuTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetTabletOverride(false);
        Fixture::TearDown();
    }

    // The menu on a screen of this size with these pages, built and resting on its first page.
    void Open(const ScreenCase& screen, const MenuTest::CatalogueText& text = MenuTest::FixtureCatalogue()) {
        World::Get().Shutdown();
        Input::Reset();
        MenuSessionData::Reset();
        Screen::SetSize(screen.width, screen.height);
        config.SetIsTablet();
        UseCatalogue(text);
        UseContent();
        builtAt = clock->Seconds();
        BuildMenu();
        RunFrames(2);
        RaiseFirstPass();
        RunFrames(4);
        pages = FindObjectOfType<CategoriesGridAdapter>();
        tabs = FindObjectOfType<TabsManager>();
        ASSERT_TRUE(pages && tabs);
        Settle();
    }
    void Settle() {
        RunUntil([&] { return !pages->IsSmoothScrolling() && !pages->scrollRect()->isDragging(); }, 120);
        RunFrames(2);
    }
    static void Mouse(Uint32 type, Vector2 p) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(p.x), y = Screen::height() - static_cast<int>(p.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Input::Feed(e);
    }
    void Tap(Vector2 p) {
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, p);
        Frame();
    }
    // A finger across the middle of the pages; `toLeft` shows the next page. Held at the end
    // while `whileHeld` looks.
    void Swipe(bool toLeft, const std::function<void()>& whileHeld = {}) {
        const float w = static_cast<float>(Screen::width()), y = static_cast<float>(Screen::height()) * 0.55f;
        const Vector2 from{toLeft ? w * 0.8f : w * 0.2f, y}, to{toLeft ? w * 0.2f : w * 0.8f, y};
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f));
            Frame();
        }
        if (whileHeld) whileHeld();
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frame();
        Settle();
    }
    // The visible middle of a tab: on a phone the strip may hide part of one.
    Vector2 TabPoint(ProfileTab* tab) {
        Rect r, view;
        EXPECT_TRUE(static_cast<UI::RectTransform*>(tab->transform())->GetScreenRect(r));
        auto* strip = static_cast<UI::RectTransform*>(FindObjectOfType<ScrollRectLinker>()->transform());
        EXPECT_TRUE(strip->GetScreenRect(view));
        const float x0 = std::max(r.x, view.x), x1 = std::min(r.xMax(), view.xMax());
        return {(x0 + x1) * 0.5f, r.y + r.height * 0.5f};
    }
    std::string PageInView() const { return pages->GetCurrentCategoryXmlTitle(); }
    // The lit tabs, by name.
    std::vector<std::string> Lit() const {
        std::vector<std::string> lit;
        if (tabs->myGalleryTab->isActive) lit.push_back("my gallery");
        if (tabs->allTab->isActive) lit.push_back("all");
        if (tabs->communityTab->isActive) lit.push_back("community");
        return lit;
    }
    using Names = std::vector<std::string>;

    CategoriesGridAdapter* pages = nullptr;
    TabsManager* tabs = nullptr;
    double builtAt = 0.0;
};

// The catalogue's pages are "my, community, animals, food": each swipe lights the tab of the
// page it lands on, every ordinary page lights All, and while the finger holds the list between
// two pages the highlight stays.
TEST_F(MenuTabs, ASwipeLightsTheTabOfThePageInView) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.what);
        Open(screen);
        ASSERT_EQ(PageInView(), "animals") << "the first visit rests on the main page";
        EXPECT_EQ(Lit(), Names{"all"});
        EXPECT_EQ(tabs->myGalleryPointer->activeSelf(), false);

        const struct {
            bool toLeft;
            const char* page;
            Names lit;
        } steps[] = {
            {true, "food", {"all"}},       {false, "animals", {"all"}},        {false, "community", {"community"}},
            {false, "my", {"my gallery"}}, {true, "community", {"community"}}, {true, "animals", {"all"}},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.page);
            const Names before = Lit();
            Swipe(step.toLeft, [&] { EXPECT_EQ(Lit(), before) << "held between pages"; });
            EXPECT_EQ(PageInView(), step.page);
            EXPECT_EQ(Lit(), step.lit);
            const float bar = tabs->tabsScrollbar->value();
            EXPECT_NEAR(bar, pages->GetNormalizedPosition(), 1e-4) << "the bar shows where the list is";
        }
    }
}

// A tab tap scrolls to the page of its kind wherever the catalogue puts it: All to the first
// ordinary category, not to whatever page sits at a fixed index.
TEST_F(MenuTabs, ATabTapLandsOnThePageOfItsKind) {
    MenuTest::CatalogueText reordered = MenuTest::FixtureCatalogue();
    // Pages "animals, my, food, community".
    const std::string my = "  <tag en=\"My Pictures\" categoryId=\"100\" main=\"false\">my</tag>\n";
    const std::string community = "  <tag en=\"Community\" categoryId=\"101\" main=\"false\">community</tag>\n";
    const std::string food = "  <tag en=\"Food\" categoryId=\"2\" main=\"false\">food</tag>\n";
    for (const std::string* s : {&my, &community, &food}) {
        const size_t at = reordered.tags.find(*s);
        ASSERT_NE(at, std::string::npos);
        reordered.tags.erase(at, s->size());
    }
    reordered.tags.insert(reordered.tags.find("</tags>"), my + food + community);

    const struct {
        const char* order;
        MenuTest::CatalogueText text;
    } catalogues[] = {{"my, community, animals, food", MenuTest::FixtureCatalogue()},
                      {"animals, my, food, community", reordered}};
    for (const ScreenCase& screen : kScreens) {
        for (const auto& catalogue : catalogues) {
            SCOPED_TRACE(std::string(screen.what) + ", pages " + catalogue.order);
            Open(screen, catalogue.text);
            const struct {
                ProfileTab* tab;
                const char* page;
                Names lit;
            } taps[] = {
                {tabs->myGalleryTab.get(), "my", {"my gallery"}},
                {tabs->communityTab.get(), "community", {"community"}},
                {tabs->allTab.get(), "animals", {"all"}},
                {tabs->communityTab.get(), "community", {"community"}},
                {tabs->myGalleryTab.get(), "my", {"my gallery"}},
            };
            for (const auto& tap : taps) {
                SCOPED_TRACE(tap.page);
                Tap(TabPoint(tap.tab));
                Settle();
                EXPECT_EQ(PageInView(), tap.page);
                EXPECT_EQ(Lit(), tap.lit);
            }
        }
    }
}

// Positions of a list of four pages as the scroll event gives them.
TEST_F(MenuTabs, OnlyAPositionOnAPageChangesTheHighlight) {
    Open(kScreens[0]);
    const struct {
        double pos;
        Names lit;
    } cases[] = {
        {0.0, {"my gallery"}},
        {0.3, {"my gallery"}},  // between pages: kept
        {1.0 / 3.0, {"community"}},
        {1.0 / 3.0 + 0.005, {"community"}},  // a hair off the page still counts
        {0.5, {"community"}},
        {2.0 / 3.0, {"all"}},
        {0.9, {"all"}},
        {1.0, {"all"}},
        {0.01, {"all"}},         // near the first page, but not on it
        {-0.5, {"my gallery"}},  // pulled past the start
    };
    for (const auto& c : cases) {
        tabs->OnScroll(c.pos);
        EXPECT_EQ(Lit(), c.lit) << c.pos;
    }
    EXPECT_EQ(TabsManager::PageAt(0.5, 0), std::nullopt);
    EXPECT_EQ(TabsManager::PageAt(0.7, 1), 0);
    EXPECT_EQ(TabsManager::PageAt(std::nan(""), 4), std::nullopt);
}

TEST_F(MenuTabs, TheMenuHoldsItsTabsBar) {
    Open(kScreens[0]);
    auto* menu = FindObjectOfType<MenuManager>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->tabsManager.get(), tabs);
    // The pages start below the bar, which starts below the header.
    Rect bar, list;
    ASSERT_TRUE(static_cast<UI::RectTransform*>(tabs->transform())->GetScreenRect(bar));
    ASSERT_TRUE(static_cast<UI::RectTransform*>(pages->transform())->GetScreenRect(list));
    EXPECT_LE(list.yMax(), bar.y + 0.5f);
    EXPECT_GT(bar.height, 40.0f);
}

// New likes on any my-gallery cell show the mark once; scrolling does not hide it, and a bar
// that is gone hears nothing.
TEST_F(MenuTabs, NewLikesMarkTheMyGalleryTab) {
    Open(kScreens[0]);
    GameObject* mark = tabs->myGalleryPointer.get();
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->activeSelf());
    Tintora::GlobalEvents::OnNewLikesDetected.Raise();
    EXPECT_TRUE(mark->activeSelf());
    Tintora::GlobalEvents::OnNewLikesDetected.Raise();
    EXPECT_TRUE(mark->activeSelf());
    Swipe(false);
    Swipe(false);
    EXPECT_EQ(PageInView(), "my");
    Swipe(true);
    EXPECT_TRUE(mark->activeSelf());

    World::Get().Shutdown();
    Tintora::GlobalEvents::OnNewLikesDetected.Raise();  // nothing left to mark
}

// On a phone's first menu of the run the strip waits 2.25 s, moves to 0.2 and then follows the
// pages; later visits and tablets follow at once. (The app's three tabs fit a phone; here the
// strip is made wider than the screen so that it has room to move.)
TEST_F(MenuTabs, TheStripFollowsThePagesAfterTheFirstLaunchWait) {
    Open(kScreens[0]);
    auto* linker = FindObjectOfType<ScrollRectLinker>();
    ASSERT_TRUE(linker);
    UI::ScrollRect* strip = linker->scrollRect.get();
    strip->content->SetSizeDelta({3000.0f, 0.0f});
    EXPECT_FALSE(linker->isLinked());
    RunUntil([&] { return linker->isLinked(); }, 200);
    EXPECT_NEAR(clock->Seconds() - builtAt, ScrollRectLinker::kFirstLaunchWait, 0.1);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), ScrollRectLinker::kFirstLaunchPosition, 1e-3);
    Swipe(false);
    EXPECT_EQ(PageInView(), "community");
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), pages->GetNormalizedPosition(), 1e-3);
    Swipe(false);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.0, 1e-3);

    // Back from a picture: the first launch is over.
    World::Get().Shutdown();
    BuildMenu();
    RunFrames(2);
    EXPECT_TRUE(FindObjectOfType<ScrollRectLinker>()->isLinked());

    MenuSessionData::Reset();
    Open(kScreens[1]);
    EXPECT_TRUE(FindObjectOfType<ScrollRectLinker>()->isLinked()) << "a tablet does not wait";
}

class TabLabels : public MenuTest::Fixture {
protected:
    UI::Text* MakeText(const std::string& name) {
        return GameObject::CreateWith<UI::RectTransform>(name)->AddComponent<UI::Text>();
    }
};

// A tab's first state is applied even when it is the state it has; later ones only on a
// change, over the tab's tween time, with the sprite swapped at once.
TEST_F(TabLabels, ProfileTabAppliesItsFirstStateAndThenOnlyChanges) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>("Tab");
    auto* image = go->AddComponent<UI::Image>();
    auto* tab = go->AddComponent<ProfileTab>();
    tab->title = MakeText("Title");
    tab->communityIcon = GameObject::CreateWith<UI::RectTransform>("Icon")->AddComponent<UI::Image>();
    tab->activeColor = Color::red();
    tab->inactiveColor = Color::green();
    tab->activeSprite = Tintora::Common::UiTheme::RoundedSprite(10.0f);
    tab->inactiveSprite = Tintora::Common::UiTheme::RoundedSprite(20.0f);
    tab->title->SetColor(Color::white());

    tab->UpdateStateTab(false);
    RunFrames(20);
    EXPECT_EQ(tab->title->color(), Color::green()) << "the first call applies the inactive look";
    EXPECT_EQ(tab->communityIcon->color(), Color::green());
    EXPECT_EQ(image->sprite(), tab->inactiveSprite);

    tab->UpdateStateTab(true);
    EXPECT_EQ(image->sprite(), tab->activeSprite) << "at once";
    RunFrames(6);  // 0.1 s of 0.25 s
    EXPECT_NE(tab->title->color(), Color::red());
    EXPECT_NE(tab->title->color(), Color::green());
    RunFrames(14);
    EXPECT_EQ(tab->title->color(), Color::red());

    tab->title->SetColor(Color::blue());
    tab->UpdateStateTab(true);
    RunFrames(20);
    EXPECT_EQ(tab->title->color(), Color::blue()) << "no change, nothing done";
    EXPECT_EQ(tab->image(), image);
}

TEST_F(TabLabels, CategoryTabColoursFollowItsKindAndState) {
    const struct {
        bool community;
        Color inactive, active;
    } kinds[] = {{false, Color::green(), Color::red()}, {true, Color::black(), Color::white()}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.community ? "community" : "default");
        GameObject* go = GameObject::CreateWith<UI::RectTransform>("Tab");
        auto* tab = go->AddComponent<CategoryTab>();
        tab->title = MakeText("Title");
        auto* icon = GameObject::CreateWith<UI::RectTransform>("Icon")->AddComponent<UI::Image>();
        icon->gameObject()->SetActive(false);
        icon->SetColor(Color::blue());
        tab->communityIcon = icon;
        tab->defaultInactiveColor = Color::green();
        tab->defaultActiveColor = Color::red();
        tab->communityInactiveColor = Color::black();
        tab->communityActiveColor = Color::white();
        if (kind.community) tab->SetCommunity();
        EXPECT_EQ(icon->gameObject()->activeSelf(), kind.community);

        tab->Init();
        EXPECT_EQ(tab->title->color(), kind.inactive) << "at once";
        tab->SetTabActiveState(true);
        RunFrames(3);
        EXPECT_NE(tab->title->color(), kind.active);
        RunFrames(12);  // past 0.2 s
        EXPECT_EQ(tab->title->color(), kind.active);
        EXPECT_EQ(icon->color(), kind.community ? kind.active : Color::blue());
        tab->title->SetColor(Color::blue());
        tab->SetTabActiveState(true);
        RunFrames(15);
        EXPECT_EQ(tab->title->color(), Color::blue()) << "unchanged state does nothing";
    }
}

}  // namespace
