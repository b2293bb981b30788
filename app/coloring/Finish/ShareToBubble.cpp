/*
 * Opens and closes a share bubble by fading its canvas group, and uploads the free mode picture's
 * preview. PublishImage checks the progress and that no upload is running, then PublishRoutine
 * waits for the preview file, reads it and hands the bytes to the uploader. Success and failure
 * both clear publishing_, so each way out of the routine has to reach one of those handlers, or
 * later taps would be ignored.
 */
#include "app/coloring/Finish/ShareToBubble.hpp"

#include "app/coloring/Contracts/FreeModeEngine.hpp"
#include "app/coloring/Model/FreeMode/FreeModeData.hpp"
#include "app/coloring/Finish/FinishImageNotification.hpp"
#include "app/coloring/View/PreviewManager.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/DialogManager.hpp"
#include "app/remote/ImageUploader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/tween/Tweens.hpp"

using Tintora::Utils::GameSessionData;

namespace {
// Seconds to wait for a preview that is still pending.
constexpr float kPreviewWait = 5.0f;
}

void ShareToBubble::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(rectShareToButton);
    visit(rectBubble);
    visit(shareToButtonActiveIcon);
    visit(canvasGroup);
    visit(notification);
}

// A set progressSource takes precedence over the free mode data; with neither available the
// progress counts as 0.
int ShareToBubble::Progress() const {
    if (progressSource) return progressSource();
    const Tintora::Coloring::FreeModeEngine* cm = freeModeCM.get();
    const Tintora::Coloring::FreeModeData* data = cm ? cm->CurrentData() : nullptr;
    return data ? data->GetProgress() : 0;
}

void ShareToBubble::ShowBubble() {
    Engine::UI::RectTransform* bubble = rectBubble.get();
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (!bubble || !group) return;
    shown_ = true;
    // A pivot above 1 lies over the bubble's top edge, so placing it on the button hangs the
    // bubble below: at a height of 200 the top edge is 0.55 * 200 = 110 under the button's
    // position.
    bubble->SetPivot({0.5f, 1.55f});
    if (Engine::UI::RectTransform* button = rectShareToButton.get()) bubble->SetPosition(button->position());
    if (Engine::GameObject* icon = shareToButtonActiveIcon.get()) icon->SetActive(false);
    Engine::Tweens::Kill(group);
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 1.0f,
        tweenTime);
    // Input is accepted from the start of the fade-in, whereas hiding takes it away only when the
    // fade-out completes.
    group->blocksRaycasts = true;
    group->interactable = true;
}

void ShareToBubble::HideBubble() {
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Changes at once, so a toggle during the fade-out opens the bubble again.
    shown_ = false;
    Engine::Tweens::Kill(group);
    Engine::Ref<ShareToBubble> self(this);
    Engine::Tweens::To(
        Engine::TweenTarget(group), [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 0.0f,
        tweenTime)
        .OnComplete([self, group] {
            if (!self) return;
            group->blocksRaycasts = false;
            group->interactable = false;
            if (Engine::GameObject* icon = self->shareToButtonActiveIcon.get()) icon->SetActive(true);
        });
}

void ShareToBubble::ToggleBubble() {
    if (shown_)
        HideBubble();
    else
        ShowBubble();
}

void ShareToBubble::PublishImage() {
    if (auto* sounds = Engine::FindObjectOfType<Tintora::Core::SoundsVibroManager>()) sounds->PlayClick();
    // Too little progress brings up a notice and leaves publishing_ untouched, so the user can try
    // again later.
    if (Progress() < necessaryProgressToPublish) {
        if (notification) notification->ShowNoPublish();
        return;
    }
    // One upload at a time: a second tap would publish the same art twice.
    if (publishing_) return;
    publishing_ = true;
    Engine::StartCoroutine(this, PublishRoutine());
}

Engine::Routine ShareToBubble::PublishRoutine() {
    const std::string path = Tintora::Utils::Pathes::GetPathToCurrentPreviewFreeMode();
    float waited = 0.0f;
    // Checks once a frame for up to 5 seconds, counted in unscaled time so that a changed time
    // scale does not alter the limit.
    while (Tintora::Coloring::PreviewManager::IsPending(path) && waited < kPreviewWait) {
        co_await Engine::NextFrame();
        waited += Engine::Time::unscaledDeltaTime();
    }
    // A preview still pending after the wait is not read; the empty FileData leads into the same
    // failure path as an unreadable file.
    Engine::FileData file =
        Tintora::Coloring::PreviewManager::IsPending(path) ? Engine::FileData{} : Engine::ReadFile(path);
    if (!file || file.bytes->empty()) {
        Engine::LogError("Preview for the upload not readable: " + path);
        OnPublishFailed();
        co_return;
    }
    // The upload can outlast the bubble: the session's published flag is set in any case, while
    // the notices need the bubble alive.
    Engine::Ref<ShareToBubble> self(this);
    const std::string name = GameSessionData::Item ? GameSessionData::Item->itemName : std::string();
    Tintora::Remote::ImageUploader::Initialize()
        ->SetPictureId(GameSessionData::CollectionId, name)
        ->SetBytes(std::move(*file.bytes))
        ->SetFieldName("myimage")
        ->OnComplete([self] {
            GameSessionData::imgWasPublished = true;
            if (self) self->OnPublishSuccess();
        })
        ->OnError([self] {
            if (self) self->OnPublishFailed();
        })
        ->Upload();
}

void ShareToBubble::OnPublishSuccess() {
    publishing_ = false;
    if (notification) notification->ShowPublishNotif(true);
    GameSessionData::imgWasPublished = true;
}

void ShareToBubble::OnPublishFailed() {
    publishing_ = false;
    if (notification) notification->ShowPublishNotif(false);
}
