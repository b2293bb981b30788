/*
 * Loads one picture file into a RawImage through an asynchronous texture request and fades it in.
 * The cell owns the decoded texture and the pending request, and OnDestroy releases both.
 */
#include "app/menu/Profile/SimpleItemCell.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/tween/Tweens.hpp"

namespace Tintora::Menu {

void SimpleItemCell::LoadImage(const std::string& path) {
    if (Engine::UI::RawImage* raw = rawImage.get()) {
        Engine::Color c = raw->color();
        c.a = 0.0f;
        raw->SetColor(c);
    }
    Engine::Ref<SimpleItemCell> self(this);
    // Decoded off the main thread.
    request_ = Engine::Http::GetTexture("file://" + path, [self, path](Engine::HttpResponse&& r) {
        if (!self) return;
        // The handle is dropped once the answer is in, so OnDestroy has no finished request to
        // abort.
        self->request_ = {};
        std::shared_ptr<Engine::Texture2D> tex;
        if (r.ok()) tex = Engine::Texture2D::FromImage(r.image);
        if (!tex) {
            Engine::LogWarning("Preview not readable, its cell goes: " + path);
            Engine::Destroy(self->gameObject());
            return;
        }
        self->texture_ = tex;
        self->path_ = path;
        if (Engine::UI::RawImage* raw = self->rawImage.get()) {
            raw->SetTexture(tex);
            Engine::Tweens::ToAlpha(
                Engine::TweenTarget(raw), [raw] { return raw->color(); }, [raw](Engine::Color v) { raw->SetColor(v); },
                1.0f, kFade);
        }
        // Called last, when texture() and pathToFile() already hold the new picture; a failed load
        // never gets here.
        if (self->onLoaded) self->onLoaded(self.get());
    });
}

void SimpleItemCell::OnDestroy() {
    if (request_ && !request_.isDone()) request_.Abort();
    // The image lets go of the texture before it is destroyed, so it isn't left drawing a dead
    // one.
    if (Engine::UI::RawImage* raw = rawImage.get()) raw->SetTexture(nullptr);
    if (texture_) texture_->Destroy();
    texture_.reset();
}

}  // namespace Tintora::Menu
