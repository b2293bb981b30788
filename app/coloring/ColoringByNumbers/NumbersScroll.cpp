/*
 * Builds a strip of palette buttons with matching progress bars from the picture's unique colours,
 * then keeps the two in step as entries are clicked, progress and finish. Init fills two vectors
 * indexed by colour id, and the other methods find their entry in them by that id, so slots are
 * never closed up when a colour is skipped or finished. A click reported by a button runs
 * OnButtonClick, which moves the selection and calls the action given to Init. Centring a wide
 * strip is put off to Update.
 */
#include "app/coloring/ColoringByNumbers/NumbersScroll.hpp"

#include <cmath>

#include "app/coloring/Model/ByNumbers/ByNumbersData.hpp"
#include "app/coloring/ColoringByNumbers/ByNumbersPaletteButton.hpp"
#include "app/coloring/ColoringByNumbers/ColorProgressManager.hpp"
#include "app/coloring/Model/ColoringConsts.hpp"
#include "app/common/DeviceCanvasScaler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace Tintora::Coloring {

void NumbersScroll::VisitReferences(ReferenceVisitor& visit) {
    visit(paletteColorTemplate);
    visit(canvasScaler);
    visit(colorProgressTemplate);
    visit(progressesParent);
}

void NumbersScroll::Awake() { _scrollRect = GetComponent<ScrollRect>(); }

// Without a scaler a width of 1080 stands in, so the centring still has a positive width to divide
// by.
float NumbersScroll::CanvasWidth() const {
    const Core::DeviceCanvasScaler* scaler = canvasScaler.get();
    return scaler ? scaler->GetCanvasWidth() : 1080.0f;
}

void NumbersScroll::RebuildLayout() {
    ScrollRect* scroll = _scrollRect.get();
    if (RectTransform* content = scroll ? scroll->content.get() : nullptr)
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

Vector2 NumbersScroll::ContentPosition() const {
    ScrollRect* scroll = _scrollRect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    return content ? content->anchoredPosition() : Vector2{};
}

void NumbersScroll::SetContentPosition(Vector2 position) {
    ScrollRect* scroll = _scrollRect.get();
    if (RectTransform* content = scroll ? scroll->content.get() : nullptr) content->SetAnchoredPosition(position);
}

// Half of the overhang, rounded down. If buttons and padding take 1500 on a canvas 1000 wide, the
// ratio is 1.5 and the result is floor(1000 × 0.5 × 0.5) = 250.
float NumbersScroll::CentredPosition(int count, float canvasWidth) {
    if (canvasWidth <= 0) return 0;
    const float ratio = (ColoringConsts::PaletteColorSize.x * static_cast<float>(count) + StripPadding) / canvasWidth;
    if (ratio <= 1.0f) return 0;
    return std::floor(canvasWidth * (ratio - 1.0f) * 0.5f);
}

void NumbersScroll::Init(const ByNumbersData& data, const ByNumbersPaletteColors& info,
                         std::function<void(int)> action) {
    _action = std::move(action);
    RebuildLayout();
    const std::vector<Color32> colors = data.GetUniqueColors();
    const size_t slots = colors.size();
    // Assigning drops the old references but does not destroy their objects, so a rebuild needs
    // RemoveAllButtons and RemoveAllProgresses beforehand.
    _paletteButtons.assign(slots, {});
    _colorProgresses.assign(slots, {});
    const float canvasWidth = CanvasWidth();
    ScrollRect* scroll = _scrollRect.get();
    Transform* content = scroll && scroll->content ? static_cast<Transform*>(scroll->content.get()) : transform();

    int count = 0;
    for (size_t c = 0; c < slots; ++c) {
        const int id = static_cast<int>(c);
        // A colour without layers leaves both its slots null. With layers for ids 0 and 2 only,
        // the vectors still have three slots and the buttons are named 1 and 3.
        if (data.GetCurrentLayersById(id).empty()) continue;
        const Color color = Color(colors[c]);
        if (Transform* parent = progressesParent.get(); parent && colorProgressTemplate) {
            ColorProgressManager* bar = Instantiate(colorProgressTemplate.get(), parent);
            bar->gameObject()->SetName("ColorProgress " + std::to_string(id + 1));
            bar->gameObject()->SetActive(true);
            bar->SetColor(color);
            bar->SetProgress(data.GetProgressByColorId(id));
            // Bars start hidden; SetSelected brings one up through Show.
            bar->gameObject()->SetActive(false);
            _colorProgresses[c] = bar;
        }
        if (!paletteColorTemplate) continue;
        ByNumbersPaletteButton* button = Instantiate(paletteColorTemplate.get(), content);
        button->gameObject()->SetName("PaletteColor " + std::to_string(id + 1));
        button->gameObject()->SetActive(true);
        button->Init(id, color);
        // info may list fewer colours than the palette has; entries past its end keep the label
        // colour they already have.
        if (c < info.colors.size() && info.colors[c].isBlack)
            if (Text* label = button->text.get()) label->SetColor(Color(ByNumbersPaletteButton::DarkNumberColor32));
        _paletteButtons[c] = button;
        button->onPaletteButtonClick.Subscribe([this](int clicked) { OnButtonClick(clicked); }, this);
        ++count;
    }

    if (refreshPosition) {
        const float x = CentredPosition(count, canvasWidth);
        if (x > 0) {
            RebuildLayout();
            _pendingPosition = {x, 0};
            _positionFrames = 2;
        }
    }
}

// Init sets the counter to 2: the first Update lowers it to 1 and returns, the second reaches 0,
// moves the content and sets -1, so later frames leave the player's scrolling alone.
void NumbersScroll::Update() {
    if (_positionFrames < 0) return;
    if (--_positionFrames > 0) return;
    _positionFrames = -1;
    SetContentPosition(_pendingPosition);
}

// The action runs after the buttons have changed but before the bars do, so code inside it still
// finds the previous entry's bar selected. Old bars are deselected before the new one is selected;
// in the other order, clicking the same entry twice would end with its bar deselected.
void NumbersScroll::OnButtonClick(int id) {
    UnselectButtonsExcept(id);
    if (_action) _action(id);
    for (auto& bar : _colorProgresses)
        if (ColorProgressManager* p = bar.get(); p && p->isSelected()) p->SetDeselected();
    if (progressesParent)
        if (ColorProgressManager* p = Progress(id)) p->SetSelected();
}

// An id outside the vector and an empty slot both give null, so callers have one test to make.
ByNumbersPaletteButton* NumbersScroll::Button(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= _paletteButtons.size()) return nullptr;
    return _paletteButtons[static_cast<size_t>(id)].get();
}

ColorProgressManager* NumbersScroll::Progress(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= _colorProgresses.size()) return nullptr;
    return _colorProgresses[static_cast<size_t>(id)].get();
}

// An entry needs a button as well as a bar: bars are built even without a button template, and
// such bars are not updated here.
void NumbersScroll::SetPaletteProgress(int id, float amount) {
    if (!Button(id)) return;
    if (ColorProgressManager* p = Progress(id)) p->SetProgress(amount);
}

void NumbersScroll::AnimatePaletteProgress(int id, float amount) {
    if (!Button(id)) return;
    if (ColorProgressManager* p = Progress(id)) p->AnimateProgress(amount);
}

// Unlike OnButtonClick, this neither calls the stored action nor clears the other entries itself.
void NumbersScroll::SelectPaletteButton(int id) {
    if (ByNumbersPaletteButton* b = Button(id)) b->SetSelected();
    if (ColorProgressManager* p = Progress(id)) p->SetSelected();
}

void NumbersScroll::UnselectButtonsExcept(int id) {
    for (auto& ref : _paletteButtons)
        if (ByNumbersPaletteButton* b = ref.get()) b->SetSelectState(id);
}

void NumbersScroll::UnselectButtons() {
    for (auto& ref : _paletteButtons)
        if (ByNumbersPaletteButton* b = ref.get(); b && b->isSelected()) b->SetSelectState(false);
}

// The layout is rebuilt after the buttons are gone, so the content is measured without them.
void NumbersScroll::RemoveAllButtons() {
    for (auto& ref : _paletteButtons)
        if (ByNumbersPaletteButton* b = ref.get()) DestroyImmediate(b->gameObject());
    _paletteButtons.clear();
    RebuildLayout();
}

void NumbersScroll::RemoveAllProgresses() {
    for (auto& ref : _colorProgresses)
        if (ColorProgressManager* p = ref.get()) DestroyImmediate(p->gameObject());
    _colorProgresses.clear();
}

void NumbersScroll::FinishColor(int id) {
    ByNumbersPaletteButton* b = Button(id);
    if (!b) return;
    b->SetInactive();
    RectTransform* rt = b->buttonTransform.get();
    if (!rt) return;
    Ref<RectTransform> r(rt);
    Ref<NumbersScroll> self(this);
    // The tween outlives this call, so its callbacks hold Refs and test them, as the button or the
    // strip may be destroyed midway. Rebuilding the layout at each step lets the neighbours close
    // the gap while the button shrinks to nothing.
    Tweens::To(
        TweenTarget(rt), [r] { return r ? r->sizeDelta() : Vector2{}; },
        [self, r](Vector2 v) {
            if (!r) return;
            r->SetSizeDelta(v);
            if (NumbersScroll* s = self.get()) s->RebuildLayout();
        },
        Vector2{0, 0}, ColoringConsts::DisablingPaletteButtonTime)
        .SetEase(Ease::OutSine);
}

bool NumbersScroll::TryClick(int slot) {
    ByNumbersPaletteButton* b = Button(slot);
    if (!b || !b->IsActive()) return false;
    b->RaiseClick();
    return true;
}

// The search starts at id itself, so an entry that is still active is not past the last active
// one. With slots 0, 1 and 3 active, id 2 gives false and id 4 gives true.
bool NumbersScroll::WasLastActive(int id) const {
    for (int i = std::max(id, 0); i < static_cast<int>(_paletteButtons.size()); ++i)
        if (const ByNumbersPaletteButton* b = Button(i); b && b->IsActive()) return false;
    return true;
}

// When nothing is active from id onwards, the nearest active entry before it is clicked; otherwise
// the search goes forward and wraps round. With five slots and 0 and 2 active, id 4 tries 3, then
// clicks 2; with 0 and 3 active, id 1 tries 2, then clicks 3. False means that no other entry
// could be clicked.
bool NumbersScroll::ClickOnNextColor(int id) {
    const int slots = static_cast<int>(_paletteButtons.size());
    if (slots == 0) return false;
    if (WasLastActive(id)) {
        for (int i = std::min(id, slots) - 1; i >= 0; --i)
            if (TryClick(i)) return true;
        return false;
    }
    // Starting at 1 and stopping before slots leaves out id itself. The second modulo keeps a
    // negative id in range: id -3 with five slots and i = 1 gives -2, then 3.
    for (int i = 1; i < slots; ++i)
        if (TryClick(((id + i) % slots + slots) % slots)) return true;
    return false;
}

// The entry is finished first because WasLastActive counts id itself; while still active it would
// hide that nothing follows it.
bool NumbersScroll::FinishAndClickOnNextColor(int id) {
    FinishColor(id);
    return ClickOnNextColor(id);
}

// Raises the click without the IsActive test that TryClick makes.
void NumbersScroll::ClickOnColor(int id) {
    if (ByNumbersPaletteButton* b = Button(id)) b->RaiseClick();
}

}  // namespace Tintora::Coloring
