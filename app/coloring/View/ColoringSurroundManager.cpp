/*
 * Lays out what surrounds the picture being coloured and fades part of it when the picture is
 * finished. Init clears the previous picture and sets up the next; the image loads it starts
 * answer later, each carrying the serial it began under, so an answer for an earlier picture gives
 * its handle back instead of showing. Line art takes one more trip, to a worker that decodes it
 * and back to the main thread, where the sprite is made. The bars share one material, so a single
 * tween fades them all.
 */
#include "app/coloring/View/ColoringSurroundManager.hpp"

#include <algorithm>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/app/Driver.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/MainThread.hpp"
#include "engine/routine/WorkQueue.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/vector/RasterFrontSprite.hpp"
#include "engine/vector/SdfPng.hpp"

using namespace Engine;

namespace Tintora::Coloring {

namespace {
constexpr float kShowingFinalScreenTime = 1.0f;

// One thread for line-art decoding; what it has queued still runs at exit.
WorkQueue& FrontDecoder() {
    static WorkQueue decoder("raster front decoder");
    return decoder;
}

struct DecodedFront {
    SdfPngInfo info;
    std::shared_ptr<Texture2D> texture;
    int width = 0, height = 0;
    std::string error;
};

// Off the main thread: only pixels in memory, nothing that touches GL.
DecodedFront DecodeFront(const std::string& bytes, const std::string& key) {
    DecodedFront d;
    d.info = ReadSdfPngInfo(bytes);
    Image image;
    std::string why;
    if (!d.info.ok() || !Png::Decode(bytes, image, why)) {
        // When the distance-field info is bad the decoder is never run, so `why` is empty and the
        // info's own error is reported.
        d.error = "raster front \"" + key + "\" is not a readable PNG: " + (d.info.ok() ? why : d.info.error);
        return d;
    }
    d.texture = Texture2D::FromImage(image);
    if (!d.texture) {
        d.error = "raster front \"" + key + "\" is empty";
        return d;
    }
    d.width = image.width;
    d.height = image.height;
    d.texture->SetName(key);
    return d;
}

// The sprite as the line art's loader makes it: centred, the longer side 10 units, a distance
// field through its own material.
RasterFrontSprite FrontSprite(DecodedFront d) {
    RasterFrontSprite out;
    d.texture->SetWrapMode(TextureWrapMode::Clamp);
    d.texture->SetFilterMode(FilterMode::Bilinear);
    // 2,048 px of line art: kept on the GPU only.
    d.texture->MakeNoLongerReadable();
    // Pixels per unit: 2,048 x 1,024 pixels give 204.8, so the sprite is 10 x 5 units.
    const float ppu = static_cast<float>(std::max(d.width, d.height)) / 10.0f;
    out.sprite = Sprite::Create(d.texture, Rect(0, 0, static_cast<float>(d.width), static_cast<float>(d.height)),
                                {0.5f, 0.5f}, ppu);
    // Without a positive spread the image counts as an ordinary one: it keeps all its channels and
    // gets the default material.
    out.isDistanceField = d.info.isDistanceField && d.info.spread > 0.0f;
    if (out.isDistanceField) d.texture->KeepRedChannelOnly();
    out.material =
        out.isDistanceField ? DistanceFieldShader::CreateMaterial(d.info.spread) : SpriteRenderer::defaultMaterial();
    return out;
}
}  // namespace

const std::string ColoringSurroundManager::ColorId = "_Color";

void ColoringSurroundManager::Awake() {
    TakeBoundsMaterial();
    // The line art is decoded on a worker after its load has landed: nothing else counts it, and
    // a screenshot after `settle` would show the picture without it.
    Ref<ColoringSurroundManager> self(this);
    pendingProbe_ = Driver::AddPendingProbe([self] {
        const ColoringSurroundManager* m = self.get();
        return m ? static_cast<int>(m->loading_) : 0;
    });
}

// ClearSurrounds has set the count to zero and raised the serial. If two loads of serial 3 answer
// while serial 4 has one load running, the count stays 1.
void ColoringSurroundManager::LoadEnded(int serial) {
    if (serial == loadSerial_ && loading_ > 0) --loading_;
}

void ColoringSurroundManager::TakeBoundsMaterial() {
    // The scene may assign the template after the component woke.
    if (_boundsMaterial) return;
    if (Transform* t = boundTemplate.get())
        if (auto* r = t->GetComponent<MeshRenderer>()) _boundsMaterial = r->sharedMaterial();
}

void ColoringSurroundManager::OnDestroy() {
    if (pendingProbe_) Driver::RemovePendingProbe(pendingProbe_);
    pendingProbe_ = 0;
    ClearSurrounds();
}

void ColoringSurroundManager::Release(ContentHandle& handle) {
    if (!handle.isValid()) return;
    if (content)
        content->Release(handle);
    else
        handle = ContentHandle();
}

// The clearing has to come first: it raises the serial that the image loads below remember, and
// done after them it would make their answers outdated.
void ColoringSurroundManager::Init(float width, float height, const Struct::Item& item) {
    ClearSurrounds();
    SetWatermark(width, height, item.offset);
    SetBounds(width, height, item.offset);
    SetShadow(width, height);
    SetBack(width, height, item);
    SetRasterBack(item);
    SetRasterFront(item);
}

void ColoringSurroundManager::SetBoundsColor(Color color) {
    TakeBoundsMaterial();
    if (!_boundsMaterial) return;
    // The fade of ShowBounds is keyed by the material; left running it would write its own colour
    // over this one.
    Tweens::Kill(static_cast<const void*>(_boundsMaterial.get()));
    _boundsMaterial->SetColor(ColorId, color);
}

void ColoringSurroundManager::ClearSurrounds() {
    // Loads still under way are outdated from here on; their callbacks see the changed serial and
    // release what they got.
    ++loadSerial_;
    loading_ = 0;
    HasBackImage = false;
    if (boundTemplate) SetBoundsColor(Color(1, 1, 1, 0));
    for (auto& b : _currentBound)
        if (Transform* t = b.get()) {
            t->gameObject()->SetActive(false);
            Destroy(t->gameObject());
        }
    _currentBound.clear();
    if (SpriteRenderer* s = shadow.get()) s->size = {0, 0};
    // A zero scale hides the colour quad until SetBack sizes it for a picture with a plain
    // background.
    if (MeshRenderer* q = backColorMeshRenderer.get()) q->transform()->SetLocalScale({0, 0, 0});
    if (VectorRenderer* v = backImageSvgRenderer.get()) v->gameObject()->SetActive(false);
    Release(_backHandle);
    // The renderers let go of their sprites before the content behind them is released.
    if (SpriteRenderer* s = rasterBackTexture.get()) s->sprite.reset();
    if (SpriteRenderer* s = rasterFrontTexture.get()) s->sprite.reset();
    Release(_rasterBackHandle);
    Release(_rasterFrontHandle);
}

void ColoringSurroundManager::SetWatermark(float width, float height, float offset) {
    (void)width, (void)height, (void)offset;
    if (Transform* w = watermark.get()) w->SetPosition({-2.76f, -7.14f, -5.0f});
}

// A square picture needs no bars; a tall one gets them at top and bottom, a wide one at the sides.
void ColoringSurroundManager::SetBounds(float width, float height, float offset) {
    if (!boundTemplate || width == height) return;
    if (width < height)
        SetVerticalBounds(width, height, offset);
    else
        SetHorizontalBounds(width, height, offset);
}

void ColoringSurroundManager::AddBound(Vector3 scale, Vector3 position) {
    // Copies share the template's material, so one colour change shows or hides every bar.
    GameObject* go = Instantiate(boundTemplate->gameObject(), transform(), false);
    go->SetActive(true);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetPosition(position);
    _currentBound.emplace_back(go->transform());
}

void ColoringSurroundManager::SetVerticalBounds(float width, float height, float o) {
    // For a template one unit in size, width 8, height 10 and offset 0.5 give d = 1: the upper bar
    // is 0.5 high and reaches from 4.5 to 5, the lower is 1.5 high and reaches from -5 to -3.5.
    // Together they cover 2 units and leave a square of 8.
    const float d = (height - width) / 2.0f;
    AddBound({1.1f * width, d - o, 1}, {0, 5.0f - (d - o) / 2.0f, -15.0f});
    AddBound({1.1f * width, d + o, 1}, {0, (d + o) / 2.0f - 5.0f, -15.0f});
}

void ColoringSurroundManager::SetHorizontalBounds(float width, float height, float o) {
    // The same sideways: width 10, height 6 and offset 0 give two bars 2 wide, centred at 4 and
    // -4. A positive offset narrows the right bar and widens the left by the same amount.
    const float d = (width - height) / 2.0f;
    AddBound({d - o, 1.1f * height, 1}, {5.0f - (d - o) / 2.0f, 0, -15.0f});
    AddBound({d + o, 1.1f * height, 1}, {(d + o) / 2.0f - 5.0f, 0, -15.0f});
}

void ColoringSurroundManager::SetShadow(float width, float height) {
    SpriteRenderer* s = shadow.get();
    if (!s) return;
    // A fade from HideShadow may still be running and would go on lowering the alpha set here.
    Tweens::Kill(static_cast<const Object*>(s));
    s->color = Color::white();
    s->drawMode = SpriteRenderer::DrawMode::Sliced;
    // The shadow sticks out 0.2 units on each side: a picture of 8 x 10 gets 8.4 x 10.4.
    s->size = {width + 0.4f, height + 0.4f};
}

void ColoringSurroundManager::SetBack(float width, float height, const Struct::Item& item) {
    // An item with a picture background but no vector renderer to show it falls through to the
    // colour quad below.
    if (item.backIsImage && backImageSvgRenderer) {
        HasBackImage = true;
        backImageSvgRenderer->gameObject()->SetActive(true);
        backImageSvgRenderer->transform()->SetLocalScale({1, 1, 1});
        if (!content) return;
        Ref<ColoringSurroundManager> self(this);
        const int serial = loadSerial_;
        const std::string key = Utils::Pathes::GetBackContentKey(Utils::GameSessionData::CollectionId, item.itemName);
        // Counted before the request, so even an answer that comes at once finds its own load to
        // end.
        ++loading_;
        content->Load(key, ContentKind::VectorAsset).Then([self, serial, key](const TaskResult<ContentHandle>& r) {
            ColoringSurroundManager* m = self.get();
            if (m) m->LoadEnded(serial);
            if (!r.ok()) {
                LogWarning("[Coloring] background " + key + ": " + r.error());
                return;
            }
            ContentHandle h = r.value();
            // The picture may have changed, or the renderer gone, since the request; the handle
            // then goes straight back instead of replacing the current one.
            if (!m || serial != m->loadSerial_ || !m->backImageSvgRenderer) {
                if (m && m->content) m->content->Release(h);
                return;
            }
            m->_backHandle = h;
            m->backImageSvgRenderer->SetAsset(h.vectorAsset());
        });
        return;
    }
    if (MeshRenderer* q = backColorMeshRenderer.get()) {
        q->transform()->SetLocalScale({width, height, 1});
        BackColor = item.backColor();
        BackColor.a = 255;
        if (q->sharedMaterial()) q->sharedMaterial()->SetColor(ColorId, Color(BackColor));
    }
}

void ColoringSurroundManager::SetRasterBack(const Struct::Item& item) {
    if (!item.rasterBack || !rasterBackTexture || !content) return;
    Ref<ColoringSurroundManager> self(this);
    const int serial = loadSerial_;
    const std::string key = Utils::Pathes::GetRasterBackContentKey(Utils::GameSessionData::CollectionId, item.itemName);
    ++loading_;
    content->Load(key, ContentKind::Texture).Then([self, serial, key](const TaskResult<ContentHandle>& r) {
        ColoringSurroundManager* m = self.get();
        if (m) m->LoadEnded(serial);
        if (!r.ok()) {
            LogWarning("[Coloring] raster back " + key + ": " + r.error());
            return;
        }
        ContentHandle h = r.value();
        if (!m || serial != m->loadSerial_ || !m->rasterBackTexture || !h.texture()) {
            if (m && m->content) m->content->Release(h);
            return;
        }
        m->_rasterBackHandle = h;
        const auto& tex = h.texture();
        // The longer side becomes 10 units: 1,000 x 500 pixels at 100 per unit are 10 x 5.
        const float longer = static_cast<float>(std::max(tex->width(), tex->height()));
        m->rasterBackTexture->sprite =
            Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                           {0.5f, 0.5f}, longer / 10.0f);
    });
}

void ColoringSurroundManager::SetRasterFront(const Struct::Item& item) {
    if (!item.rasterFront || !rasterFrontTexture || !content) return;
    Ref<ColoringSurroundManager> self(this);
    const int serial = loadSerial_;
    const std::string key =
        Utils::Pathes::GetRasterFrontContentKey(Utils::GameSessionData::CollectionId, item.itemName);
    // Counted until the sprite is in place, decoding included.
    ++loading_;
    content->Load(key, ContentKind::Bytes).Then([self, serial, key](const TaskResult<ContentHandle>& r) {
        ColoringSurroundManager* m = self.get();
        if (!r.ok()) {
            // On this path and the ones below LoadEnded runs once, where the load's journey stops;
            // a successful answer leaves the count up until the decoding is over.
            if (m) m->LoadEnded(serial);
            LogWarning("[Coloring] raster front " + key + ": " + r.error());
            return;
        }
        ContentHandle h = r.value();
        if (!m || serial != m->loadSerial_ || !m->rasterFrontTexture) {
            if (m) m->LoadEnded(serial);
            if (m && m->content) m->content->Release(h);
            return;
        }
        // A line art is a large PNG: decoding it in a frame stalls that frame for tens of
        // milliseconds, so it is decoded on a worker and only becomes a sprite back here.
        const bool posted = FrontDecoder().Post([self, serial, key, h, bytes = std::string(h.bytes())]() mutable {
            // The worker reads its own copy of the bytes, so it does not depend on the handle's
            // content while it runs.
            DecodedFront d = DecodeFront(bytes, key);
            MainThread::Post([self, serial, key, h = std::move(h), d = std::move(d)]() mutable {
                ColoringSurroundManager* m = self.get();
                if (m) m->LoadEnded(serial);
                // Checked again because another picture may have been set up during the decoding.
                if (!m || serial != m->loadSerial_ || !m->rasterFrontTexture || !d.error.empty()) {
                    if (!d.error.empty()) LogWarning("[Coloring] raster front " + key + ": " + d.error);
                    if (m && m->content) m->content->Release(h);
                    return;
                }
                RasterFrontSprite front = FrontSprite(std::move(d));
                m->_rasterFrontHandle = h;
                m->rasterFrontTexture->sprite = front.sprite;
                // An ordinary image brings the default material, which replaces a distance-field
                // material left by the picture before.
                if (front.material) m->rasterFrontTexture->SetSharedMaterial(front.material);
            });
        });
        if (!posted) {
            // Quitting: the decoder takes no more work.
            m->LoadEnded(serial);
            // The worker's task held a copy of the handle, so this one is still there to give
            // back.
            if (m->content) m->content->Release(h);
        }
    });
}

void ColoringSurroundManager::SetActiveRasterBackTexture(bool active) {
    // Visibility only: the sprite and its handle stay as they are.
    if (SpriteRenderer* s = rasterBackTexture.get()) s->gameObject()->SetActive(active);
}

void ColoringSurroundManager::RefreshBounds() { SetBoundsColor(Color(1, 1, 1, 0)); }

// Takes back the finish sequence: both fades stop, the shadow is opaque again and the bars are
// invisible.
void ColoringSurroundManager::StartSurrounds() {
    if (SpriteRenderer* s = shadow.get()) {
        Tweens::Kill(static_cast<const Object*>(s));
        s->color = Color::white();
    }
    SetBoundsColor(Color(1, 1, 1, 0));
}

void ColoringSurroundManager::HideShadow() {
    SpriteRenderer* s = shadow.get();
    if (!s) return;
    Ref<SpriteRenderer> ref(s);
    // The tween is keyed by the pointer cast to Object, the same cast the Kill calls use, and
    // holds only a Ref, so it writes nothing once the shadow is gone.
    Tweens::ToAlpha(
        TweenTarget(static_cast<const Object*>(s)), [ref] { return ref ? ref->color : Color::clear(); },
        [ref](Color c) {
            if (ref) ref->color = c;
        },
        0.0f, kShowingFinalScreenTime * 0.75f)
        .SetDelay(kShowingFinalScreenTime * 0.1f);
}

void ColoringSurroundManager::ShowBounds() {
    TakeBoundsMaterial();
    if (!_boundsMaterial) return;
    // The closures share ownership of the material, so it outlives this component if the fade is
    // still running.
    auto material = _boundsMaterial;
    Tweens::To(
        TweenTarget(static_cast<const void*>(material.get())), [material] { return material->GetColor(ColorId); },
        [material](Color c) { material->SetColor(ColorId, c); }, Color::white(), kShowingFinalScreenTime * 0.5f);
}

void ColoringSurroundManager::FinishSurrounds() {
    HideShadow();
    ShowBounds();
}

void ColoringSurroundManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(watermark);
    visit(boundTemplate);
    visit(shadow);
    visit(backColorMeshRenderer);
    visit(backImageSvgRenderer);
    visit(rasterBackTexture);
    visit(rasterFrontTexture);
}

}  // namespace Tintora::Coloring
