// The rewarded-ad result dialogs on the real ad manager and the real transition cover: each
// outcome of a repeated or retried ad leads where the caller expects, the texts come in every
// shipped language, and a screenshot of the closed dialog over a menu for review.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "AdsTestSupport.hpp"
#include "app/common/SceneTransitionManager.hpp"
#include "app/common/UiTheme.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/dialogs/RewardedVideoClosedDialog.hpp"
#include "app/dialogs/RewardedVideoNotLoaded.hpp"
#include "app/scenes/StartAdsBuilder.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "app/services/AppGalleryAdsManager.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "app/services/IosTrackingManager.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Tintora;
using Core::RewardedAdType;
using Dialogs::RewardedVideoClosedDialog;
using Dialogs::RewardedVideoNotLoaded;

namespace {

// The localization keys that every shipped language file must hold. A new dialog text is covered
// by the language test only once its key is added here.
const char* const kTerms[] = {"RewardedVideo/ClosedTitle",   "RewardedVideo/ClosedText",
                              "RewardedVideo/WatchButton",   "RewardedVideo/NotLoadedTitle",
                              "RewardedVideo/NotLoadedText", "RewardedVideo/RetryButton",
                              "RewardedVideo/LaterButton"};

// Creates the object with a RectTransform as its transform, which is what makes the static_casts
// in BuildMenu valid.
Engine::GameObject* MakeUi(const char* name, Engine::Transform* parent = nullptr) {
    return Engine::GameObject::CreateWith<Engine::UI::RectTransform>(name, parent);
}

// The search is limited to one dialog's subtree because both dialogs have buttons with the same
// names, such as RightButton. Returns null when there is no match, which Press turns into a test
// failure.
Engine::UI::Button* ButtonUnder(Engine::GameObject* root, const std::string& name) {
    for (Engine::UI::Button* b : Engine::FindObjectsOfType<Engine::UI::Button>(true))
        if (b->gameObject()->name() == name && b->transform()->IsChildOf(root->transform())) return b;
    return nullptr;
}

class RewardedDialogsTest : public AdsTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::Localization::SetFolder(TINTORA_ASSETS_DIR "/l10n");
        Engine::Localization::SetLanguage("English");
        gameConfig.SetFirstPictureOpened();

        // Objects are built and wired between this call and EndAwakeBatch, so fields set after
        // AddComponent, such as transition->loadAd, are filled in by the time the batch ends.
        Engine::World::Get().BeginAwakeBatch();
        Engine::GameObject* app = Engine::GameObject::Create("GameManager");
        ui = MakeUi("UiManager", app->transform())->AddComponent<Dialogs::CommonUiManager>();

        Engine::GameObject* coverCanvas = MakeUi("TransitionCanvas");
        // 200 against the dialogs' 100 puts the cover above an open dialog.
        coverCanvas->AddComponent<Engine::UI::Canvas>()->sortingOrder = 200;
        Engine::GameObject* cover = MakeUi("SceneTransition", coverCanvas->transform());
        coverGroup = cover->AddComponent<Engine::UI::CanvasGroup>();
        transition = cover->AddComponent<Common::SceneTransitionManager>();
        transition->loadAd = MakeUi("LoadAd", cover->transform());
        ui->SetOverlays(transition, nullptr);

        dialogCanvas = MakeUi("DialogsCanvas");
        dialogCanvas->AddComponent<Engine::UI::Canvas>()->sortingOrder = 100;
        auto* scaler = dialogCanvas->AddComponent<Engine::UI::CanvasScaler>();
        scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // The test window is 360 by 640, so 360/1080 and 640/1920 both give a scale of one third:
        // three reference units to a window pixel.
        scaler->referenceResolution = {1080.0f, 1920.0f};
        scaler->matchWidthOrHeight = 0.0f;

        Scenes::StartAdsInputs in;
        in.host = app;
        in.dialogsParent = dialogCanvas->transform();
        in.uiManager = ui;
        in.gameConfig = &gameConfig;
        built = Scenes::BuildStartAds(in);
        Engine::World::Get().EndAwakeBatch();
        Frame();

        ads = built.googlePlayAdsManager;
        ads->config.isTesting = true;
        ads->Init();
        // These frames let initialization finish and the first rewarded ad load. The tests below
        // count on one ad being ready when they start.
        Frames(3);
        closed = built.rewardedClosedDialog;
        notLoaded = built.rewardedNotLoadedDialog;
        // Wired as the gallery wires them before it asks for an ad that unlocks a picture.
        closed->onVideoComplete = [this] { ++unlocked; };
        notLoaded->onVideoComplete = [this] { ++unlocked; };
        // The two dialogs lead to each other: a repeat that finds no ad opens the not-loaded
        // dialog, and a retried ad closed early opens the closed one.
        closed->onVideoNotLoaded = [this] { notLoaded->ShowDialog(); };
        notLoaded->onVideoClosed = [this] { closed->ShowDialog(); };
        closed->SetDialogState(Dialogs::DialogState::Picture);
    }
    void TearDown() override {
        Engine::Localization::Reset();
        Fixture::TearDown();
    }
    // What the gallery does first: ask for the picture's ad, here closed before its end.
    // `fillAfter` is what the request made after that ad finds.
    void FirstAdClosedEarly(Engine::AdsFill fillAfter = Engine::AdsFill::Always) {
        // The first callback is empty, so this ad can never add to `unlocked`. Whatever a test
        // counts there comes from the dialogs' own callbacks.
        ads->ShowRewarded(
            RewardedAdType::GetAdPicture, [] {}, [this] { closed->ShowDialog(); }, [this] { notLoaded->ShowDialog(); },
            "menu");
        // Changed while the first ad is on screen: that ad is already under way, so only the next
        // request meets the new fill.
        Engine::AdsService::SetFill(fillAfter);
        CloseAdEarly();
        // Leaves time for the closed dialog to open before a test presses anything on it.
        RunFor(0.6);
        ASSERT_TRUE(closed->isActive);
    }
    // Runs the handler directly, so a press also reaches a dialog that is on its way out. The
    // double-tap test depends on that.
    void Press(Dialogs::DialogManager* dialog, const char* button) {
        Engine::UI::Button* b = ButtonUnder(dialog->gameObject(), button);
        ASSERT_NE(b, nullptr) << button;
        b->onClick();
    }
    // Both must hold: the object is switched on, and the dialog itself regards itself as open.
    bool Shown(Dialogs::DialogManager* dialog) const { return dialog->gameObject()->activeSelf() && dialog->isActive; }
    bool CoverUp() const { return transition->gameObject()->activeSelf(); }
    // Past the cover's fade-in and the loading-ad sign, so the ad is on screen.
    void UntilTheAdShows() {
        // The spare 0.1 s is kept small on purpose. The ad runs for only two seconds, and
        // WatchAdToTheEnd needs it still on screen.
        RunFor(0.5 + Common::SceneTransitionManager::kAdSignTime + 0.1);
        ASSERT_NE(Overlay(), nullptr);
    }
    std::string TextOf(Dialogs::DialogManager* dialog, const char* name) const {
        for (Engine::UI::Text* t : Engine::FindObjectsOfType<Engine::UI::Text>(true))
            if (t->gameObject()->name() == name && t->transform()->IsChildOf(dialog->transform())) return t->text();
        // A visible marker instead of an empty string, so a missing text object is easy to tell
        // from an empty text when a comparison fails.
        return "<none>";
    }

    Dialogs::CommonUiManager* ui = nullptr;
    Common::SceneTransitionManager* transition = nullptr;
    Engine::UI::CanvasGroup* coverGroup = nullptr;
    Engine::GameObject* dialogCanvas = nullptr;
    Scenes::StartAds built;
    Core::GooglePlayAdsManager* ads = nullptr;
    RewardedVideoClosedDialog* closed = nullptr;
    RewardedVideoNotLoaded* notLoaded = nullptr;
    int unlocked = 0;
};

}  // namespace

TEST_F(RewardedDialogsTest, TheBuilderWiresTheBuildsManagersAndTheShellsDialogs) {
    // The cast brings the concrete manager to the base type that adsManager is held as, so the
    // check is that both name the same object.
    EXPECT_EQ(built.adsManager, static_cast<Core::AdsManager*>(built.googlePlayAdsManager));
    EXPECT_EQ(built.consentManager->adsManager.get(), built.adsManager);
    EXPECT_EQ(built.consentManager->timeoutSecs, 10.0f);
    EXPECT_EQ(ui->rewardedClosedDialog.get(), closed);
    EXPECT_EQ(ui->rewardedNotLoadedDialog.get(), notLoaded);
    EXPECT_EQ(closed->adsManager.get(), built.adsManager);
    // Both dialogs are built hidden and appear only through ShowDialog.
    EXPECT_FALSE(closed->gameObject()->activeSelf());
    EXPECT_FALSE(notLoaded->gameObject()->activeSelf());
    EXPECT_EQ(built.googlePlayAdsManager->config.videoAdTimeoutSecs, 30.0f);
    EXPECT_EQ(built.googlePlayAdsManager->gameObject()->name(), "GooglePlayAdsManager");
    EXPECT_EQ(built.consentManager->gameObject()->name(), "ConsentManager");
    EXPECT_EQ(built.iosTrackingManager->gameObject()->name(), "IosTrackingManager");
    EXPECT_EQ(closed->gameObject()->name(), "RewardedClosedDialog");
    EXPECT_EQ(notLoaded->gameObject()->name(), "RewardedNotLoadedDialog");

    // The builder picks the manager from the market in gameConfig, so this must be set before the
    // second build. The objects built in SetUp are left as they are.
    gameConfig.SetBuildMarket(Configs::BuildMarket::AppGallery);
    Scenes::StartAdsInputs in;
    // No dialogsParent or uiManager is given here, and the build then returns no closed dialog, as
    // checked at the end.
    in.host = Engine::GameObject::Create("OtherApp");
    in.gameConfig = &gameConfig;
    Scenes::StartAds gallery = Scenes::BuildStartAds(in);
    EXPECT_EQ(gallery.adsManager, static_cast<Core::AdsManager*>(gallery.appGalleryAdsManager));
    EXPECT_EQ(gallery.rewardedClosedDialog, nullptr);
}

TEST_F(RewardedDialogsTest, WatchingAgainToTheEndUnlocksAndLeavesTheCoverForThePicture) {
    FirstAdClosedEarly();
    EXPECT_EQ(TextOf(closed, "Title"), "Almost there!");
    // Taken after the dialog has opened, so only the press itself is counted.
    const int clicksBefore = clicks;
    Press(closed, "RightButton");
    EXPECT_EQ(clicks, clicksBefore + 1);
    // No frame has run since the press, so the cover has to be switched on within the click
    // handler.
    EXPECT_TRUE(CoverUp());
    UntilTheAdShows();
    EXPECT_FALSE(closed->gameObject()->activeSelf());
    WatchAdToTheEnd();
    RunFor(1.0);
    EXPECT_EQ(unlocked, 1);
    // Nothing in this test takes the cover down. It stays up after a full watch, whereas an early
    // close has to remove it.
    EXPECT_TRUE(CoverUp());
    EXPECT_FALSE(Shown(closed));
    EXPECT_FALSE(Shown(notLoaded));
}

TEST_F(RewardedDialogsTest, ClosingTheRepeatedAdEarlyBringsTheClosedDialogBack) {
    FirstAdClosedEarly();
    Press(closed, "RightButton");
    UntilTheAdShows();
    CloseAdEarly();
    RunFor(0.6);
    EXPECT_TRUE(Shown(closed));
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(unlocked, 0);
    // One more second shows that no late step of the cover or the ad closes the dialog again.
    RunFor(1.0);
    EXPECT_TRUE(Shown(closed));
}

TEST_F(RewardedDialogsTest, WithNoAdTheClosedDialogHandsOverToTheNotLoadedOne) {
    // The request made after the first ad finds nothing, so no ad is ready when the button is
    // pressed.
    FirstAdClosedEarly(Engine::AdsFill::Never);
    Press(closed, "RightButton");
    // Well short of the time UntilTheAdShows allows, so the hand-over has to happen without
    // waiting for the cover's fade and the loading sign.
    RunFor(0.2);
    EXPECT_TRUE(Shown(notLoaded));
    EXPECT_FALSE(closed->gameObject()->activeSelf());
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(TextOf(notLoaded, "Title"), "No video right now");
}

TEST_F(RewardedDialogsTest, WithNoAdEveryRetryReopensTheDialogAndAsksForAnAdAgain) {
    // The one loaded ad is used up, and fill goes away before the next one is asked for.
    ads->ShowRewarded(
        RewardedAdType::GetAdPicture, [] {}, [] {}, [] {}, "menu");
    Engine::AdsService::SetFill(Engine::AdsFill::Never);
    CloseAdEarly();
    RunFor(0.6);
    // With the loaded ad gone and no fill, this call ends in its last callback, which opens the
    // dialog the loop works on.
    ads->ShowRewarded(
        RewardedAdType::GetAdPicture, [] {}, [] {}, [this] { notLoaded->ShowDialog(); }, "menu");
    Frames(2);
    ASSERT_TRUE(Shown(notLoaded));
    // Started after the dialog is open, so the loads requested by the two calls above are not
    // counted.
    Engine::LogCapture log;
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Press(notLoaded, "RightButton");
        RunFor(0.3);
        EXPECT_TRUE(Shown(notLoaded));
        EXPECT_FALSE(CoverUp());
        int requests = 0;
        for (const auto& e : log.Entries())
            if (e.text == "[Ads] AdMob Load rewarded ad GetAdPicture.") ++requests;
        // The log is never cleared, so the count has to grow by one per press: 1, 2, 3. A retry
        // that reopened the dialog without asking again would leave the count behind.
        EXPECT_EQ(requests, press);
    }
    EXPECT_EQ(unlocked, 0);
}

TEST_F(RewardedDialogsTest, ARetriedAdClosedEarlySwitchesToTheClosedDialog) {
    // The dialog is opened directly, with no ShowRewarded call before it, so the ad type to retry
    // has to be set by hand.
    ads->rewardedAdTypeNowShowed = RewardedAdType::GetAdPicture;
    notLoaded->ShowDialog();
    Press(notLoaded, "RightButton");
    UntilTheAdShows();
    CloseAdEarly();
    RunFor(0.6);
    // Reached through notLoaded->onVideoClosed, wired in SetUp.
    EXPECT_TRUE(Shown(closed));
    EXPECT_FALSE(Shown(notLoaded));
    EXPECT_FALSE(CoverUp());
}

TEST_F(RewardedDialogsTest, ARetriedAdWatchedToTheEndUnlocksOnce) {
    ads->rewardedAdTypeNowShowed = RewardedAdType::GetAdPicture;
    notLoaded->ShowDialog();
    Press(notLoaded, "RightButton");
    UntilTheAdShows();
    WatchAdToTheEnd();
    RunFor(1.0);
    // Here the count comes from a retry started in the not-loaded dialog, with no earlier ad in
    // the test.
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(Shown(notLoaded));
    EXPECT_FALSE(Shown(closed));
}

TEST_F(RewardedDialogsTest, ARetriedAdThatFailsToShowReopensTheDialogAndDropsTheCover) {
    ads->rewardedAdTypeNowShowed = RewardedAdType::GetAdPicture;
    // Set after SetUp has already loaded an ad. Unlike Never in the tests above, the failure is
    // expected at the moment of showing.
    Engine::AdsService::SetFill(Engine::AdsFill::Fail);
    notLoaded->ShowDialog();
    Press(notLoaded, "RightButton");
    // Runs past the point where the ad would have come on screen, plus 0.3 s for the dialog to
    // return and the cover to go.
    RunFor(0.5 + Common::SceneTransitionManager::kAdSignTime + 0.3);
    EXPECT_TRUE(Shown(notLoaded));
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(unlocked, 0);
}

TEST_F(RewardedDialogsTest, ATapWhileTheDialogGoesAwayStartsNothingTwice) {
    FirstAdClosedEarly();
    // The three presses come with no frame between them, so the handlers themselves must ignore
    // everything after the first. Nothing else has had a chance to disable the buttons.
    Press(closed, "RightButton");
    Press(closed, "RightButton");
    Press(closed, "LaterButton");
    UntilTheAdShows();
    WatchAdToTheEnd();
    RunFor(1.0);
    // A second ad or a callback called twice would make this 2.
    EXPECT_EQ(unlocked, 1);
}

TEST_F(RewardedDialogsTest, NotNowClosesWithOneClickAndNothingElse) {
    FirstAdClosedEarly();
    const int clicksBefore = clicks;
    Press(closed, "LaterButton");
    RunFor(0.2);
    EXPECT_EQ(clicks, clicksBefore + 1);
    EXPECT_FALSE(closed->gameObject()->activeSelf());
    EXPECT_FALSE(CoverUp());
    // Checked along with the cover, so a refusal neither starts an ad nor begins the transition to
    // one.
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(RewardedDialogsTest, TextsComeInTheCurrentLanguageAndEveryShippedLanguageHasThem) {
    ASSERT_TRUE(Engine::Localization::SetLanguage("German"));
    notLoaded->ShowDialog();
    EXPECT_EQ(TextOf(notLoaded, "RightButtonText"), "Erneut versuchen");
    ASSERT_TRUE(Engine::Localization::SetLanguage("Japanese"));
    // The dialog is already open from the German check, so showing it again must read its texts
    // afresh.
    notLoaded->ShowDialog();
    EXPECT_EQ(TextOf(notLoaded, "LaterButtonText"), "今はしない");

    const auto& languages = Engine::Localization::languages();
    // Without a lower bound, an empty or shortened list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GE(languages.size(), 10u);
    for (const auto& language : languages) {
        // Reads the files directly rather than through Localization, so each one is judged by its
        // own content. The file is named after the language, for example German.json.
        std::ifstream in(std::string(TINTORA_ASSETS_DIR "/l10n/") + language.name + ".json");
        const nlohmann::json terms = nlohmann::json::parse(in);
        for (const char* term : kTerms) {
            // Has to stop the test: indexing a const json object with a key it lacks is undefined
            // behaviour.
            ASSERT_TRUE(terms.contains(term)) << language.name << " " << term;
            EXPECT_FALSE(terms[term].get<std::string>().empty()) << language.name << " " << term;
        }
    }
}

namespace {
// The menu-like screen the dialogs are photographed over.
void BuildMenu() {
    const Common::UiTheme& theme = Common::UiTheme::Get();
    Engine::World::Get().BeginAwakeBatch();
    Engine::GameObject* menu = MakeUi("Menu");
    // Keeps its default sorting order, unlike the dialog canvas, which is set to 100.
    menu->AddComponent<Engine::UI::Canvas>();
    auto* back = MakeUi("Background", menu->transform());
    auto* backRect = static_cast<Engine::UI::RectTransform*>(back->transform());
    // Anchors at opposite corners with a zero size delta stretch the background over the whole
    // canvas.
    backRect->SetAnchors({0, 0}, {1, 1});
    backRect->SetSizeDelta({0, 0});
    back->AddComponent<Engine::UI::Image>()->SetColor(theme.background);
    const Engine::Color tiles[] = {{1.0f, 0.86f, 0.80f, 1}, {0.82f, 0.92f, 1.0f, 1}, {0.86f, 0.95f, 0.84f, 1},
                                   {1.0f, 0.93f, 0.76f, 1}, {0.91f, 0.86f, 1.0f, 1}, {1.0f, 0.84f, 0.90f, 1}};
    for (int i = 0; i < 6; ++i) {
        auto* tile = static_cast<Engine::UI::RectTransform*>(MakeUi("Tile", menu->transform())->transform());
        tile->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        tile->SetSizeDelta({148, 160});
        // Two columns and three rows. For i = 3 the column is odd and the row is 3 / 2 = 1, giving
        // x = 82 and y = 150 - 176 = -26. With tiles of 148 by 160, the gaps are 16 in both
        // directions.
        tile->SetAnchoredPosition({(i % 2 == 0) ? -82.0f : 82.0f, 150.0f - static_cast<float>(i / 2) * 176.0f});
        auto* img = tile->gameObject()->AddComponent<Engine::UI::Image>();
        img->SetSprite(Common::UiTheme::RoundedSprite(18.0f));
        img->SetType(Engine::UI::Image::Type::Sliced);
        img->SetColor(tiles[i]);
    }
    Engine::World::Get().EndAwakeBatch();
}

// Runs one frame by its separate phases instead of World::Step, so that rendering falls after the
// late update and before the end of the frame. The clock moves first, as in Fixture::Frame, and is
// passed in because this is a free function.
Engine::Image Shoot(std::shared_ptr<Engine::VirtualClock>& clock, double frame, const std::string& file) {
    Engine::Renderer::SetClearColor(Engine::Color::black());
    clock->Advance(frame);
    Engine::Time::BeginFrame();
    Engine::World& w = Engine::World::Get();
    w.FrameStart();
    w.UpdatePhase();
    w.LateUpdatePhase();
    Engine::Renderer::RenderFrame(AdsTest::kW, AdsTest::kH);
    // The pixels are read right after the render, before EndOfFrame lets the world move on.
    Engine::Image shot = AdsTest::Window().window.ReadPixels();
    w.EndOfFrame();

    const std::string path = ::testing::TempDir() + file;
    {
        std::string png = Engine::Png::Encode(shot);
        EXPECT_FALSE(png.empty());
        // Binary mode keeps the PNG bytes from being altered by newline translation.
        std::ofstream out(path, std::ios::binary);
        out << png;
    }
    std::cout << "rewarded dialog screenshot: " << path << "\n";
    return shot;
}

}  // namespace

TEST_F(RewardedDialogsTest, ScreenshotOfTheClosedDialogOverTheMenu) {
    BuildMenu();
    FirstAdClosedEarly();
    // Lets the dialog and its backdrop finish appearing, since the colours sampled below are those
    // of the settled state.
    RunFor(0.4);
    Engine::Image shot = Shoot(clock, kFrame, "rewarded_closed_dialog.png");
    const Common::UiTheme& theme = Common::UiTheme::Get();
    // The card's middle is the surface colour; the menu around it is dimmed by the backdrop;
    // the main button carries the accent colour.
    const uint8_t* card = shot.Pixel(AdsTest::kW / 2 + 130, AdsTest::kH / 2 + 40);
    EXPECT_NEAR(card[0], 255, 3);
    EXPECT_NEAR(card[2], 255, 3);
    // The top left corner lies outside the card, so this pixel shows only the menu background
    // under the backdrop.
    const uint8_t* dimmed = shot.Pixel(4, 4);
    EXPECT_LT(dimmed[0], 140);
    const uint8_t* button = shot.Pixel(AdsTest::kW / 2 + 60, AdsTest::kH / 2 + 86);
    // Theme colours run from 0 to 1 and pixels from 0 to 255. The cast drops the fraction, and the
    // tolerance of 4 absorbs that and small drawing differences.
    EXPECT_NEAR(button[0], static_cast<int>(theme.accent.r * 255), 4);
    EXPECT_NEAR(button[1], static_cast<int>(theme.accent.g * 255), 4);
}

TEST_F(RewardedDialogsTest, ScreenshotOfTheNotLoadedDialogInArabic) {
    // Chosen before the dialog is shown, because the texts are read when it opens.
    ASSERT_TRUE(Engine::Localization::SetLanguage("Arabic"));
    BuildMenu();
    notLoaded->ShowDialog();
    RunFor(0.4);
    Engine::Image shot = Shoot(clock, kFrame, "rewarded_not_loaded_dialog_ar.png");
    EXPECT_EQ(TextOf(notLoaded, "RightButtonText"), "أعد المحاولة");
    // Some of the title is drawn: dark pixels on the card's title row.
    int dark = 0;
    // Scans one row at y = 320 - 52 = 268, from x = 40 to 319. More than 10 of those 280 pixels
    // must be dark, which a title that drew nothing would not reach.
    for (int x = 40; x < AdsTest::kW - 40; ++x)
        if (shot.Pixel(x, AdsTest::kH / 2 - 52)[0] < 120) ++dark;
    EXPECT_GT(dark, 10);
}

// Every text fits its box in every shipped language: the size it is drawn at is above the
// smallest it may shrink to, so nothing was cut.
TEST_F(RewardedDialogsTest, EveryLanguageFitsTheDialogs) {
    for (const auto& language : Engine::Localization::languages()) {
        SCOPED_TRACE(language.name);
        ASSERT_TRUE(Engine::Localization::SetLanguage(language.name));
        closed->ShowDialog();
        notLoaded->ShowDialog();
        // Besides writing the picture, this draws a frame in the new language, so the font sizes
        // and line counts read below belong to the texts just set.
        Shoot(clock, kFrame, "rewarded_dialogs_" + language.code + ".png");
        // The casts give both entries one pointer type, which the braced list needs.
        for (Dialogs::DialogManager* dialog :
             {static_cast<Dialogs::DialogManager*>(closed), static_cast<Dialogs::DialogManager*>(notLoaded)})
            for (Engine::UI::Text* t : Engine::FindObjectsOfType<Engine::UI::Text>())
                if (t->transform()->IsChildOf(dialog->transform()) && t->gameObject()->name() != "BadgeIcon") {
                    EXPECT_GT(t->usedFontSize(), t->resizeTextMinSize())
                        << t->gameObject()->name() << ": " << t->text();
                    // Catches a text that kept its size but was laid out to no lines at all.
                    EXPECT_GE(t->lineCount(), 1) << t->gameObject()->name();
                }
    }
}
