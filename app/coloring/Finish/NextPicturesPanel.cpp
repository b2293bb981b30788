/*
 * Slides the panel between its resting place and a raised position, following the finger and then
 * settling with tweens. Init measures both ends once, on the finish screen's showed event or at
 * the first drag, and the drag, show and hide code works from those values. While the panel is
 * closed, a coroutine nudges the holder; beginning a drag stops it, and the end of HidePanel's
 * tween starts it again.
 */
#include "app/coloring/Finish/NextPicturesPanel.hpp"

#include <cmath>

#include "app/coloring/Finish/FinishScreenManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void NextPicturesPanel::Awake() {
    if (FinishScreenManager* f = finishScreenManager.get())
        showedSub_ = f->onFinishScreenShowed.Subscribe([this] { Init(); }, this);
}

void NextPicturesPanel::OnDestroy() {
    KillTweens();
    if (FinishScreenManager* f = finishScreenManager.get()) f->onFinishScreenShowed.Unsubscribe(showedSub_);
}

void NextPicturesPanel::Start() {
    if (FinishScreenManager* f = finishScreenManager.get(); f && f->IsTablet()) SetPreviewsGridForTablet(3);
}

void NextPicturesPanel::OnEnable() { DoShake(); }

void NextPicturesPanel::OnDisable() { StopShake(); }

// Falls back to 1 for a missing canvas or a scale that is not positive, because callers divide by
// the result.
float NextPicturesPanel::ScaleFactor() const {
    const UI::Canvas* c = canvas.get();
    const float s = c ? c->scaleFactor() : 1.0f;
    return s > 0.0f ? s : 1.0f;
}

// Makes square cells that fill the screen's width. Pixels are first divided by the canvas scale to
// match the units of padding and spacing: 1536 pixels at scale 2 are 768 units, and with padding
// of 24 on both sides, spacing of 24 and 3 columns the side is (768 - 48 - 48) / 3 = 224.
void NextPicturesPanel::SetPreviewsGridForTablet(int columns) {
    UI::GridLayoutGroup* grid = previewsGrid.get();
    if (!grid || columns < 1) return;
    grid->SetConstraint(UI::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    const UI::RectOffset pad = grid->padding();
    const float side = (static_cast<float>(Screen::width()) / ScaleFactor() - static_cast<float>(pad.left) -
                        static_cast<float>(pad.right) - grid->spacing().x * static_cast<float>(columns - 1)) /
                       static_cast<float>(columns);
    grid->SetCellSize({side, side});
}

void NextPicturesPanel::Init() {
    // Measuring once matters: a later showed event could find the panel raised and take that for
    // its resting place.
    if (wasInitialized) return;
    auto* rt = dynamic_cast<UI::RectTransform*>(transform());
    if (!rt) return;
    // Set only after the RectTransform is found, so a call that failed can be repeated.
    wasInitialized = true;
    _rect = rt;
    dragThreshold = static_cast<float>(Screen::height()) * 0.1f;
    _initLocalPos = rt->localPosition();
    _initPos = rt->position();
    _initSize = rt->rect().size();
    const float scale = ScaleFactor();
    // Canvas units times scale give pixels, comparable with showY. A height of 800 at scale 2 is
    // 1600; with showY at 1800 the panel is too short, so its size delta becomes 1800 / 2 = 900
    // and 1800 is the target. A panel at least as tall as showY keeps its size and goes to the
    // screen's full height.
    heightPanel = _initSize.y * scale;
    const float showY = showingPosition ? showingPosition->position().y : static_cast<float>(Screen::height());
    if (heightPanel < showY) {
        targetPosY = showY;
        rt->SetSizeDelta({rt->sizeDelta().x, showY / scale});
    } else {
        targetPosY = static_cast<float>(Screen::height());
    }
    if (UI::RectTransform* h = holder.get()) _initHolderAnchPos = h->anchoredPosition();
}

void NextPicturesPanel::KillTweens() {
    if (UI::RectTransform* r = _rect.get()) Tweens::Kill(r);
    if (UI::Image* a = arrow.get()) Tweens::Kill(a);
    if (UI::RectTransform* h = holder.get()) Tweens::Kill(h);
}

void NextPicturesPanel::SetArrowAlpha(float alpha) {
    if (UI::Image* a = arrow.get()) {
        Color c = a->color();
        c.a = alpha;
        a->SetColor(c);
    }
}

void NextPicturesPanel::OnBeginDrag(UI::PointerEventData& data) {
    if (!wasInitialized) Init();
    startPos = data.position;
    StopShake();
}

// Follows the finger vertically only, never past either end: at 1750 with a target of 1800, a
// delta of 90 stops at 1800. The ends are sorted first because std::clamp needs its lower bound
// not to exceed the upper.
void NextPicturesPanel::OnDrag(UI::PointerEventData& data) {
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    Vector3 p = rt->position();
    const float low = std::min(_initPos.y, targetPosY);
    const float high = std::max(_initPos.y, targetPosY);
    p.y = std::clamp(p.y + data.delta.y, low, high);
    p.x = _initPos.x;
    p.z = 0.0f;
    rt->SetPosition(p);
}

// Settles by the net vertical distance since the drag began. With a threshold of 192 pixels,
// pulling a closed panel up by 250 opens it and by 100 drops it back; an open one pulled down by
// 100 returns to the top. A net distance of zero takes the downward branch.
void NextPicturesPanel::OnEndDrag(UI::PointerEventData& data) {
    const float d = data.position.y - startPos.y;
    const bool isLong = std::fabs(d) > dragThreshold;
    if (d > 0) {
        if (wasPanelShown) return;
        if (isLong)
            ShowPanel();
        else
            HidePanel();
    } else if (wasPanelShown) {
        if (isLong)
            HidePanel();
        else
            ShowPanel();
    }
}

void NextPicturesPanel::ShowPanel() {
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    // Set before the tween starts, so a shake routine still waiting ends at its next wake-up.
    wasPanelShown = true;
    KillTweens();
    if (UI::Image* a = arrow.get()) {
        Ref<UI::Image> ref(a);
        Tweens::ToAlpha(
            TweenTarget(a), [ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
                if (UI::Image* i = ref.get()) i->SetColor(c);
            },
            0.0f, timeToMovePanel);
    }
    Vector3 target = rt->position();
    target.y = targetPosY;
    Tweens::Move(rt, target, timeToMovePanel);
}

void NextPicturesPanel::HidePanel() {
    UI::RectTransform* rt = _rect.get();
    if (!rt) return;
    wasPanelShown = false;
    KillTweens();
    if (UI::Image* a = arrow.get()) {
        Ref<UI::Image> ref(a);
        Tweens::ToAlpha(
            TweenTarget(a), [ref] { return ref ? ref->color() : Color(); },
            [ref](Color c) {
                if (UI::Image* i = ref.get()) i->SetColor(c);
            },
            1.0f, timeToMovePanel);
    }
    // Nudging resumes only once the panel has arrived. The Ref covers a panel destroyed during the
    // tween.
    Ref<NextPicturesPanel> self(this);
    Tweens::LocalMove(rt, _initLocalPos, timeToMovePanel).OnComplete([self] {
        if (NextPicturesPanel* p = self.get()) p->DoShake();
    });
}

// Resets without animation and, unlike HidePanel, does not restart the nudging. Before Init there
// is no _rect, so the position stays untouched.
void NextPicturesPanel::HidePanelImmediately() {
    KillTweens();
    SetArrowAlpha(1.0f);
    if (UI::RectTransform* rt = _rect.get()) rt->SetLocalPosition(_initLocalPos);
    wasPanelShown = false;
}

void NextPicturesPanel::DoShake() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // Stopping the previous routine first keeps two from nudging the same holder.
    StopCoroutine(shake_);
    shake_ = StartCoroutine(this, ShakeRoutine());
}

void NextPicturesPanel::StopShake() {
    StopCoroutine(shake_);
    shake_ = {};
    KillTweens();
}

Routine NextPicturesPanel::ShakeRoutine() {
    while (true) {
        co_await WaitForSeconds(timeBettweenShake);
        if (wasPanelShown) co_return;
        UI::RectTransform* h = holder.get();
        if (!h) co_return;
        // Until Init has stored the holder's place, it is read afresh in each cycle.
        if (!wasInitialized) _initHolderAnchPos = h->anchoredPosition();
        Ref<UI::RectTransform> ref(h);
        auto get = [ref] { return ref ? ref->anchoredPosition().y : 0.0f; };
        auto set = [ref, x = _initHolderAnchPos.x](float y) {
            if (UI::RectTransform* r = ref.get()) r->SetAnchoredPosition({x, y});
        };
        const float y0 = _initHolderAnchPos.y;
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::To(TweenTarget(h), get, set, y0 + 20.0f, 0.1f).SetEase(Ease::Linear));
        s.Append(Tweens::To(TweenTarget(h), get, set, y0, 0.2f).SetEase(Ease::Linear));
        s.Append(Tweens::To(TweenTarget(h), get, set, y0 + 20.0f, 0.1f).SetEase(Ease::Linear));
        s.Append(Tweens::To(TweenTarget(h), get, set, y0, 0.2f).SetEase(Ease::Linear));
        // Ties the sequence to the holder, which is how KillTweens finds it.
        s.SetTarget(TweenTarget(h));
        // Matches the sequence's length, 0.1 + 0.2 + 0.1 + 0.2 seconds, so the next wait begins
        // when the nudge is over; with the default interval a cycle takes 5.6 seconds.
        co_await WaitForSeconds(0.6f);
    }
}

void NextPicturesPanel::VisitReferences(ReferenceVisitor& visit) {
    visit(finishScreenManager);
    visit(showingPosition);
    visit(canvas);
    visit(arrow);
    visit(holder);
    visit(moreInMenu);
    visit(previewsGrid);
}

}  // namespace Tintora::Coloring
