/*
 * Recomputes one side, or the whole rect, from the ratio whenever layout runs, and asks for a
 * layout when a setting or its own rect changes. Apply's resizing raises rectChanged too, but
 * LayoutRebuilder ignores marks during a rebuild, so the two do not loop.
 */
#include "engine/ui/RatioFitter.hpp"

#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

RatioFitter::~RatioFitter() { Unsubscribe(); }

void RatioFitter::SetAspectMode(AspectMode m) {
    if (m == mode_) return;
    mode_ = m;
    SetDirty();
}

void RatioFitter::SetAspectRatio(float r) {
    // Written as a negation so that NaN is refused along with zero and negatives; Apply divides by
    // the ratio.
    if (r == ratio_ || !(r > 0.0f)) return;
    ratio_ = r;
    SetDirty();
}

void RatioFitter::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void RatioFitter::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        subscribed_ = rt;
        // Its own rect follows the parent's (fit modes) or one of its sides (the others).
        rt->rectChanged().Subscribe([this](RectTransform*) { SetDirty(); }, this);
    }
    SetDirty();
}

void RatioFitter::OnDisable() { Unsubscribe(); }

void RatioFitter::Unsubscribe() {
    // Goes through the remembered rect, which may already be gone when the destructor runs.
    if (RectTransform* rt = subscribed_.get()) rt->rectChanged().UnsubscribeOwner(this);
    subscribed_.Reset();
}

void RatioFitter::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !(ratio_ > 0.0f)) return;
    const Rect r = rt->rect();
    switch (mode_) {
        case AspectMode::None: break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / ratio_);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * ratio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            auto* parent = dynamic_cast<RectTransform*>(rt->parent());
            if (!parent) break;
            const Rect pr = parent->rect();
            // Parent 400 x 100, ratio 2: full width gives 400 x 200. Fitting finds 200 too tall
            // and takes 200 x 100; enveloping keeps 400 x 200.
            Vector2 size{pr.width, pr.width / ratio_};
            const bool fit = mode_ == AspectMode::FitInParent;
            if ((fit && size.y > pr.height) || (!fit && size.y < pr.height)) size = {pr.height * ratio_, pr.height};
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // The anchors span the parent, so sizeDelta is the difference: 200 - 400 = -200 across
            // in the fitted case.
            rt->SetSizeDelta({size.x - pr.width, size.y - pr.height});
            break;
        }
    }
}

}  // namespace Engine::UI
