// The colouring screen's panels: the palette strip above the banner, the tool layer shown and
// hidden as one, and the back button with nothing to save.
#include <gtest/gtest.h>

#include "ToolsTestSupport.hpp"
#include "app/coloring/Panels/BackButton.hpp"
#include "app/coloring/Panels/FreeModeUiManager.hpp"
#include "app/coloring/Panels/GeneralUiManager.hpp"
#include "app/coloring/Panels/MusicButton.hpp"
#include "app/coloring/Panels/PaletteScrollOffset.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Scene.hpp"
#include "TempDir.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace {

using PanelsFixture = ToolsTest::Fixture;

struct BannerCase {
    bool tablet;
    float banner;
    float raise;  // expected rise of the strip's top, canvas units at scale 2
};

TEST_F(PanelsFixture, PaletteStripRisesAboveTheBanner) {
    TempDir data;  // the banner size is kept in the preferences
    Application::SetPersistentDataPath(data.path());
    const BannerCase cases[] = {{false, 100, 50}, {true, 100, 65}, {false, 0, 0}, {true, 0, 0}};
    for (const BannerCase& c : cases) {
        World::Get().Shutdown();
        GameObject* canvasGo = GameObject::CreateWith<UI::RectTransform>("Canvas");
        canvasGo->AddComponent<UI::Canvas>();
        auto* scaler = canvasGo->AddComponent<UI::CanvasScaler>();
        scaler->uiScaleMode = UI::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 2.0f;
        UI::Canvas::ForceUpdateCanvases();
        UI::RectTransform* strip = Child("BottomPanel", canvasGo->transform(), {0, 0}, {200, 100});
        const float topBefore = strip->offsetMax().y;
        Tintora::Configs::GameConfig config;
        config.isTablet = c.tablet;
        strip->gameObject()->SetActive(false);
        auto* offset = strip->gameObject()->AddComponent<PaletteScrollOffset>();
        offset->canvas = canvasGo->GetComponent<UI::Canvas>();
        offset->gameConfig = &config;
        strip->gameObject()->SetActive(true);
        Frames(1);
        // The banner arrives later: the strip follows it.
        config.SetBannerSize(c.banner);
        EXPECT_NEAR(strip->offsetMax().y - topBefore, c.raise, 1e-3f) << c.tablet << " " << c.banner;
        EXPECT_NEAR(strip->offsetMax().x, 100, 1e-3f);
        World::Get().Shutdown();
    }
}

TEST_F(PanelsFixture, ToolLayerIgnoresASecondShowOrHide) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>("FreeModeUi");
    auto* group = go->AddComponent<UI::CanvasGroup>();
    auto* ui = go->AddComponent<FreeModeUiManager>();
    ui->canvasGroup = group;
    ui->HideUi();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // Something else shows the group; a second hide does not touch it.
    group->alpha = 0.5f;
    ui->HideUi();
    EXPECT_EQ(group->alpha, 0.5f);
    ui->ShowUi();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    group->alpha = 0.5f;
    ui->ShowUi();
    EXPECT_EQ(group->alpha, 0.5f);
}

TEST_F(PanelsFixture, BackWithNothingToSaveStillReturnsToTheMenu) {
    bool built = false;
    SceneManager::Register("ToolsTestMenu", [&](Scene&) { built = true; });
    Tintora::Configs::ScenesConfig scenes;
    scenes.menuScene = "ToolsTestMenu";
    auto* back = GameObject::Create("BackButton")->AddComponent<BackButton>();
    back->scenesConfig = &scenes;
    int raised = 0;
    back->onBackButtonClickOnColoring.Subscribe([&] { ++raised; });
    back->OnBackButtonClick();
    back->OnBackButtonClick();  // a second tap on the way
    for (int i = 0; i < 60 && !built; ++i) Frame();
    EXPECT_TRUE(built);
    EXPECT_TRUE(SceneManager::IsLoaded("ToolsTestMenu"));
    // No colouring manager: nothing saved, no event.
    EXPECT_EQ(raised, 0);
}

TEST_F(PanelsFixture, MusicButtonTogglesTheSettingAndItsLook) {
    TempDir data;  // the setting is kept in the preferences
    Application::SetPersistentDataPath(data.path());
    Tintora::Configs::AudioConfig audio;
    audio.musicOn = true;
    GameObject* go = GameObject::CreateWith<UI::RectTransform>("MusicButton");
    go->SetActive(false);
    auto* image = go->AddComponent<UI::Image>();
    auto* button = go->AddComponent<MusicButton>();
    button->audioConfig = &audio;
    button->_mainImage = image;
    go->SetActive(true);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
    button->OnMusicClick();
    EXPECT_FALSE(audio.musicOn);
    EXPECT_FALSE(button->IsSelected());
    Frames(30);  // tweened over a quarter of a second
    EXPECT_NEAR(go->transform()->localScale().x, MusicButton::kUnselectedScale, 1e-4f);
    button->OnMusicClick();
    EXPECT_TRUE(audio.musicOn);
    Frames(30);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
}

}  // namespace
