// The profile's two pages, my gallery and my publications, in the menu as the app builds it and
// driven by real mouse events on a phone and a tablet: a swipe moves between them and lights the
// tab of the page in view, a tab tap lands on its page, the publications page still grows in
// batches when its own grid is dragged, and a closed profile hears nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/core/PublishedImage.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/menu/Profile/ProfileManager.hpp"
#include "app/menu/Profile/PublicationsList.hpp"
#include "app/menu/Tabs/ProfileTab.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

using namespace Engine;
using namespace Tintora::Menu;

namespace {

struct ScreenCase {
    const char* what;
    int width, height;
};
const ScreenCase kScreens[] = {{"phone", 540, 960}, {"tablet", 768, 1024}};

class MenuProfilePages : public MenuTest::Fixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Input::Reset();
        // Nothing answers here: publication cells and like counts fail fast, on this machine.
        Tintora::Remote::CommunityEndpoint::Reset();
        Tintora::Remote::CommunityEndpoint::SetDefaultHost("http://127.0.0.1:1");
        MenuApp::SetPublishedImages([this] { return published; });
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetTabletOverride(false);
        Tintora::Remote::CommunityEndpoint::Reset();
        Fixture::TearDown();
    }

    void Open() {
        Screen::SetSize(GetParam().width, GetParam().height);
        config.SetIsTablet();
        UseCatalogue(MenuTest::FixtureCatalogue());
        UseContent();
        BuildMenu();
        RunFrames(2);
        RaiseFirstPass();
        RunFrames(4);
        profile = FindObjectOfType<ProfileManager>(true);
        ASSERT_TRUE(profile);
        profile->OpenProfile();
        RunFrames(3);
        ASSERT_TRUE(profile->horScroll);
        Settle();
    }
    void Settle() {
        RunUntil([&] { return profile->horScroll->IsSettled() && !View()->isDragging(); }, 300);
        RunFrames(2);
    }
    UI::ScrollRect* View() const { return profile->horScroll->gameObject()->GetComponent<UI::ScrollRect>(); }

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
    static Rect ScreenRect(Component* c) {
        Rect r;
        EXPECT_TRUE(static_cast<UI::RectTransform*>(c->transform())->GetScreenRect(r));
        return r;
    }
    void Tap(Component* c) {
        const Rect r = ScreenRect(c);
        const Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, p);
        Frame();
    }
    // A finger from `from` to `to` in ten steps, held at the end while `whileHeld` looks.
    void Drag(Vector2 from, Vector2 to, const std::function<void()>& whileHeld = {}) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f));
            Frame();
        }
        if (whileHeld) whileHeld();
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frame();
    }
    // Sideways across the pages; `toLeft` shows the next page.
    void Swipe(bool toLeft, const std::function<void()>& whileHeld = {}) {
        const Rect r = ScreenRect(profile->horScroll.get());
        const float y = r.y + r.height * 0.5f;
        const Vector2 a{r.x + r.width * 0.85f, y}, b{r.x + r.width * 0.15f, y};
        Drag(toLeft ? a : b, toLeft ? b : a, whileHeld);
        Settle();
    }
    std::vector<std::string> Lit() const {
        std::vector<std::string> lit;
        if (profile->tabMyGallery->isActive) lit.push_back("my gallery");
        if (profile->tabMyPublications->isActive) lit.push_back("my publications");
        return lit;
    }
    // The row rests exactly on the page the control calls current.
    void ExpectOnPage(int page) {
        ::HorizontalScrollSnap* snap = profile->horScroll.get();
        EXPECT_EQ(snap->CurrentPage(), page);
        EXPECT_EQ(profile->currentPage(), page);
        EXPECT_NEAR(snap->RowPosition(), snap->GetPositionforPage(page), 0.5f);
        EXPECT_NEAR(View()->horizontalNormalizedPosition(), static_cast<float>(page), 0.01f);
    }
    static void ExpectColor(Color got, Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-3f);
        EXPECT_NEAR(got.g, want.g, 1e-3f);
        EXPECT_NEAR(got.b, want.b, 1e-3f);
        EXPECT_NEAR(got.a, want.a, 1e-3f);
    }
    using Names = std::vector<std::string>;

    ProfileManager* profile = nullptr;
    std::vector<Tintora::PublishedImage> published;
};

TEST_P(MenuProfilePages, ASwipeMovesBetweenThePagesAndLightsTheTabInView) {
    Open();
    EXPECT_EQ(profile->horScroll->ScreenCount(), 2);
    ExpectOnPage(0);
    EXPECT_EQ(Lit(), Names{"my gallery"});

    // Held past the middle, the tab of the page mostly in view is lit already.
    Swipe(true, [&] { EXPECT_EQ(Lit(), Names{"my publications"}) << "held past the middle"; });
    ExpectOnPage(1);
    EXPECT_EQ(Lit(), Names{"my publications"});
    // Beyond the last page the row springs back.
    Swipe(true);
    ExpectOnPage(1);
    EXPECT_EQ(Lit(), Names{"my publications"});
    Swipe(false);
    ExpectOnPage(0);
    EXPECT_EQ(Lit(), Names{"my gallery"});
    RunFrames(30, true);
    // The test window is a phone's; a tablet is looked at through the app itself.
    if (GetParam().width == MenuTest::kWidth) SavePng(Shot(), "menu_phone_profile_pages.png");
}

TEST_P(MenuProfilePages, ATabTapLandsOnItsPage) {
    Open();
    Tap(profile->tabMyPublications.get());
    Settle();
    ExpectOnPage(1);
    EXPECT_EQ(Lit(), Names{"my publications"});
    Tap(profile->tabMyPublications.get());
    Settle();
    ExpectOnPage(1);
    Tap(profile->tabMyGallery.get());
    Settle();
    ExpectOnPage(0);
    EXPECT_EQ(Lit(), Names{"my gallery"});

    // Reopened, the profile shows the page it was left on, with its tab.
    Tap(profile->tabMyPublications.get());
    Settle();
    profile->CloseProfile();
    RunFrames(2);
    profile->OpenProfile();
    RunFrames(2);
    Settle();
    ExpectOnPage(1);
    EXPECT_EQ(Lit(), Names{"my publications"});
}

TEST_P(MenuProfilePages, ThePagesPositionLightsOneTabOrNone) {
    Open();
    struct Case {
        float position;
        Names lit;
    };
    const Case cases[] = {{0.0f, {"my gallery"}},
                          {0.3f, {"my gallery"}},
                          {0.49f, {"my gallery"}},
                          {0.5f, {}},
                          {0.51f, {"my publications"}},
                          {1.0f, {"my publications"}},
                          {0.5f, {}},
                          {0.2f, {"my gallery"}}};
    for (const Case& c : cases) {
        // Where a finger holds the row.
        View()->SetHorizontalNormalizedPosition(c.position);
        Frame();
        EXPECT_EQ(Lit(), c.lit) << "at " << c.position;
    }
}

TEST_P(MenuProfilePages, TheTitlesAndPillsFollowTheTabState) {
    Open();
    RunFrames(30);
    ProfileTab* gallery = profile->tabMyGallery.get();
    ProfileTab* publications = profile->tabMyPublications.get();
    EXPECT_EQ(gallery->image()->sprite(), gallery->activeSprite);
    EXPECT_EQ(publications->image()->sprite(), publications->inactiveSprite);
    ExpectColor(gallery->title->color(), gallery->activeColor);
    ExpectColor(publications->title->color(), publications->inactiveColor);
    profile->OnTabClick(1);
    // The sprite at once, the title's colour over the tween.
    EXPECT_EQ(publications->image()->sprite(), publications->activeSprite);
    EXPECT_EQ(gallery->image()->sprite(), gallery->inactiveSprite);
    EXPECT_NE(publications->title->color(), publications->activeColor);
    RunFrames(static_cast<int>(publications->tweenTime * 60) + 30);
    ExpectColor(publications->title->color(), publications->activeColor);
    ExpectColor(gallery->title->color(), gallery->inactiveColor);
}

TEST_P(MenuProfilePages, ThePublicationsGrowInBatchesWhenTheirGridIsDragged) {
    for (int i = 0; i < 25; ++i)
        published.push_back(
            {"http://127.0.0.1:1/community/uploader/files/1_butterfly_color/u" + std::to_string(i) + ".png"});
    Open();
    PublicationsList* list = profile->publicationsPanel.get();
    EXPECT_EQ(list->Cells().size(), 10u) << "opening makes the first batch only";
    Tap(profile->tabMyPublications.get());
    Settle();
    EXPECT_EQ(list->Cells().size(), 10u);
    const Rect r = ScreenRect(list);
    const float x = r.x + r.width * 0.5f;
    auto dragUp = [&] {
        Drag({x, r.y + r.height * 0.15f}, {x, r.y + r.height * 0.95f});
        RunFrames(90);
    };
    // Each arrival near the bottom adds a batch of ten, or the five left; a tablet's short grid
    // may take two in one long flick.
    for (int i = 0; i < 8 && list->Cells().size() < 25u; ++i) {
        dragUp();
        const size_t n = list->Cells().size();
        EXPECT_TRUE(n == 10u || n == 20u || n == 25u) << n << " cells";
    }
    EXPECT_EQ(list->Cells().size(), 25u);
    dragUp();
    EXPECT_EQ(list->Cells().size(), 25u) << "no more than there are";
    // Dragging the grid leaves the pages where they are.
    ExpectOnPage(1);
    EXPECT_EQ(Lit(), Names{"my publications"});
}

TEST_P(MenuProfilePages, AClosedProfileHearsNeitherItsTabsNorItsPages) {
    Open();
    Tap(profile->tabMyPublications.get());
    Settle();
    profile->CloseProfile();
    RunFrames(2);
    ASSERT_FALSE(profile->isOpen());
    profile->tabMyGallery->button->onClick.Raise();
    View()->onValueChanged.Raise({0.0f, 0.0f});
    EXPECT_EQ(profile->horScroll->CurrentPage(), 1);
    EXPECT_EQ(Lit(), Names{"my publications"});
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuProfilePages, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
