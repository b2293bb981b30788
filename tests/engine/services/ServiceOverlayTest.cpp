// The in-app stand-ins for the phone's consent form, review card and share sheet, drawn on a
// real headless window and driven through their buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ServicesTestSupport.hpp"
#include "UiTestSupport.hpp"
#include "engine/core/BackKey.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/services/ConsentService.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/services/PhotoGallery.hpp"
#include "engine/services/ReviewService.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"

using namespace Engine;

namespace {

// Runs the services on the UI fixture's headless window, with Prefs and the pictures folder moved
// into one temporary folder. Most tests follow the same steps: call the service, run Frames() so
// that callbacks arrive, press a button by name, and run Frames() again before checking the
// result.
class OverlayTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::Open(folder.str());
        PhotoGallery::SetPicturesFolder(folder / "Pictures");
    }
    // Undoes SetUp() in reverse order, so the base fixture goes last.
    void TearDown() override {
        PhotoGallery::SetPicturesFolder(std::nullopt);
        Prefs::Close();
        UiFixture::TearDown();
    }
    // Lets posted callbacks run and deferred destruction take effect.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Fires the click handler directly, so layout and pointer input play no part. A failed ASSERT
    // returns from Press() alone; the calling test goes on.
    void Press(GameObject* root, const char* name) {
        UI::Button* b = OverlayUi::FindButton(root, name);
        ASSERT_NE(b, nullptr) << name;
        b->onClick();
    }
    ServicesTest::TempFolder folder;
};

// Shows the form after a fresh refresh; the callback's error lands in `error`.
void OpenForm(ConsentService& consent, std::optional<std::string>& error) {
    // The load is chained inside the refresh callback because a load without a refresh fails. Both
    // lambdas hold references, so the caller has to keep `consent` and `error` alive until they
    // have run. `error` stays unset while the form waits, becomes "" on success and holds a text
    // on failure.
    consent.RequestConsentInfoUpdate({}, [&consent, &error](const std::string& e) {
        ASSERT_EQ(e, "");
        consent.LoadAndShowConsentFormIfRequired([&error](const std::string& e2) { error = e2; });
    });
}

TEST_F(OverlayTest, ConsentAnswerIsKeptAcrossARestart) {
    struct Case {
        const char* button;
        ConsentService::Answer answer;
    };
    for (Case c : {Case{"AcceptButton", ConsentService::Answer::Accepted},
                   Case{"DeclineButton", ConsentService::Answer::Declined}}) {
        SCOPED_TRACE(c.button);
        {
            ConsentService consent;
            EXPECT_FALSE(consent.CanRequestAds());
            std::optional<std::string> error;
            OpenForm(consent, error);
            Frames();
            ASSERT_TRUE(consent.IsFormShowing());
            EXPECT_EQ(consent.status(), ConsentStatus::Required);
            // Unset rather than empty: the callback is held back until the user has answered.
            EXPECT_FALSE(error.has_value());
            Press(consent.form(), c.button);
            Frames();
            EXPECT_EQ(error, std::optional<std::string>(""));
            EXPECT_FALSE(consent.IsFormShowing());
            // True for a declined answer as well; what counts is that the question was answered.
            EXPECT_TRUE(consent.CanRequestAds());
        }
        // Closing and reopening Prefs makes the new service depend on what was saved to the
        // folder.
        Prefs::Close();
        Prefs::Open(folder.str());
        ConsentService again;
        EXPECT_EQ(again.answer(), c.answer);
        EXPECT_TRUE(again.CanRequestAds()) << "an earlier answer allows ads before the refresh";
        std::optional<std::string> error;
        // With an answer on record the same calls complete successfully without showing a form.
        OpenForm(again, error);
        Frames();
        EXPECT_FALSE(again.IsFormShowing());
        EXPECT_EQ(error, std::optional<std::string>(""));
        EXPECT_EQ(again.status(), ConsentStatus::Obtained);

        // Removes the stored answer as well, which the next round needs: it starts by expecting
        // that ads may not be requested.
        again.Reset();
        EXPECT_EQ(again.answer(), ConsentService::Answer::None);
        EXPECT_FALSE(Prefs::HasKey(ConsentService::kAnswerKey));
        Frames();
    }
}

TEST_F(OverlayTest, ConsentNotRequiredCompletesWithoutAForm) {
    // There are two ways to need no form: the service's own setting, or the debug geography of the
    // request while the setting keeps its default, under which a form is required.
    for (bool byGeography : {false, true}) {
        ConsentService consent;
        ConsentRequestParameters params;
        if (byGeography)
            params.debugGeography = DebugGeography::NotEEA;
        else
            consent.SetConsentRequired(false);
        std::optional<std::string> error;
        consent.RequestConsentInfoUpdate(params, [&](const std::string& e) {
            ASSERT_EQ(e, "");
            consent.LoadAndShowConsentFormIfRequired([&error](const std::string& e2) { error = e2; });
        });
        Frames();
        EXPECT_EQ(error, std::optional<std::string>(""));
        EXPECT_FALSE(consent.IsFormShowing());
        EXPECT_EQ(consent.status(), ConsentStatus::NotRequired);
        EXPECT_TRUE(consent.CanRequestAds());
    }
    // The EEA debug geography asks even where the setting says no.
    ConsentService consent;
    consent.SetConsentRequired(false);
    ConsentRequestParameters eea;
    eea.debugGeography = DebugGeography::EEA;
    std::optional<std::string> error;
    consent.RequestConsentInfoUpdate(eea, [&](const std::string&) {
        consent.LoadAndShowConsentFormIfRequired([&error](const std::string& e) { error = e; });
    });
    Frames();
    // The request's geography wins over the setting, so the form waits for an answer here.
    EXPECT_TRUE(consent.IsFormShowing());
}

TEST_F(OverlayTest, ConsentFormClosedWithoutAChoiceIsAnError) {
    ConsentService consent;
    std::optional<std::string> error;
    OpenForm(consent, error);
    Frames();
    ASSERT_TRUE(consent.IsFormShowing());
    Press(consent.form(), "CloseButton");
    Frames();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(*error, "");
    EXPECT_FALSE(consent.CanRequestAds());
    // With no answer stored, closing the form does not count as declining.
    EXPECT_FALSE(Prefs::HasKey(ConsentService::kAnswerKey));
    EXPECT_FALSE(FindObjectOfType<UI::Canvas>()) << "the form's canvas is gone";
}

TEST_F(OverlayTest, ConsentFormWithoutARefreshFails) {
    ConsentService consent;
    std::optional<std::string> error;
    // Without a refresh the failure still arrives through the callback, so a caller waiting for it
    // is not left hanging.
    consent.LoadAndShowConsentFormIfRequired([&error](const std::string& e) { error = e; });
    Frames();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(*error, "");
    EXPECT_FALSE(consent.IsFormShowing());
}

TEST_F(OverlayTest, OverlayDrawsAboveEveryOtherCanvas) {
    // The splash gets a high order and covers the whole window, so the form shows only if its
    // canvas is placed above even that.
    GameObject* app = MakeCanvas("Splash", 30000);
    MakeImage("Cover", app->transform(), 0, 0, kWidth, kHeight, Color(1, 0, 0, 1));
    ConsentService consent;
    std::optional<std::string> error;
    OpenForm(consent, error);
    Frames(20);  // past the fade-in
    ASSERT_TRUE(consent.IsFormShowing());
    auto* overlay = consent.form()->GetComponent<UI::Canvas>();
    ASSERT_NE(overlay, nullptr);
    // Compares by renderOrder(), the order in effect, and skips the overlay itself, which could
    // not be greater than its own value.
    for (UI::Canvas* c : UI::Canvas::enabledCanvases()) {
        if (c != overlay) { EXPECT_GT(overlay->renderOrder(), c->renderOrder()); }
    }
    // The light card shows at the centre although the red splash lies under it; beside the card
    // the splash is dimmed.
    Engine::Image shot = Draw();
    RenderTest::Rgb centre = Px(shot, kWidth / 2, kHeight / 2);
    // All three channels must be bright, which the splash cannot give: its green and blue are 0.
    EXPECT_TRUE(centre.r > 200 && centre.g > 200 && centre.b > 200) << centre;
    RenderTest::Rgb side = Px(shot, 2, kHeight / 2);
    // Dimmed red keeps its green near 0 while its red falls below 220. An uncovered splash would
    // give 255 and fail, and a fully black backdrop would fail the lower bound of 60.
    EXPECT_TRUE(side.r > 60 && side.r < 220 && side.g < 10) << side;
}

TEST_F(OverlayTest, ReviewCardShowsAndClosesItself) {
    ReviewService review;
    // The frame counts below are chosen around these 2 seconds.
    review.SetAutoCloseSeconds(2.0f);
    std::optional<ReviewError> launched;
    review.LaunchReviewFlow([&](ReviewError e) { launched = e; });
    Frames();
    EXPECT_EQ(launched, ReviewError::LaunchFailed) << "a launch needs a request first";

    for (bool pickStar : {true, false}) {
        SCOPED_TRACE(pickStar ? "star picked" : "no choice");
        std::optional<ReviewError> requested;
        // Forgets the result of the round before, so that the check at the end sees only this
        // round's callback.
        launched.reset();
        review.RequestReviewFlow([&](ReviewError e) {
            requested = e;
            // Launching from inside the request's callback meets the rule that a launch needs a
            // request first.
            review.LaunchReviewFlow([&](ReviewError e2) { launched = e2; });
        });
        Frames();
        EXPECT_EQ(requested, ReviewError::NoError);
        ASSERT_TRUE(review.IsCardShowing());
        for (int i = 1; i <= 5; ++i)
            EXPECT_NE(OverlayUi::FindButton(review.card(), "Star" + std::to_string(i)), nullptr);
        if (pickStar) Press(review.card(), "Star4");
        // 1 s at 60 frames a second: enough after a star, not without one.
        Frames(60);
        EXPECT_EQ(review.IsCardShowing(), !pickStar);
        // Another 1.5 s makes about 2.5 s in all, past the 2 s limit, so the card that nobody
        // touched has closed too.
        Frames(90);
        EXPECT_FALSE(review.IsCardShowing());
        // The result is the same with or without a star, so a caller cannot tell from it whether
        // the user rated.
        EXPECT_EQ(launched, ReviewError::NoError);
        // The second round must bring the rating back to 0 and not keep the 4 from the first.
        EXPECT_EQ(review.lastRating(), pickStar ? 4 : 0);
    }

    review.SetAvailable(false);
    std::optional<ReviewError> requested;
    review.RequestReviewFlow([&](ReviewError e) { requested = e; });
    Frames();
    EXPECT_EQ(requested, ReviewError::NotAvailable);
}

TEST_F(OverlayTest, ShareSaveAsWritesACopyWithASuffixWhenTaken) {
    std::string source = folder / "9-5-7.png";
    { std::ofstream(source, std::ios::binary) << "picture bytes"; }
    // A picture of the same name is put in the target folder first, so that saving has to step
    // aside to the "(1)" name.
    std::filesystem::create_directories(folder / "Pictures");
    { std::ofstream(folder / "Pictures/9-5-7.png", std::ios::binary) << "older picture"; }
    ShareSheet share;
    std::optional<ShareResult> result;
    ShareRequest request;
    request.filePath = source;
    request.subject = "My picture";
    request.text = "Look what I coloured";
    share.Share(request, [&](const ShareResult& r) { result = r; });
    Frames();
    ASSERT_TRUE(share.IsSheetShowing());
    EXPECT_NE(OverlayUi::FindButton(share.sheet(), "CopyButton"), nullptr);
    EXPECT_NE(OverlayUi::FindButton(share.sheet(), "OpenFolderButton"), nullptr);
    Press(share.sheet(), "SaveAsButton");
    Frames();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->target, "save_as");
    EXPECT_EQ(result->path, folder / "Pictures/9-5-7 (1).png");
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(result->path), "picture bytes");
    // The picture that was there first must keep its own bytes.
    EXPECT_EQ(read(folder / "Pictures/9-5-7.png"), "older picture");
    EXPECT_FALSE(share.IsSheetShowing());
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder / "Pictures")) ++files;
    // Two files are the older picture and the new copy.
    EXPECT_EQ(files, 2) << "no staging file left behind";

    // A file that cannot be read is a clear error.
    ShareResult missing = ShareSheet::SaveCopy(folder / "nope.png");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error, "");
}

TEST_F(OverlayTest, ShareToAPhoneAppFailsAndCancelReportsNoTarget) {
    ShareSheet share;
    EXPECT_FALSE(share.HasTargetApp("com.instagram.android"));
    std::optional<ShareResult> result;
    ShareRequest request;
    request.url = "https://example.org/p/1";
    // Naming an app asks for a direct share. That fails here through the callback and does not
    // fall back to showing the sheet.
    request.targetApp = "com.whatsapp";
    share.Share(request, [&](const ShareResult& r) { result = r; });
    Frames();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(share.IsSheetShowing());

    result.reset();
    // Without a target app the same request brings up the sheet.
    request.targetApp.clear();
    share.Share(request, [&](const ShareResult& r) { result = r; });
    Frames();
    ASSERT_TRUE(share.IsSheetShowing());
    // The request carries only a link and no file path, so the sheet leaves this button out.
    EXPECT_EQ(OverlayUi::FindButton(share.sheet(), "SaveAsButton"), nullptr) << "no file to save";
    Press(share.sheet(), "CancelButton");
    Frames();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    // A cancel reads as not ok with an empty target, which sets it apart from a finished action
    // such as "save_as".
    EXPECT_EQ(result->target, "");
}

TEST_F(OverlayTest, ShareCopiesTheTextWithItsLinkOnce) {
    ShareSheet share;
    std::optional<ShareResult> result;
    ShareRequest request;
    request.url = "https://example.org/app";
    // The link is added after a space only where the text does not hold it yet: the first text is
    // pasted as it is, the second gets the link appended, and an empty text gives the link alone,
    // with no space in front.
    for (const auto& [text, pasted] : std::vector<std::pair<std::string, std::string>>{
             {"Tintora\nhttps://example.org/app", "Tintora\nhttps://example.org/app"},
             {"Look what I coloured", "Look what I coloured https://example.org/app"},
             {"", "https://example.org/app"}}) {
        // Cleared in each round, or the result of the copy before would pass for this one.
        result.reset();
        request.text = text;
        share.Share(request, [&](const ShareResult& r) { result = r; });
        Frames();
        ASSERT_TRUE(share.IsSheetShowing());
        Press(share.sheet(), "CopyButton");
        Frames();
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->ok) << result->error;
        // SDL hands over a copy that the caller has to release with SDL_free(), so it is turned
        // into a string before that.
        char* clip = SDL_GetClipboardText();
        EXPECT_EQ(std::string(clip ? clip : ""), pasted);
        SDL_free(clip);
    }
}

TEST_F(OverlayTest, EachDrawnSystemScreenTakesTheBackKeyWhileItShows) {
    // Nothing holds the key at the start. Each part below ends by checking that its screen has let
    // go, so the next part tests its own screen and not a leftover.
    EXPECT_FALSE(BackKey::IsTaken());
    // The consent form asks for an answer: back leaves it showing.
    ConsentService consent;
    std::optional<std::string> error;
    OpenForm(consent, error);
    Frames();
    ASSERT_TRUE(consent.IsFormShowing());
    // True means that the key was used up, not that something closed: the form swallows it, so it
    // does not get through to the app below.
    EXPECT_TRUE(BackKey::OfferToTaker());
    Frames();
    EXPECT_TRUE(consent.IsFormShowing());
    // Still unset, so the back key was not reported as a form closed without a choice.
    EXPECT_FALSE(error.has_value());
    Press(consent.form(), "AcceptButton");
    Frames();
    EXPECT_FALSE(BackKey::IsTaken());

    // The share sheet: back cancels it, as its Cancel button does.
    ShareSheet share;
    std::optional<ShareResult> result;
    ShareRequest request;
    request.url = "https://example.org/p/1";
    share.Share(request, [&](const ShareResult& r) { result = r; });
    Frames();
    ASSERT_TRUE(share.IsSheetShowing());
    EXPECT_TRUE(BackKey::OfferToTaker());
    Frames();
    EXPECT_FALSE(share.IsSheetShowing());
    ASSERT_TRUE(result.has_value());
    // The same empty target as after the Cancel button, so the caller handles both in one way.
    EXPECT_EQ(result->target, "");
    EXPECT_FALSE(BackKey::IsTaken());

    // The review card: back closes it.
    ReviewService review;
    // The launch result is of no interest here; the card only has to be on screen.
    review.RequestReviewFlow([&](ReviewError) { review.LaunchReviewFlow([](ReviewError) {}); });
    Frames();
    ASSERT_TRUE(review.IsCardShowing());
    EXPECT_TRUE(BackKey::OfferToTaker());
    Frames();
    EXPECT_FALSE(review.IsCardShowing());
    EXPECT_FALSE(BackKey::IsTaken());
    // With no screen left to take it, the offer is turned down and the key is free for the app.
    EXPECT_FALSE(BackKey::OfferToTaker());
}

}  // namespace
