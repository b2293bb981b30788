/*
 * Runs the finish screen from the first fade to the hide, and handles its save, share, rate and
 * next-picture actions. Init supplies the colouring scene, through which the preview manager and
 * the replay are reached. ShowFinishCanvas starts a coroutine that resets the last show, fades in
 * an underlay, reveals the picture, waits for a running replay to end, then adds the tiles, the
 * confetti and the bottom panel. HideFinishCanvas can cut this off at any step. Tweens and stored
 * callbacks work through Refs, since their targets may be gone when they run.
 */
#include "app/coloring/Finish/FinishScreenManager.hpp"

#include <algorithm>
#include <random>

#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/coloring/Contracts/ColoringScene.hpp"
#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Finish/FinishCommunityDialog.hpp"
#include "app/coloring/Finish/FinishFrontGroup.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/Finish/FinishScreenBottomPanel.hpp"
#include "app/coloring/Finish/FinishScreenItemManager.hpp"
#include "app/coloring/Finish/MorePublicationsPopup.hpp"
#include "app/coloring/Finish/NextPicturesPanel.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "app/core/Utils/DeviceUtils.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/road/CommonUtils.hpp"
#include "app/road/ContentUtils.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/SafeArea.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {

// Seeded once, on first use, then shared by the title choice and the shine timing.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Rng()); }

void PlayClick() {
    if (auto* sounds = FindObjectOfType<Core::SoundsVibroManager>()) sounds->PlayClick();
}

}  // namespace

// A config set on this component wins over the app's. It can be null, so callers bring their own
// default.
Configs::GameConfig* FinishScreenManager::Config() const {
    if (gameConfig) return gameConfig.get();
    if (GameManager* app = GameManager::Instance.get()) return app->config.get();
    return nullptr;
}

// The config's flag decides when there is a config; the device check is only the fallback.
bool FinishScreenManager::IsTablet() const {
    const Configs::GameConfig* c = Config();
    return c ? c->isTablet : Utils::DeviceUtils::IsTablet();
}

// The value is a distance that callers negate, so the panel comes to rest at minus this.
float FinishScreenManager::bottomPanelAnchoredPositionY() const {
    return IsTablet() ? BottomPanelTabletY : BottomPanelPhoneY;
}

// Creates the platform sheet on first use, unless shareSheet was set beforehand.
IShareSheet* FinishScreenManager::Sheet() {
    if (!shareSheet) shareSheet = std::make_shared<ShareSheet>();
    return shareSheet.get();
}

void FinishScreenManager::Awake() { InitShine(); }

// Before Init there is no scene, so only the offset subscription is made; Init runs this again to
// add the save callbacks.
void FinishScreenManager::OnEnable() {
    if (Configs::GameConfig* c = Config()) {
        offsetSub_ = c->onOffsetChange.Subscribe(
            [this](float offset) {
                if (FinishScreenBottomPanel* p = freeModePanel.get()) {
                    const float h = finishCanvas ? finishCanvas->GetCanvasHeight() : 0.0f;
                    p->SetBottomButtonsSizes(h, offset);
                }
            },
            this);
    }
    Ref<FinishScreenManager> self(this);
    if (ColoringScene* m = _manager.get())
        if (PreviewManager* preview = m->GetPreviewManager()) {
            // PreviewManager keeps these callbacks, so they hold a Ref to the screen instead of
            // this. They turn the result of SaveImage into a toast.
            preview->OnImageSavedSuccess = [self] {
                if (FinishScreenManager* f = self.get())
                    if (FinishImageNotification* n = f->finishImageNotification.get()) n->ShowSaveNotif(true);
            };
            preview->OnImageSavedFailed = [self] {
                if (FinishScreenManager* f = self.get())
                    if (FinishImageNotification* n = f->finishImageNotification.get()) n->ShowSaveNotif(false);
            };
        }
}

void FinishScreenManager::OnDisable() {
    StopShining();
    if (Configs::GameConfig* c = Config()) c->onOffsetChange.Unsubscribe(offsetSub_);
    offsetSub_ = 0;
    if (ColoringScene* m = _manager.get())
        if (PreviewManager* preview = m->GetPreviewManager()) {
            // Cleared so that a save finishing while the screen is disabled does not raise a toast
            // on it.
            preview->OnImageSavedSuccess = nullptr;
            preview->OnImageSavedFailed = nullptr;
        }
}

void FinishScreenManager::OnDestroy() {
    onFinishScreenShowed.Clear();
    if (_shineSequence.IsActive()) _shineSequence.Kill();
}

void FinishScreenManager::Init(ColoringScene* manager) {
    _manager = manager;
    // The save events need the manager: subscribe again now that it is known.
    if (gameObject() && gameObject()->activeInHierarchy()) {
        // Disabling first drops the offset subscription already made. Enabling alone would
        // overwrite offsetSub_ and leave the first subscription with no id to remove it by.
        OnDisable();
        OnEnable();
    }
    InitTabletSizeIfNeeded();
    SetBottomButtonsSizes();
    if (FinishFrontGroup* f = frontGroup.get()) f->SetTopOffset();
}

void FinishScreenManager::InitCamera(float width, float height, float offset) {
    // An orthographic size is half the visible height, so 1536 x 2048 gives 768. The shorter side
    // is used in either orientation.
    if (Camera* c = finishCamera.get()) c->orthographicSize = std::min(width, height) * 0.5f;
    // Must be set before SetOffset, which picks its axis from it. A square counts as not vertical.
    IsVertical = width < height;
    SetOffset(offset);
}

// Moves the camera along y in portrait and along x otherwise, and sets the other axis to 0.
void FinishScreenManager::SetOffset(float offset) {
    if (Camera* c = finishCamera.get())
        c->transform()->SetPosition(IsVertical ? Vector3{0, offset, -20} : Vector3{offset, 0, -20});
}

void FinishScreenManager::InitTabletSizeIfNeeded() {
    if (!IsTablet()) return;
    if (UI::RectTransform* m = middlePanel.get()) {
        m->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Vertical, 1676.0f);
        Vector2 p = m->anchoredPosition();
        // The shift is relative to where the panel stands, so it adds up over calls: a panel at 0
        // goes to -93.
        m->SetAnchoredPosition({p.x, p.y - 93.0f});
    }
    if (UI::RectTransform* i = imageTransform.get()) {
        // A tablet layout tried in a narrow window keeps the picture inside the screen.
        const float aspect =
            Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
        // The canvas width for a height of 2560, but at least 1440. At an aspect of 0.75 it is
        // 1920, which leaves 1800 after the margin, so the side is capped at 1500. At 0.5 the 1280
        // is raised to 1440 and the side becomes 1320.
        const float width = std::max(1440.0f, 2560.0f * aspect);
        const float side = width > 0.0f ? std::min(1500.0f, width - 120.0f) : 1500.0f;
        i->SetSizeDelta({side, side});
    }
}

// Parks the panel until a show slides it in. Without a config the offset is 0, which leaves the
// button padding as it is.
void FinishScreenManager::SetBottomButtonsSizes() {
    if (UI::RectTransform* b = bottomPanel.get()) b->SetAnchoredPosition({0.0f, BottomPanelParkedY});
    if (FinishScreenBottomPanel* p = freeModePanel.get()) {
        const Configs::GameConfig* c = Config();
        p->SetBottomButtonsSizes(finishCanvas ? finishCanvas->GetCanvasHeight() : 0.0f, c ? c->CurrentOffset() : 0.0f);
    }
}

// Fades from the current alpha, so a fade that interrupts another one does not jump. The running
// tween is killed first because both would write the same alpha. With a null group nothing happens
// and done is not called.
void FinishScreenManager::FadeGroup(UI::CanvasGroup* group, float alpha, float duration, std::function<void()> done) {
    if (!group) return;
    Ref<UI::CanvasGroup> ref(group);
    Tweens::Kill(group);
    Tween t = Tweens::To(
        TweenTarget(group), [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](float a) {
            if (UI::CanvasGroup* g = ref.get()) g->alpha = a;
        },
        alpha, duration);
    if (done) t.OnComplete(std::move(done));
}

// Puts everything back to the state before a show. It kills running tweens before writing values,
// since a tween still alive would overwrite them on its next step.
void FinishScreenManager::RemovePrevData() {
    if (_shineSequence.IsActive()) _shineSequence.Kill();
    _shineSequence = {};
    StopConfetti();
    if (UI::CanvasGroup* g = backCanvasGroup.get()) {
        Tweens::Kill(g);
        g->alpha = 0.0f;
        // The back group takes input while still invisible, unlike the front and middle groups,
        // which ShowRoutine opens when they appear.
        g->interactable = g->blocksRaycasts = true;
    }
    for (UI::CanvasGroup* g : {frontCanvasGroup.get(), middlePanelCanvasGroup.get()}) {
        if (!g) continue;
        Tweens::Kill(g);
        g->alpha = 0.0f;
        g->interactable = g->blocksRaycasts = false;
    }
    if (UI::RawImage* r = rawImage.get()) r->SetColor(Color(1, 1, 1, 0));
    if (UI::CanvasGroup* u = underlay.get()) {
        Tweens::Kill(u);
        u->alpha = 0.0f;
    }
    if (FinishScreenBottomPanel* p = freeModePanel.get()) p->RemovePrevPics();
    if (UI::RectTransform* b = bottomPanel.get()) {
        Tweens::Kill(b);
        // Starts one panel height below the resting place, where ShowRoutine slides it from: with
        // a height of 300 it has 300 units to travel. It is measured anew for each show.
        b->SetAnchoredPosition({0.0f, -bottomPanelAnchoredPositionY() - b->rect().height});
    }
    if (GameObject* s = skipButton.get()) s->SetActive(false);
    SetVisiblePlayButton(false, 0.0f);
}

// Reads the screen object and not the coroutine: on a first show this stays false until the
// underlay's wait is over.
bool FinishScreenManager::IsShowing() const {
    const GameObject* s = screen.get();
    return s && s->activeSelf();
}

void FinishScreenManager::ShowFinishCanvas() {
    // A show still under way is dropped before the next one starts, so two routines never drive
    // the same groups.
    StopCoroutine(show_);
    show_ = StartCoroutine(this, ShowRoutine());
}

Routine FinishScreenManager::ShowRoutine() {
    showRunning_ = true;
    RemovePrevData();
    if (finishCanvas) finishCanvas->gameObject()->SetActive(true);
    if (Camera* c = finishCamera.get()) c->SetEnabled(true);
    // Takes 0.8 of the wait further down, so the underlay is fully opaque before the screen
    // appears over it.
    FadeGroup(underlay.get(), 1.0f, ColoringConsts::ShowingFinalScreenTime * 0.8f);
    // From the first frame the colouring screen beneath takes no taps: a second Done would
    // start the show over.
    if (UI::CanvasGroup* u = underlay.get()) u->blocksRaycasts = true;
    ColoringScene* m = _manager.get();
    if (UI::CanvasGroup* play = playButton.get()) {
        const FreeModeEngine* f = m ? m->FreeMode() : nullptr;
        // The play button exists only when free mode has something to replay. RemovePrevData has
        // made it transparent; SetVisiblePlayButton brings it in later.
        play->gameObject()->SetActive(f && f->CanShowReproduction());
    }
    // The flag is static session data, so it is cleared for each show.
    Utils::GameSessionData::imgWasPublished = false;

    // Both ends are included, so the title is one of nine terms, Congratz/0 to Congratz/8.
    const int n = std::uniform_int_distribution<int>(0, 8)(Rng());
    titleTerm_ = "Congratz/" + std::to_string(n);
    if (UI::Text* t = congratzTitleText.get()) t->SetText(FinishImageNotification::Translate(titleTerm_));

    co_await WaitForSeconds(ColoringConsts::ShowingFinalScreenTime);

    if (GameObject* s = skipButton.get()) s->SetActive(true);
    if (UI::RawImage* r = rawImage.get()) r->SetColor(Color::white());
    if (GameObject* s = screen.get()) s->SetActive(true);
    FadeGroup(backCanvasGroup.get(), 1.0f, 0.5f);
    FadeGroup(middlePanelCanvasGroup.get(), 1.0f, 0.5f);
    // The middle panel takes input from the start of its fade, while the front group below waits
    // for the end of its own.
    if (UI::CanvasGroup* g = middlePanelCanvasGroup.get()) g->interactable = g->blocksRaycasts = true;

    Ref<ColoringScene> managerRef(m);
    // Checked repeatedly while the routine waits. A scene that goes away counts as not replaying,
    // so the show goes on instead of waiting forever.
    std::function<bool()> replaying = [managerRef] {
        const ColoringScene* g = managerRef.get();
        return g && g->IsReproduceColoring();
    };
    co_await WaitWhile(replaying);

    if (UI::CanvasGroup* front = frontCanvasGroup.get()) {
        Ref<UI::CanvasGroup> ref(front);
        FadeGroup(front, 1.0f, 1.0f, [ref] {
            if (UI::CanvasGroup* g = ref.get()) g->interactable = g->blocksRaycasts = true;
        });
    }

    if (finishScreenItemTemplate) {
        std::vector<Struct::ItemToSave> items;
        const std::string name = Utils::GameSessionData::Item ? Utils::GameSessionData::Item->itemName : std::string();
        // A nextItems function, when set, replaces the app's own choice of suggestions. With
        // neither, the list stays empty.
        if (nextItems)
            items = nextItems(Utils::GameSessionData::CollectionId, name);
        else if (GameManager* app = GameManager::Instance.get())
            items = app->GetNextItems(Utils::GameSessionData::CollectionId, name);
        if (GameObject* content = bottomPanelContent.get()) content->SetActive(true);
        if (FinishScreenBottomPanel* p = freeModePanel.get()) {
            // The Menu tile is the screen's way back to the gallery: it stays without suggestions.
            if (!items.empty() || p->HasMenuTile()) {
                p->EnableNextPics();
                // With an empty list this adds nothing, and the Menu tile stands alone in the row.
                SetNextPics(p->nextPicturesParent.get(), items);
            } else {
                p->DisableNextPics();
            }
        }
    }

    DoShine();
    for (auto& c : confetti)
        if (UI::UiParticleSystem* p = c.get()) p->Play();
    if (GameManager* app = GameManager::Instance.get()) app->TryShowInAppReview();

    if (UI::RectTransform* b = bottomPanel.get()) {
        Ref<FinishScreenManager> self(this);
        // Slides the panel up to its resting place; OutBack goes slightly past it and settles. The
        // show counts as finished only when this ends, so listeners of onFinishScreenShowed are
        // called with the panel in place.
        Tweens::To(
            TweenTarget(b), [ref = Ref<UI::RectTransform>(b)] { return ref ? ref->anchoredPosition().y : 0.0f; },
            [ref = Ref<UI::RectTransform>(b)](float y) {
                if (UI::RectTransform* r = ref.get()) r->SetAnchoredPosition({0.0f, y});
            },
            -bottomPanelAnchoredPositionY(), 0.6f)
            .SetEase(Ease::OutBack, 1.0f)
            .OnComplete([self] {
                FinishScreenManager* f = self.get();
                if (!f) return;
                f->showRunning_ = false;
                f->onFinishScreenShowed();
            });
    } else {
        // Without a panel there is no slide to wait for, so the show ends here and listeners are
        // still told.
        showRunning_ = false;
        onFinishScreenShowed();
    }
}

// Returns whether the screen was up, so the state is read before it is switched off. Stopping the
// coroutine comes next, or a waiting show could switch the screen on again after the hide.
bool FinishScreenManager::HideFinishCanvas() {
    const bool wasActive = IsShowing();
    StopCoroutine(show_);
    show_ = {};
    showRunning_ = false;
    if (GameObject* s = screen.get()) s->SetActive(false);
    if (finishCanvas) finishCanvas->gameObject()->SetActive(false);
    if (Camera* c = finishCamera.get()) {
        c->SetEnabled(false);
        // Its multisampled target (20 MB) is made again when the screen shows next.
        if (c->targetTexture) c->targetTexture->Release();
    }
    StopShining();
    StopConfetti();
    if (NextPicturesPanel* p = nextPicsPanel.get()) p->HidePanelImmediately();
    if (auto* music = FindObjectOfType<Core::MusicManager>()) music->PlayMusicClipIfNeeded(false);
    return wasActive;
}

// Only y is animated; x is read afresh at each step, so a change to it during the second is kept.
// The skip button goes as the play button fades in over the same second.
void FinishScreenManager::MoveMiddlePanel() {
    if (UI::RectTransform* m = middlePanel.get()) {
        Ref<UI::RectTransform> ref(m);
        Tweens::Kill(m);
        Tweens::To(
            TweenTarget(m), [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
            [ref](float y) {
                if (UI::RectTransform* r = ref.get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
            },
            MiddlePanelTargetY, 1.0f);
    }
    if (GameObject* s = skipButton.get()) s->SetActive(false);
    SetVisiblePlayButton(true, 1.0f);
}

void FinishScreenManager::SetVisiblePlayButton(bool state, float duration) {
    UI::CanvasGroup* g = playButton.get();
    if (!g) return;
    Tweens::Kill(g);
    if (duration <= 0.0f)
        g->alpha = state ? 1.0f : 0.0f;
    else
        FadeGroup(g, state ? 1.0f : 0.0f, duration);
    // Input switches at once, not at the end of the fade: with (false, 1.0) the button is still
    // visible for a second but no longer takes taps.
    g->interactable = g->blocksRaycasts = state;
}

// Remembers the shine's starting place and colour once. DoShine moves and fades the image, so a
// later capture would take a used state as the start.
void FinishScreenManager::InitShine() {
    UI::Image* s = shine.get();
    if (!s || _shineCaptured) return;
    auto* rt = dynamic_cast<UI::RectTransform*>(s->transform());
    if (!rt) return;
    // Set only after the cast has succeeded, which is why DoShine can use its own cast without
    // checking it.
    _shineCaptured = true;
    _initShinePosition = rt->anchoredPosition();
    _initShineColor = s->color();
}

// Plays one sweep and calls itself again when the sequence completes, with new random pauses each
// time. The chain ends when the sequence is killed, as its completion starts the next round.
void FinishScreenManager::DoShine() {
    InitShine();
    UI::Image* s = shine.get();
    if (!s || !_shineCaptured) return;
    auto* rt = dynamic_cast<UI::RectTransform*>(s->transform());
    // The last sweep left the image at its target with alpha 0.2, so place and colour are reset
    // before the next.
    rt->SetAnchoredPosition(_initShinePosition);
    s->SetColor(_initShineColor);
    const float p1 = Uniform(5.0f, 9.0f);
    const float p2 = Uniform(1.5f, 2.5f);
    Ref<UI::RectTransform> rtRef(rt);
    Ref<UI::Image> imgRef(s);
    Ref<FinishScreenManager> self(this);
    _shineSequence = Tweens::Sequence();
    // The move and the fade run together for 0.7 s, with p2 ahead of them and p1 after. With p2 at
    // 2 and p1 at 7 a round lasts 9.7 s; the limits are 7.2 and 12.2 s.
    _shineSequence
        .Append(Tweens::To(
            TweenTarget(rt), [rtRef] { return rtRef ? rtRef->anchoredPosition() : Vector2{}; },
            [rtRef](Vector2 p) {
                if (UI::RectTransform* r = rtRef.get()) r->SetAnchoredPosition(p);
            },
            Vector2{884, -1005}, 0.7f))
        .Join(Tweens::ToAlpha(
            TweenTarget(s), [imgRef] { return imgRef ? imgRef->color() : Color(); },
            [imgRef](Color c) {
                if (UI::Image* i = imgRef.get()) i->SetColor(c);
            },
            0.2f, 0.7f))
        .AppendInterval(p1)
        .PrependInterval(p2);
    _shineSequence.OnComplete([self] {
        if (FinishScreenManager* f = self.get()) f->DoShine();
    });
}

void FinishScreenManager::StopShining() {
    // Killed before the fade-out below, since the sequence writes the same colour and would start
    // another round when done.
    if (_shineSequence.IsActive()) _shineSequence.Kill();
    _shineSequence = {};
    if (UI::Image* s = shine.get()) {
        Ref<UI::Image> ref(s);
        Tweens::ToAlpha(
            TweenTarget(s), [ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
                if (UI::Image* i = ref.get()) i->SetColor(c);
            },
            0.0f, 0.1f);
    }
}

void FinishScreenManager::StopConfetti() {
    for (auto& c : confetti)
        if (UI::UiParticleSystem* p = c.get()) p->Stop();
}

// Only starts the save. The outcome comes back through the callbacks set in OnEnable; with no
// preview manager there is nothing to call them, so the failed toast is shown here.
void FinishScreenManager::SaveImage() {
    PlayClick();
    ColoringScene* m = _manager.get();
    PreviewManager* preview = m ? m->GetPreviewManager() : nullptr;
    if (!preview) {
        if (FinishImageNotification* n = finishImageNotification.get()) n->ShowSaveNotif(false);
        return;
    }
    preview->SaveImageToDevice();
}

// An empty package name means no fixed target, leaving the choice to the share sheet.
void FinishScreenManager::OnShareClick() { Share(""); }

void FinishScreenManager::OnShareToInstagramClick() {
    PlayClick();
    ShareToApp("com.instagram.android");
}

void FinishScreenManager::OnShareToWhatsAppClick() {
    PlayClick();
    ShareToApp("com.whatsapp");
}

void FinishScreenManager::OnShareToTikTokClick() {
    PlayClick();
    ShareToApp("com.zhiliaoapp.musically");
}

// An app that is not installed only leaves a log line; no share starts and no toast appears.
void FinishScreenManager::ShareToApp(const std::string& packageName) {
    if (Sheet()->HasTargetApp(packageName)) {
        Share(packageName);
        return;
    }
    LogWarning("Error share into app " + packageName + " - is not installed on the device");
}

void FinishScreenManager::OnComunitiButtonClick() {
    if (FinishCommunityDialog* dialog = communityDialog.get()) dialog->OpenDialog();
}

void FinishScreenManager::Share(const std::string& androidPackageName) {
    StartCoroutine(this, ShareRoutine(androidPackageName));
}

// The name is taken by value because the routine outlives the caller's string across its waits.
Routine FinishScreenManager::ShareRoutine(std::string androidPackageName) {
    PlayClick();
    co_await WaitForSeconds(0.1f);
    // The flag is tested after the short wait. Of two taps in quick succession, the first to
    // resume sets it and the other leaves. It is cleared when there is no image to share, or when
    // the sheet reports its result.
    if (wasProcessShareStarted) co_return;
    wasProcessShareStarted = true;
    ShareRequest request;
    request.subject = FinishImageNotification::Translate("AppNameAndroid");
    if (const Configs::GameConfig* c = Config()) request.url = c->appData.SharingLink();
    // Subject and link on separate lines. Without a config the link is empty and the text ends
    // after the line break.
    request.text = request.subject + "\n" + request.url;
    request.targetApp = androidPackageName;
    ColoringScene* m = _manager.get();
    Ref<PreviewManager> preview(m ? m->GetPreviewManager() : nullptr);
    if (preview) {
        request.filePath = preview->MakeSharedImage();
        // The image is drawn over the next frames, and the sheet may offer the file at once:
        // wait until it is whole on disk.
        const std::string path = request.filePath;
        std::function<bool()> pending = [path] { return PreviewManager::IsPending(path); };
        co_await WaitWhile(pending);
    }
    // The Ref is tested again because the preview manager may have gone during the wait. The flag
    // is cleared on this path too, or later shares would be turned away.
    if (!preview || preview->SharedTexture.empty()) {
        LogWarning("Share result: False, selected app: (no image to share)");
        wasProcessShareStarted = false;
        if (FinishImageNotification* n = finishImageNotification.get()) n->ShowFailure("Coloring/Notif/ShareFailed");
        co_return;
    }
    Ref<FinishScreenManager> self(this);
    // Kept outside the request for the callback: a failed share to a chosen app gives the failure
    // toast even if the result names no target.
    const bool targeted = !request.targetApp.empty();
    Sheet()->Share(request, [self, targeted](const ShareResult& result) {
        Log(std::string("Share result: ") + (result.ok ? "True" : "False") + ", selected app: " + result.target);
        FinishScreenManager* f = self.get();
        if (!f) return;
        f->wasProcessShareStarted = false;
        // A cancelled sheet is no failure; a target that could not take the picture is.
        if (!result.ok && (targeted || !result.target.empty()))
            if (FinishImageNotification* n = f->finishImageNotification.get())
                n->ShowFailure("Coloring/Notif/ShareFailed");
    });
}

void FinishScreenManager::RateUs() {
    PlayClick();
    if (Dialogs::CommonUiManager* ui = Utils::ContentUtils::uiManager())
        if (Dialogs::RateUsDialog* d = ui->rateUsDialog.get()) d->ShowDialog();
}

// Clones the template once per item under the given parent. RemovePrevData removes the clones
// before the next show, so the row does not grow from show to show.
void FinishScreenManager::SetNextPics(Transform* parent, const std::vector<Struct::ItemToSave>& items) {
    FinishScreenItemManager* tpl = finishScreenItemTemplate.get();
    if (!tpl || !parent) return;
    Ref<FinishScreenManager> self(this);
    for (const Struct::ItemToSave& item : items) {
        FinishScreenItemManager* tile = Instantiate(tpl, parent);
        tile->gameObject()->SetActive(true);
        // The Tile_ prefix keeps a clone from ever matching the Menu name, by which RemovePrevPics
        // spares a tile.
        tile->gameObject()->SetName("Tile_" + std::to_string(item.collectionId) + "_" + item.itemName);
        // Id and name are copied, as the list is gone by the time of a click. The replay and the
        // panel are stopped only if this screen still exists; the colouring is loaded either way.
        tile->SetItem(item.collectionId, item.itemName, [self, cid = item.collectionId, name = item.itemName] {
            if (FinishScreenManager* f = self.get()) {
                if (ColoringScene* m = f->_manager.get()) m->StopReproduceColoring();
                if (NextPicturesPanel* p = f->nextPicsPanel.get()) p->HidePanelImmediately();
            }
            Utils::CommonUtils::LoadColoring(cid, name, Utils::CommonStrings::PreviewInFinish);
        });
    }
}

float FinishScreenManager::GetMiddlePanelLocalPosY() const {
    const UI::RectTransform* m = middlePanel.get();
    return m ? m->localPosition().y : 0.0f;
}

float FinishScreenManager::GetMainImageAnchoredPosY() const {
    const UI::RectTransform* i = imageTransform.get();
    return i ? i->anchoredPosition().y : 0.0f;
}

float FinishScreenManager::GetMainImagePosY() const {
    const UI::RectTransform* i = imageTransform.get();
    return i ? i->position().y : 0.0f;
}

// Applies only to a canvas matched to width: a picture 1200 wide gives 1440 / 1200 = 1.2. A
// missing picture, a zero width or another match gives 1, which also avoids dividing by zero.
float FinishScreenManager::GetScale() const {
    const UI::RectTransform* i = imageTransform.get();
    const float w = i ? i->rect().width : 0.0f;
    if (finishCanvas && finishCanvas->whMatch < 0.0001f && w > 0.0f) return 1440.0f / w;
    return 1.0f;
}

// Passes on the references to widgets and child components. The scene is not among them, as it
// comes from Init.
void FinishScreenManager::VisitReferences(ReferenceVisitor& visit) {
    visit(finishCamera);
    visit(finishCanvas);
    visit(imageTransform);
    visit(rawImage);
    visit(bottomPanel);
    visit(middlePanel);
    visit(frontGroup);
    visit(playButton);
    visit(skipButton);
    visit(nextPicsPanel);
    visit(congratzTitleText);
    visit(communityDialog);
    visit(publicationsPopup);
    visit(freeModePanel);
    visit(finishImageNotification);
    visit(backCanvasGroup);
    visit(frontCanvasGroup);
    visit(middlePanelCanvasGroup);
    visit(finishScreenItemTemplate);
    visit(screen);
    visit(bottomPanelContent);
    visit(underlay);
    visit(confetti);
    visit(shine);
}

}  // namespace Tintora::Coloring
