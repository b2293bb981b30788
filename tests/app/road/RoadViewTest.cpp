// In a headless window: the download dialog and the rate-us dialog drawn over a menu-like
// screen and saved as PNGs, and the road into the colouring screen and back, with the shell's
// transition and the real ad manager on the desktop stand-in ads.
#include <fstream>
#include <iostream>

#include "RoadTestSupport.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/dialogs/RateUsDialog.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/services/AdsOverlay.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/services/ReviewService.hpp"
#include "app/dialogs/StarsStage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Tintora;
using Menu::DialogsBuilder;
using Utils::CommonUtils;
using Utils::GameSessionData;

namespace {

// A third of the 1080 × 1920 layout that Menu() draws, with the same aspect ratio.
constexpr int kW = 360, kH = 640;

// Opens one headless window for the whole test program; the tests draw into it and read their
// pixels back from it.
class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error;
    }
    void TearDown() override { window.Close(); }
    Engine::Window window;
};
// Registered during static initialisation, before the tests run. GoogleTest owns and deletes the
// environment; gEnv just borrows it for ReadPixels.
WindowEnvironment* gEnv = static_cast<WindowEnvironment*>(::testing::AddGlobalTestEnvironment(new WindowEnvironment));

class ViewTest : public RoadTest::Fixture {
protected:
    void SetUp() override {
        // The base goes first, since it resets the world and installs the clock that Draw
        // advances.
        Fixture::SetUp();
        // Has to equal the window size, so the layout and the pixel positions checked by the tests
        // agree.
        Engine::Screen::SetSize(kW, kH);
        Engine::Renderer::SetClearColor(Engine::Color::black());
    }
    // One frame with its phases called singly, so that rendering and the read-back fall between
    // late update and end of frame. It also moves time: every shot costs 1/60 s.
    Engine::Image Draw() {
        clock->Advance(kFrame);
        Engine::Time::BeginFrame();
        Engine::World& w = Engine::World::Get();
        w.FrameStart();
        w.UpdatePhase();
        w.LateUpdatePhase();
        Engine::Renderer::RenderFrame(kW, kH);
        Engine::Image shot = gEnv->window.ReadPixels();
        w.EndOfFrame();
        return shot;
    }
    // The pictures are for looking at; no test compares them with a stored one.
    static void Save(const Engine::Image& shot, const std::string& name) {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary) << Engine::Png::Encode(shot);
        std::cout << "screenshot: " << path << "\n";
    }
    // A plain gallery-like screen under the dialogs.
    static void Menu() {
        const Common::UiTheme& theme = Common::UiTheme::Get();
        Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Menu");
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::CanvasScaler>();
        // Builds one rounded tile; position and size are in canvas units, not window pixels.
        auto add = [&](Engine::Vector2 pos, Engine::Vector2 size, Engine::Color color) {
            auto* go = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Tile", canvas->transform());
            auto* rt = static_cast<Engine::UI::RectTransform*>(go->transform());
            rt->SetSizeDelta(size);
            rt->SetAnchoredPosition(pos);
            auto* img = go->AddComponent<Engine::UI::Image>();
            img->SetSprite(Common::UiTheme::RoundedSprite(40));
            img->SetType(Engine::UI::Image::Type::Sliced);
            img->SetColor(color);
        };
        add({0, 0}, {1080, 1920}, theme.background);
        const Engine::Color tiles[] = {{1.0f, 0.86f, 0.80f, 1}, {0.82f, 0.92f, 1.0f, 1}, {0.86f, 0.95f, 0.84f, 1},
                                       {1.0f, 0.93f, 0.76f, 1}, {0.91f, 0.86f, 1.0f, 1}, {1.0f, 0.84f, 0.90f, 1}};
        // Two columns and three rows: i = 3 gives x = 250 and y = 520 - 1 × 540 = -20, i = 5 gives
        // y = -560.
        for (int i = 0; i < 6; ++i)
            add({(i % 2 == 0) ? -250.0f : 250.0f, 520.0f - static_cast<float>(i / 2) * 540.0f}, {460, 500}, tiles[i]);
    }
};

}  // namespace

TEST_F(ViewTest, TheDownloadDialogInItsTwoStages) {
    // The hierarchy is built inside an awake batch, and the dialog is shown once the batch has
    // ended.
    Engine::World::Get().BeginAwakeBatch();
    Menu();
    Engine::Transform* canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
    Dialogs::DownloadingBundleDialog* dialog = DialogsBuilder::BuildDownloadingBundleDialog(canvas);
    Engine::World::Get().EndAwakeBatch();
    dialog->ShowDialog();
    RunFor(0.4);
    // What the dialog shows at 42 % of a download.
    dialog->progressFill->SetFillAmount(0.42f);
    // No download runs here; the widgets are set by hand, so the picture is the same each time.
    dialog->progressIcon->SetFillAmount(0.42f);
    dialog->progressText->SetText("42%");
    Engine::Image shot = Draw();
    Save(shot, "road_download.png");
    // This is pixel (70, 310), left of the centre and on the dialog's card, which has to be almost
    // white in red and blue.
    const uint8_t* card = shot.Pixel(kW / 2 - 110, kH / 2 - 10);
    EXPECT_GT(card[0], 245);
    EXPECT_GT(card[2], 245);
    // The corner lies outside the card, where a dark red channel shows that the overlay covers the
    // menu.
    EXPECT_LT(shot.Pixel(4, 4)[0], 170) << "the menu is dimmed";

    dialog->ShowNotLoadedStage("1/cat_color.svg");
    Engine::Image failed = Draw();
    Save(failed, "road_download_failed.png");
    // Switching to the failed stage leaves the progress text as it was.
    EXPECT_EQ(dialog->progressText->text(), "42%");
}

TEST_F(ViewTest, TheRateUsDialog) {
    Engine::World::Get().BeginAwakeBatch();
    Menu();
    Engine::Transform* canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Engine::World::Get().EndAwakeBatch();
    dialog->ShowDialog();
    RunFor(0.4);
    Save(Draw(), "road_rate_us.png");
    // Star indices start at 0, so 3 is the fourth star.
    dialog->OnStarClick(3);
    RunFor(0.3);
    Save(Draw(), "road_rate_us_four_stars.png");
    // Together with the two shots this makes 18 + 1 + 42 + 1 = 62 frames since the click, just
    // over a second, by which time the store stage has to be active.
    RunFor(0.7);
    Save(Draw(), "road_rate_us_store.png");
    EXPECT_TRUE(dialog->rateUsStage->gameObject()->activeSelf());
}

// Puts the review service's card next to the dialog and compares colours read from both, so
// neither look is written down as numbers here.
TEST_F(ViewTest, TheRateUsDialogHasTheStoreReviewCardsStarsAndCloseButton) {
    Engine::World::Get().BeginAwakeBatch();
    Menu();
    Engine::Transform* canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Engine::World::Get().EndAwakeBatch();
    Engine::ReviewService review;
    bool requested = false;
    // The answer arrives during later frames, not inside the call; the flow is launched after it
    // has come.
    review.RequestReviewFlow([&](Engine::ReviewError) { requested = true; });
    RunFor(0.1);
    ASSERT_TRUE(requested);
    review.LaunchReviewFlow([](Engine::ReviewError) {});
    RunFor(0.3);
    Engine::GameObject* card = review.card();
    ASSERT_NE(card, nullptr);
    // Returns the icon's colour, or a default colour if the card has no button of that name. The
    // button needs an "Icon" child.
    auto cardStar = [card](const char* name) {
        Engine::UI::Button* b = Engine::OverlayUi::FindButton(card, name);
        return b ? b->transform()->Find("Icon")->gameObject()->GetComponent<Engine::UI::Image>()->color()
                 : Engine::Color();
    };
    // Read before any star is picked, as the reference for the empty look.
    const Engine::Color off = cardStar("Star1");
    dialog->ShowDialog();
    RunFor(0.4);
    Engine::Transform* strip = dialog->starsPanel->starsPanel.get();
    // The loops and GetChild(0) below rely on these children, so a wrong count stops the test.
    ASSERT_EQ(strip->childCount(), 5);
    // Allows 0.01 per channel for rounding and leaves alpha out of the comparison.
    auto same = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    for (int i = 0; i < 5; ++i) {
        auto* star = strip->GetChild(i)->gameObject()->GetComponent<Engine::UI::Image>();
        EXPECT_TRUE(same(star->color(), off)) << i;
    }
    // Picked, the card's stars turn the colour the dialog's filled stars have.
    Engine::OverlayUi::FindButton(card, "Star5")->onClick.Raise();
    // The card's names count from 1 and OnStarClick from 0: "Star5" and index 4 are the same
    // rating.
    const Engine::Color on = cardStar("Star5");
    // Without a visible change, the match with the dialog's filled star further down would prove
    // nothing.
    EXPECT_FALSE(same(on, off));
    dialog->OnStarClick(4);
    RunFor(0.2);
    // The filled image is a child of the star's own image. Star 0 is examined although star 4 was
    // clicked, because a rating fills the stars before it too.
    auto* filled = strip->GetChild(0)->GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>();
    EXPECT_TRUE(same(filled->color(), on));
    // Both close from a button in their corner.
    bool hasClose = false;
    for (Engine::UI::Button* b : dialog->gameObject()->GetComponentsInChildren<Engine::UI::Button>(true))
        hasClose |= b->gameObject()->name() == "CloseButton";
    EXPECT_TRUE(hasClose);
    EXPECT_NE(Engine::OverlayUi::FindButton(card, "CloseButton"), nullptr);
}

namespace {

// The road with the first scene's shell: transition overlay, shared dialogs, and a colouring
// and a menu scene that only note that they were built.
class RoadTest_ : public ViewTest {
protected:
    // Wires the shell by hand in dependency order: ads settings and scene builders, catalogue,
    // then the UI and the ads manager that points to it. Init comes last, once its config and UI
    // manager are set.
    void SetUp() override {
        ViewTest::SetUp();
        Engine::AdsService::Reset();
        Engine::Application::SetAdsFill("");
        Engine::AdsService::SetAdSeconds(kAdSeconds);
        // Moves time on without running a frame, so the ads manager is created and initialised
        // well past zero.
        clock->Advance(1000.0);
        // Registered anew for each test, since the builder captures this fixture. It builds
        // nothing and counts the loads.
        Engine::SceneManager::Register("ColoringScene", [this](Engine::Scene&) { ++coloringBuilt; });
        Engine::SceneManager::Register("MenuScene", [this](Engine::Scene&) { ++menuBuilt; });

        catalogue = std::make_shared<Struct::Vindel::Categories>();
        // The tags come first: they define collection 7, "animals", which the picture in the data
        // then names.
        ASSERT_EQ(catalogue->DeserializationTags(CoreTest::TagsXml({{"animals", 7}})).status, Engine::ParseStatus::Ok);
        ASSERT_EQ(catalogue->DeserializationData(CoreTest::DataXml({{"cat_color", 7, {{"animals", 0}}}})).status,
                  Engine::ParseStatus::Ok);
        CommonUtils::SetCatalogueSource([this] { return catalogue; });
        CommonUtils::SetConfig(&config);

        Engine::World::Get().BeginAwakeBatch();
        Engine::Transform* shell = DialogsBuilder::BuildDialogCanvas("CommonUiCanvas", 90);
        // A single-mode load destroys the objects of the scene being left; the shell and the ads
        // manager are exempt, as they have to finish the transition.
        Engine::DontDestroyOnLoad(shell->gameObject());
        ui = shell->gameObject()->AddComponent<Dialogs::CommonUiManager>();
        auto* transitionGo = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("SceneTransition", shell);
        group = transitionGo->AddComponent<Engine::UI::CanvasGroup>();
        transition = transitionGo->AddComponent<Common::SceneTransitionManager>();
        transition->canvasGroup = group;
        loadAd = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("LoadAd", transitionGo->transform());
        // The sign is a child of the transition object; the tests read its active state to tell
        // whether an ad is on its way.
        transition->loadAd = loadAd;
        // The second overlay is left out; these tests use the transition alone.
        ui->SetOverlays(transition, nullptr);
        ui->downloadDialog = DialogsBuilder::BuildDownloadingBundleDialog(shell);
        ads = Engine::GameObject::Create("GooglePlayAdsManager")->AddComponent<Core::GooglePlayAdsManager>();
        Engine::DontDestroyOnLoad(ads->gameObject());
        ads->config.isTesting = true;
        ads->gameConfig = &config;
        ads->uiManager = ui;
        Engine::World::Get().EndAwakeBatch();
        // From here on CommonUtils::LoadColoring and LoadMenuFromColoring can take the road
        // through the shell.
        Utils::ContentUtils::SetUiManager(ui);
        CommonUtils::SetAdsManager(ads);
        ads->Init();
        for (int i = 0; i < 3; ++i) Frame();
        // Something of the screen being left, which a single-mode load unloads.
        leftBehind = Engine::GameObject::Create("MenuRoot");
    }
    void TearDown() override {
        // Taken back before the base class shuts the world down and destroys the manager.
        CommonUtils::SetAdsManager(nullptr);
        Engine::AdsService::Reset();
        Engine::Application::SetAdsFill("");
        ViewTest::TearDown();
    }
    // Skips an overlay that is already being destroyed: it can still be found for a while, but its
    // ad has closed.
    static Engine::AdsOverlay* Overlay() {
        for (Engine::AdsOverlay* o : Engine::FindObjectsOfType<Engine::AdsOverlay>())
            if (!o->gameObject()->isDestroying()) return o;
        return nullptr;
    }

    static constexpr float kAdSeconds = 2.0f;
    Configs::GameConfig config;
    std::shared_ptr<Struct::Vindel::Categories> catalogue;
    Dialogs::CommonUiManager* ui = nullptr;
    Common::SceneTransitionManager* transition = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::GameObject* loadAd = nullptr;
    Core::GooglePlayAdsManager* ads = nullptr;
    // A checked reference: it turns false once the object is destroyed, which a raw pointer could
    // not tell.
    Engine::Ref<Engine::GameObject> leftBehind;
    int coloringBuilt = 0, menuBuilt = 0;
};

}  // namespace

TEST_F(RoadTest_, WithoutAnAdThePictureIsRecordedAndTheColouringSceneLoadsSinglyAfterTheCover) {
    // No interstitial before the first picture has been opened.
    ASSERT_FALSE(ads->CanShowInterstitialAd());
    // Opened beforehand, so that its being hidden later is something the load did.
    ui->downloadDialog->ShowDialog();
    CommonUtils::LoadColoring(7, "cat_color", "animals");
    EXPECT_FALSE(loadAd->activeSelf());
    // 0.3 s lies within the 0.5 s fade, so the scene must not have loaded; 0.4 s more makes 0.7 s
    // and passes its end.
    RunFor(0.3);
    EXPECT_FALSE(ui->downloadDialog->gameObject()->activeSelf()) << "the shared dialogs are hidden";
    EXPECT_EQ(coloringBuilt, 0) << "not before the screen is covered";
    RunFor(0.4);
    EXPECT_EQ(coloringBuilt, 1);
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_NE(GameSessionData::Item, nullptr);
    // The session holds the catalogue's own item, not one made up from the name.
    EXPECT_EQ(GameSessionData::Item, catalogue->FindItem(7, "cat_color"));
    EXPECT_EQ(GameSessionData::CollectionId, 7);
    EXPECT_EQ(GameSessionData::CollectionName, catalogue->GetCollectionName(7));
    EXPECT_EQ(GameSessionData::place, "animals");
    EXPECT_FALSE(leftBehind) << "the menu's objects unload";
    EXPECT_TRUE(ui) << "the shell survives";
}

TEST_F(RoadTest_, WithAnAdTheInterstitialShowsUnderTheCoverAndTheSceneLoadsWhenItCloses) {
    // Lifts the condition that keeps interstitials away before the first picture.
    config.SetFirstPictureOpened();
    ASSERT_TRUE(ads->CanShowInterstitialAd());
    CommonUtils::LoadColoring(7, "cat_color", "finish");
    EXPECT_TRUE(loadAd->activeSelf());
    RunFor(1.9);  // 0.5 s fade, then the loading-ad sign for 1.5 s
    EXPECT_EQ(Overlay(), nullptr);
    // 2.1 s in total, just past the 0.5 + 1.5 = 2.0 s at which the ad is due.
    RunFor(0.2);
    ASSERT_NE(Overlay(), nullptr) << "the interstitial shows once the screen is covered";
    EXPECT_EQ(coloringBuilt, 0);
    // The ad lasts 2 s from about 2.0 s on, so at 4.3 s it has closed and the load has followed.
    RunFor(kAdSeconds + 0.2);
    EXPECT_EQ(coloringBuilt, 1);
    EXPECT_EQ(GameSessionData::place, "finish");
}

TEST_F(RoadTest_, AnUnknownPictureStillOpensWithOnlyItsName) {
    CommonUtils::LoadColoring(99, "nowhere_color", "my_publications");
    RunFor(0.7);
    EXPECT_EQ(coloringBuilt, 1);
    ASSERT_NE(GameSessionData::Item, nullptr);
    EXPECT_EQ(GameSessionData::Item->itemName, "nowhere_color");
    EXPECT_FALSE(GameSessionData::Item->isOnline);
    EXPECT_EQ(GameSessionData::CollectionId, 99);
    EXPECT_EQ(GameSessionData::place, "my_publications");
}

// With an ad allowed, the menu load has the same timing as the picture: overlay by 2.1 s, scene
// after the ad closes.
TEST_F(RoadTest_, BackFromTheColouringScreenLoadsTheMenuTheSameWay) {
    config.SetFirstPictureOpened();
    CommonUtils::LoadMenuFromColoring();
    RunFor(2.1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(menuBuilt, 0);
    RunFor(kAdSeconds + 0.2);
    EXPECT_EQ(menuBuilt, 1);
    EXPECT_EQ(coloringBuilt, 0);
}

TEST_F(RoadTest_, WithoutTheShellTheSceneLoadsAtOnce) {
    // The global pointer is cleared before the shell is destroyed, and the frame afterwards
    // completes the destruction. The ads manager goes the same way. `ui` and `ads` must not be
    // used after this.
    Utils::ContentUtils::SetUiManager(nullptr);
    Engine::Destroy(ui->gameObject());
    Frame();
    CommonUtils::SetAdsManager(nullptr);
    Engine::Destroy(ads->gameObject());
    Frame();
    CommonUtils::LoadColoring(7, "cat_color", "animals");
    // One frame is enough here, whereas the covered road needs the 0.5 s fade first.
    Frame();
    EXPECT_EQ(coloringBuilt, 1);
}

// The dialog stays open through the switches, so the text has to update itself rather than be set
// on showing.
TEST_F(ViewTest, DialogTextsFollowALanguageSwitchWithTheirScriptsFont) {
    Engine::World::Get().BeginAwakeBatch();
    Menu();
    Engine::Transform* canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
    Dialogs::DownloadingBundleDialog* dialog = DialogsBuilder::BuildDownloadingBundleDialog(canvas);
    Engine::World::Get().EndAwakeBatch();
    dialog->ShowDialog();
    dialog->ShowNotLoadedStage("1/cat_color.asset");
    // The title is the first child of the stage. The pointer stays in use for all languages, so
    // the same component has to follow each switch.
    Engine::UI::Text* title =
        dialog->notLoadedStage->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UI::Text>();
    ASSERT_NE(title, nullptr);
    // English comes from the base SetUp, which makes this the known starting text.
    EXPECT_EQ(title->text(), "Download failed");
    for (const char* language : {"Japanese", "Arabic", "German"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Engine::Localization::SetLanguage(language));
        RunFor(0.3);
        // Compared with the translation table, so no translated text is repeated here. The font
        // itself is visible in the saved picture alone.
        EXPECT_EQ(title->text(), Engine::Localization::GetTranslation("Dialogs/Download/FailedTitle"));
        Save(Draw(), std::string("road_download_failed_") + language + ".png");
    }
}
