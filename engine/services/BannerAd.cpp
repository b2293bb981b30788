/*
 * Fixes a banner's pixel size at construction, answers a load through a posted callback and then
 * builds the strip. Build uses the size the constructor computed, so what is drawn matches what
 * layouts were told. Show and Hide work before and after loading, because hidden_ remembers the
 * choice until a view exists. A weak token keeps a posted answer from touching a destroyed banner.
 */
#include "engine/services/BannerAd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/services/AdsService.hpp"
#include "engine/services/OverlayUi.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine {

// A width of 0 or less means the full screen. The size is not recomputed when the screen changes
// later.
BannerAd::BannerAd(std::string unitId, int widthPixels)
    : unitId_(std::move(unitId)), width_(widthPixels > 0 ? widthPixels : Screen::width()) {
    height_ = AdaptiveHeight(width_, Screen::height(), Screen::dpi());
}

BannerAd::~BannerAd() {
    if (GameObject* go = view_.get()) Destroy(go);
}

// Works in density-independent pixels and converts back at the end. A 1080x1920 screen at 480 dpi
// has density 3 and width 360; 360 * 50 / 320 rounds to 56, below the cap of 96, giving 168
// pixels.
int BannerAd::AdaptiveHeight(int widthPixels, int screenHeightPixels, float dpi) {
    // Without a usable dpi, one pixel counts as one density-independent pixel.
    float density = dpi > 0.0f ? dpi / 160.0f : 1.0f;
    float widthDp = static_cast<float>(std::max(widthPixels, 0)) / density;
    float heightDp = std::clamp(std::round(widthDp * 50.0f / 320.0f), 50.0f, 90.0f);
    float capDp = std::floor(static_cast<float>(std::max(screenHeightPixels, 0)) / density * 0.15f);
    // The minimum is applied last and wins over the cap: a screen 300 units high caps at 45, yet
    // the result is 50.
    heightDp = std::max(50.0f, std::min(heightDp, capDp));
    return static_cast<int>(std::lround(heightDp * density));
}

void BannerAd::Load(const AdRequest& request) {
    // A failed load leaves both flags false, so Load may be called again; after a success it does
    // nothing.
    if (loading_ || loaded_) return;
    loading_ = true;
    AdsService::LogRequest("banner", unitId_, request);
    // A banner has no separate show step to fail, so Fail loads just like Always.
    bool fills = AdsService::fill() != AdsFill::Never;
    MainThread::Post([this, token = std::weak_ptr<int>(life_), fills] {
        if (token.expired()) return;
        loading_ = false;
        if (!fills) {
            LogWarning("[Ads] banner failed to load: No fill.");
            // Copied because the callback may destroy this banner and the member with it.
            auto fn = onFailedToLoad;
            if (fn) fn(AdError{3, "No fill."});
            return;
        }
        loaded_ = true;
        // Comes before onLoaded, so view() and isVisible() already answer for the new strip there.
        Build();
        auto fn = onLoaded;
        if (fn) fn();
    });
}

void BannerAd::Build() {
    GameObject* root = GameObject::CreateWith<UI::RectTransform>("AdsBanner");
    DontDestroyOnLoad(root);
    root->AddComponent<UI::Canvas>()->sortingOrder = AdsService::kBannerSortingOrder;
    // Screen pixels, so the strip is exactly the height the layouts were told.
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->uiScaleMode = UI::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.0f;

    auto* strip = static_cast<UI::RectTransform*>(
        GameObject::CreateWith<UI::RectTransform>("AdsBannerStrip", root->transform())->transform());
    // Anchor and pivot both sit at the bottom centre, so the strip grows upwards from the screen
    // edge and a narrow one stays centred.
    strip->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    strip->SetPivot({0.5f, 0.0f});
    strip->SetSizeDelta({static_cast<float>(width_), static_cast<float>(height_)});
    strip->SetAnchoredPosition({0, 0});
    strip->gameObject()->AddComponent<UI::Image>()->SetColor(Color(0.92f, 0.92f, 0.9f, 1.0f));

    auto* label = static_cast<UI::RectTransform*>(
        GameObject::CreateWith<UI::RectTransform>("AdsBannerLabel", strip)->transform());
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({0, 0});
    auto* text = label->gameObject()->AddComponent<UI::Text>();
    text->SetText(OverlayUi::Say("System/Ads/Title", "Advertisement"));
    // Two fifths of the height in whole numbers: 168 pixels give size 67.
    text->SetFontSize(std::max(8, height_ * 2 / 5));
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    text->SetColor(Color(0.35f, 0.35f, 0.35f, 1.0f));
    text->raycastTarget = false;

    // Applies a Hide that came before the load finished.
    root->SetActive(!hidden_);
    view_ = Ref<GameObject>(root);
    Log("[Ads] banner loaded, " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels");
}

void BannerAd::Show() {
    hidden_ = false;
    if (GameObject* go = view_.get()) go->SetActive(true);
}

void BannerAd::Hide() {
    hidden_ = true;
    if (GameObject* go = view_.get()) go->SetActive(false);
}

// False until the banner has loaded, even after Show.
bool BannerAd::isVisible() const {
    GameObject* go = view_.get();
    return go && go->activeSelf();
}

}  // namespace Engine
