// The save-only toast: success and failure differ in icon, colour and text, and each show runs
// one second in, one second shown and one second out.
#include <gtest/gtest.h>

#include "ToolsTestSupport.hpp"
#include "app/coloring/Finish/SaveImageNotification.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

// The toast is wired by hand on a bare canvas, so each object it switches or fades can be read
// directly.
class SaveToast : public ToolsTest::Fixture {
protected:
    void SetUp() override {
        ToolsTest::Fixture::SetUp();
        UI::RectTransform* canvas = PixelCanvas();
        UI::RectTransform* root = Child("SaveImageNotification", canvas, {0, 0}, {400, 80});
        toast = root->gameObject()->AddComponent<SaveImageNotification>();
        toast->canvasGroup = root->gameObject()->AddComponent<UI::CanvasGroup>();
        toast->canvasGroup->alpha = 0.0f;
        toast->iconSuccess = Child("IconSuccess", root, {-160, 0}, {40, 40})->gameObject();
        toast->iconFailed = Child("IconFailed", root, {-160, 0}, {40, 40})->gameObject();
        toast->tmp = Child("Text", root, {20, 0}, {320, 60})->gameObject()->AddComponent<UI::Text>();
    }
    SaveImageNotification* toast = nullptr;
};

}  // namespace

// Both cases use the same toast, so the second one also shows that a failure after a completed
// success swaps the icons, the colour and the text.
TEST_F(SaveToast, SuccessAndFailureDifferInIconColourAndTextOnly) {
    struct Case {
        bool success;
        const char* text;
    };
    for (const Case& c : {Case{true, "Saved to your photos"}, Case{false, "Could not save the picture"}}) {
        SCOPED_TRACE(c.success);
        toast->ShowNotif(c.success);
        EXPECT_EQ(toast->iconSuccess->activeSelf(), c.success);
        EXPECT_EQ(toast->iconFailed->activeSelf(), !c.success);
        EXPECT_EQ(toast->tmp->text(), c.text);
        EXPECT_EQ(toast->tmp->color(), c.success ? toast->colotTextSuccess : toast->colotTextFailed);
        // At 60 frames a second the running totals of 63, 117 and 187 frames fall at 1.05 s, 1.95
        // s and 3.12 s: just past the fade-in, just before the fade-out, and just past its end.
        Frames(63);  // in
        EXPECT_GT(toast->canvasGroup->alpha, 0.99f);
        Frames(54);  // still shown
        EXPECT_GT(toast->canvasGroup->alpha, 0.99f);
        Frames(70);  // out
        EXPECT_LT(toast->canvasGroup->alpha, 0.01f);
    }
}

TEST_F(SaveToast, ASecondShowRestartsTheCycle) {
    toast->ShowNotif(true);
    Frames(100);
    toast->ShowNotif(false);
    // By now the first show is 200 frames old, about 3.3 s, and would have faded out. The second
    // is 100 frames old, about 1.7 s, and fully shown, so a high alpha means that only the second
    // cycle still drives the group.
    Frames(100);
    EXPECT_GT(toast->canvasGroup->alpha, 0.99f) << "the first show's fade-out was dropped";
    EXPECT_TRUE(toast->iconFailed->activeSelf());
}
