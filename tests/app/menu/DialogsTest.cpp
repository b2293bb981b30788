// The menu's and the shared dialogs as the builders make them: stages, stars and their timing,
// links, previews, and the menu's review request after the first pass.
#include "tests/app/road/RoadTestSupport.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/dialogs/DownloadingBundleDialog.hpp"
#include "app/dialogs/RateUsDialog.hpp"
#include "app/dialogs/TikTokDialog.hpp"
#include "app/menu/dialogs/ContentPackRaw.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "app/menu/dialogs/RestartDialog.hpp"
#include "app/menu/dialogs/SaveProgressDialog.hpp"
#include "app/menu/dialogs/SimpleDialog.hpp"
#include "app/menu/dialogs/SystemSettingsDialog.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Png.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Tintora;
using Menu::DialogsBuilder;

namespace {

// The world's awake batch is opened in SetUp and closed by Built, so a test can create dialogs and
// set their fields before any of them wakes. Each test therefore builds on canvas first, calls
// Built once, and only then shows dialogs or raises buttons. Time moves only through Frame and
// RunFor, which is why the checks on timing can be exact to a frame.
class DialogsTest : public RoadTest::Fixture {
protected:
    // The batch has to be open before the canvas is made, so that the canvas and what is built on
    // it wake together. The base SetUp comes first.
    void SetUp() override {
        Fixture::SetUp();
        Engine::World::Get().BeginAwakeBatch();
        canvas = DialogsBuilder::BuildDialogCanvas("Dialogs", 90);
    }
    // Ends the build: the dialogs wake, inactive.
    void Built() {
        Engine::World::Get().EndAwakeBatch();
        Frame();
    }
    // A stage counts as shown only when it is active and fully opaque. One halfway through a fade,
    // say at alpha 0.5, is neither Shown nor Hidden, so the two helpers are not each other's
    // negation.
    static bool Shown(const Engine::UI::CanvasGroup* stage) {
        return stage->gameObject()->activeSelf() && stage->alpha == 1.0f;
    }
    static bool Hidden(const Engine::UI::CanvasGroup* stage) {
        return !stage->gameObject()->activeSelf() && stage->alpha == 0.0f;
    }
    // Searches the children depth first and never looks at root itself. A child with the right
    // name but no Button gives null, which a calling level treats as not found, so the search goes
    // on with the next branch there. Null at the top means that no such button was reached.
    static Engine::UI::Button* ButtonNamed(Engine::Transform* root, const std::string& name) {
        for (int i = 0; i < root->childCount(); ++i) {
            Engine::Transform* child = root->GetChild(i);
            if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<Engine::UI::Button>();
            if (auto* b = ButtonNamed(child, name)) return b;
        }
        return nullptr;
    }

    Engine::Transform* canvas = nullptr;
};

}  // namespace

TEST_F(DialogsTest, TheDownloadDialogOpensOnItsProgressStageAndRetryReplacesItsListener) {
    Dialogs::DownloadingBundleDialog* dialog = DialogsBuilder::BuildDownloadingBundleDialog(canvas);
    Built();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // Two failures in a row each set a retry listener. The count of 1 below shows that the second
    // replaced the first; otherwise one tap would start two downloads.
    dialog->ShowNotLoadedStage("a.svg");
    dialog->ShowNotLoadedStage("b.svg");
    EXPECT_EQ(dialog->retryButton->onClick.Count(), 1u);

    dialog->ShowDialog();
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(dialog->loadingStage));
    EXPECT_TRUE(Hidden(dialog->notLoadedStage));
    EXPECT_EQ(dialog->progressText->text(), "0%");
    EXPECT_EQ(dialog->progressFill->fillAmount(), 0.0f);
    // Opening also drops the retry listener left by the failures above, so an earlier path cannot
    // be retried from a fresh opening.
    EXPECT_EQ(dialog->retryButton->onClick.Count(), 0u);

    dialog->ShowNotLoadedStage("c.svg");
    EXPECT_TRUE(Hidden(dialog->loadingStage));
    EXPECT_TRUE(Shown(dialog->notLoadedStage));
    // No content service: retry shows the progress stage, the download fails at once, back here.
    dialog->retryButton->onClick.Raise();
    EXPECT_TRUE(Shown(dialog->notLoadedStage));
    // The path outlives the failed retry, so the next tap on retry asks for the same picture.
    EXPECT_EQ(dialog->currentPath(), "c.svg");

    int opened = 0;
    dialog->onSuccessDownloaded = [&] { ++opened; };
    // Finishing the download calls the success callback exactly once and closes the dialog in the
    // same call; no frame is run before the check.
    dialog->GoToColoring();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());

    dialog->ShowDialog();
    ButtonNamed(dialog->transform(), "CancelButton")->onClick.Raise();
    // Closing through the button is given time to finish, unlike the close by GoToColoring above.
    RunFor(0.1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // The total for the whole test: cancel counted one click, while raising retry earlier added
    // none.
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogsTest, TheThirdStarAsksForFeedbackAndTheFourthForTheStore) {
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Built();
    // The star index starts at zero, so index 2 is the third star and index 3 the fourth.
    struct Case {
        int star;
        bool store;
    };
    // Indices 2 and 3 are the two sides of the boundary, 0 and 4 the ends of the range. One dialog
    // serves the four cases, so each pass also proves that ShowDialog undoes the stage reached in
    // the pass before.
    for (Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.star);
        dialog->ShowDialog();
        EXPECT_TRUE(dialog->starsPanel->gameObject()->activeSelf());
        EXPECT_TRUE(Hidden(dialog->rateUsStage));
        EXPECT_TRUE(Hidden(dialog->emailStage));
        dialog->OnStarClick(c.star);
        // One second covers the longest case. Five stars start 0.05 s apart, which makes 0.2 s,
        // and the stage follows about 0.25 s after the last one starts; the rest is left for the
        // fade.
        RunFor(1.0);
        EXPECT_EQ(Shown(c.store ? dialog->rateUsStage : dialog->emailStage), true);
        EXPECT_TRUE(Hidden(c.store ? dialog->emailStage : dialog->rateUsStage));
        EXPECT_FALSE(dialog->starsPanel->gameObject()->activeSelf());
        // Closes without waiting for an animation, so the next case starts from a closed dialog.
        dialog->CloseDialogInstantly();
    }
}

TEST_F(DialogsTest, StarsFillOneAfterAnotherAndTheStageFollowsTheLast) {
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Built();
    Engine::Transform* strip = dialog->starsPanel->starsPanel;
    ASSERT_EQ(strip->childCount(), 5);
    // The first child of each star is its fill image, and the alpha of that image tells whether
    // the star is filled. The star's own image stays out of this.
    auto filled = [strip](int i) {
        return strip->GetChild(i)->GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>()->color().a;
    };
    auto filledCount = [&] {
        int n = 0;
        // The comparison adds 0 or 1, so a star counts from the first frame in which its fill is
        // visible at all.
        for (int i = 0; i < 5; ++i) n += filled(i) > 0.0f;
        return n;
    };

    dialog->ShowDialog();
    dialog->OnStarClick(0);
    RunFor(0.5);
    EXPECT_EQ(filledCount(), 1) << "the first star fills exactly one";

    // The fill of the first star has to be gone before the timing part; left over, it would be
    // recorded as starting in the first frame and spoil the first interval.
    dialog->CloseDialogInstantly();
    dialog->ShowDialog();
    EXPECT_EQ(filledCount(), 0);
    dialog->OnStarClick(4);
    // When each star starts to fill, and when the store stage comes.
    std::vector<double> starts(5, -1.0);
    // A value of -1 means not seen yet, which lets the loop record only the first frame of each
    // event.
    double stageAt = -1.0, t = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Time is added after the frame has run, so every recorded time is the end of the frame in
        // which the change became visible.
        t += kFrame;
        for (int i = 0; i < 5; ++i)
            if (starts[i] < 0 && filled(i) > 0.0f) starts[i] = t;
        if (stageAt < 0 && dialog->rateUsStage->gameObject()->activeSelf()) stageAt = t;
    }
    // Starts are only seen at frame ends, so a gap of 0.05 s can come out up to one frame off. The
    // extra 1e-6 absorbs the rounding of the summed frame times.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.05, kFrame + 1e-6) << i;
    EXPECT_EQ(filledCount(), 5);
    // After the last star starts there is one more star step of 0.05 s and then a pause of 0.2 s,
    // 0.25 s in all. Two frames of tolerance are allowed because the two waits come one after the
    // other.
    EXPECT_NEAR(stageAt - starts[4], 0.05 + 0.2, 2 * kFrame + 1e-6);
    // The stage is switched on before it is opaque; the loop only caught the switch, so the fade
    // gets its time here.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(dialog->rateUsStage->alpha, 1.0f);
}

TEST_F(DialogsTest, TheStoreNameFollowsTheBuildAndBackFromTheStarsCloses) {
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Built();
    Configs::GameConfig config;
    // The dialog is given a pointer, so the change of buildMarket below reaches it without
    // assigning the config again.
    dialog->config = &config;
    dialog->ShowDialog();
    EXPECT_NE(dialog->rateUsText->text().find("Google Play"), std::string::npos);
    config.buildMarket = Configs::BuildMarket::AppGallery;
    // Shown again without being closed: the text is made anew at every showing and not just at the
    // first one.
    dialog->ShowDialog();
    EXPECT_NE(dialog->rateUsText->text().find("AppGallery"), std::string::npos);
    // The text is a pattern with {0} where the store name goes; a leftover marker would mean that
    // the name was never put in.
    EXPECT_EQ(dialog->rateUsText->text().find("{0}"), std::string::npos);

    // No remind-later stage here: back from the stars closes.
    dialog->OnBackClick();
    RunFor(0.1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(DialogsTest, BackFromTheStarsGoesToTheRemindLaterStageWhenThereIsOne) {
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    // Made before Built, so the stage belongs to the same batch and is already assigned when the
    // dialog wakes.
    Engine::GameObject* later = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Later", dialog->transform());
    dialog->remindLaterStage = later;
    Built();
    dialog->ShowDialog();
    EXPECT_FALSE(later->activeSelf());
    // The first step back swaps the stars for the remind-later stage and keeps the dialog open;
    // only the second one, from that stage, closes it.
    dialog->OnBackClick();
    EXPECT_TRUE(later->activeSelf());
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    dialog->OnBackClick();
    RunFor(0.1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST(RateUsLinkTest, TheFeedbackMailEncodesSpacesAsPercent20) {
    const std::string link =
        Dialogs::RateUsDialog::FeedbackMailLink("help@tintora.invalid", "Tintora Colour Book", "My comment:");
    // The link adds a line break to the body itself: the text passed in ends at the colon, which
    // becomes %3A, and %0D%0A follows it.
    EXPECT_EQ(link, "mailto:help@tintora.invalid?subject=Tintora%20Colour%20Book&body=My%20comment%3A%0D%0A");
    // Form encoding writes a space as a plus, which a mail program would show literally in the
    // subject.
    EXPECT_EQ(link.find('+'), std::string::npos);
    // An address configured with its scheme is not given a second one.
    EXPECT_EQ(Dialogs::RateUsDialog::FeedbackMailLink("mailto:a@b.invalid", "A", "B").rfind("mailto:a@b.invalid?", 0),
              0u);
    // A real plus has to become %2B, so that it cannot be taken for an encoded space; the spaces
    // around the equals sign become %20.
    EXPECT_EQ(Dialogs::RateUsDialog::MyEscapeURL("1+1 = 2"), "1%2B1%20%3D%202");
}

TEST_F(DialogsTest, StarColoursRunFromDimToBright) {
    Dialogs::RateUsDialog* dialog = DialogsBuilder::BuildRateUsDialog(canvas);
    Built();
    Dialogs::StarsStage* stars = dialog->starsPanel;
    // Called directly on the stage: the colours need neither an opened dialog nor a running
    // animation.
    stars->SetStars();
    // Reads the star's own image, not the fill beneath it, and converts to Color32 so that it can
    // be compared with the configured colours.
    auto colour = [stars](int i) {
        return Engine::Color32(
            stars->starsPanel->GetChild(i)->gameObject()->GetComponent<Engine::UI::Image>()->color());
    };
    // Only the two ends are pinned, index 0 to the dim colour and index 4 to the bright one; the
    // steps between are left open.
    EXPECT_EQ(colour(0), stars->dimColor);
    EXPECT_EQ(colour(4), stars->brightColor);
}

TEST_F(DialogsTest, SmallDialogsCloseFromTheirButtons) {
    Dialogs::TikTokDialog* tiktok = DialogsBuilder::BuildTikTokDialog(canvas);
    Dialogs::SystemSettingsDialog* settings = DialogsBuilder::BuildSystemSettingsDialog(canvas);
    Dialogs::RestartDialog* restart = DialogsBuilder::BuildRestartDialog(canvas);
    Dialogs::SimpleDialog* simple = DialogsBuilder::BuildSimpleDialog(canvas);
    // Nothing is asked of this dialog beyond being built and waking in one batch with the others.
    DialogsBuilder::BuildNotificationsDialog(canvas);
    Built();

    // Has to exist before the button is raised, as the log line is the only trace of the link
    // being opened here.
    Engine::LogCapture log;
    tiktok->ShowDialog();
    ButtonNamed(tiktok->transform(), "OkButton")->onClick.Raise();
    RunFor(0.1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Open TikTok"));
    EXPECT_FALSE(tiktok->gameObject()->activeSelf());

    settings->ShowDialog();
    ButtonNamed(settings->transform(), "OkButton")->onClick.Raise();
    RunFor(0.1);
    EXPECT_FALSE(settings->gameObject()->activeSelf());

    // Earlier buttons in this test may have counted clicks too, so only the difference from here
    // on is compared.
    const int before = clicks;
    restart->ShowDialog();
    EXPECT_EQ(clicks, before + 1) << "showing the restart dialog clicks";
    int confirmed = 0;
    restart->onRightButtonClick.Subscribe([&] { ++confirmed; });
    ButtonNamed(restart->transform(), "OkButton")->onClick.Raise();
    RunFor(0.1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(restart->gameObject()->activeSelf());

    simple->ShowDialog();
    // This dialog is built without a close button, which leaves the OK button to dismiss it.
    EXPECT_EQ(ButtonNamed(simple->transform(), "CloseButton"), nullptr);
    ButtonNamed(simple->transform(), "OkButton")->onClick.Raise();
    RunFor(0.1);
    EXPECT_FALSE(simple->gameObject()->activeSelf());
}

TEST_F(DialogsTest, SaveProgressShowsTheSavedPreviewsOfTheCurrentPicture) {
    Dialogs::SaveProgressDialog* dialog = DialogsBuilder::BuildSaveProgressDialog(canvas);
    Built();
    // Collection and item have to be set before ShowDialog, which finds the preview files through
    // them: collection 4 gives the folder, owl_color the file name, and the free-mode picture has
    // _free added.
    Utils::GameSessionData::CollectionId = 4;
    Utils::GameSessionData::Item = std::make_shared<Struct::Item>("owl_color");
    std::filesystem::create_directories(*dir / "4");
    Engine::Image png;
    // Three pixels wide on purpose: the placeholder checked below is two wide, so the width alone
    // tells a loaded picture from the fallback. The buffer holds 3 * 2 * 4 = 24 bytes.
    png.width = 3;
    png.height = 2;
    png.channels = 4;
    png.pixels.assign(3 * 2 * 4, 200);
    CoreTest::Write(*dir / "4/owl_color_free.png", Engine::Png::Encode(png));
    CoreTest::Write(*dir / "4/owl_color.png", "not a picture");

    dialog->ShowDialog();
    ASSERT_NE(dialog->_freeModeTexture, nullptr);
    EXPECT_EQ(dialog->_freeModeTexture->width(), 3);
    // The preview has to display the very texture the dialog holds, not just one of the same size.
    EXPECT_EQ(dialog->previewFreeMode->texture(), dialog->_freeModeTexture);
    // A broken file keeps the placeholder.
    ASSERT_NE(dialog->_byNumbersTexture, nullptr);
    EXPECT_EQ(dialog->_byNumbersTexture->width(), 2);
    EXPECT_EQ(dialog->previewByNumbers->texture(), dialog->_byNumbersTexture);
}

TEST(AppReviewLinkTest, TheStorePageNamesTheAppByTheBuildsStore) {
    // The third fact is the package name, and the store address below is made from it.
    Engine::Application::SetFacts("1.0", "Tintora", "org.tintora.app");
    Configs::AppDataConfig links;
    links.appGalleryAppID = "C100";
    EXPECT_EQ(links.GetAppReviewMarketUrl(), "https://play.google.com/store/apps/details?id=org.tintora.app");
    // Until this call the links lead to Google Play, even though an AppGallery id is already set.
    links.SetBuildMarket(Configs::BuildMarket::AppGallery);
    EXPECT_EQ(links.GetAppReviewMarketUrl(), "https://appgallery.huawei.com/ag/n/app/CC100");
}

TEST_F(DialogsTest, AContentPackRowPutsTheAskedRewardFirst) {
    Engine::Transform* row = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Row", canvas)->transform();
    auto* pack = row->gameObject()->AddComponent<Dialogs::ContentPackRaw>();
    // Brushes are created before hints and so start as child 0. Asking for hints therefore has to
    // move something; with the other order the first check would pass without any sorting.
    Engine::Transform* brushes = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Brushes", row)->transform();
    Engine::Transform* hints = Engine::GameObject::CreateWith<Engine::UI::RectTransform>("Hints", row)->transform();
    pack->hintsTransform = hints;
    pack->brushesTransform = brushes;
    Built();
    pack->SortedIcons(Dialogs::DialogState::Hint);
    EXPECT_EQ(row->GetChild(0), hints);
    pack->SortedIcons(Dialogs::DialogState::Picture);
    EXPECT_EQ(row->GetChild(0), brushes);
}
