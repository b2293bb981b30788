/*
 * Holds an index into options and builds the open list anew at each Show. The list is a child of
 * the control, while the blocker that catches outside taps sits under the root canvas. Picks go
 * through Set, which clamps, updates the caption and then raises the event. A live list_ is what
 * counts as expanded, so Hide must drop both references together with the objects.
 */
#include "engine/ui/Dropdown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Engine::UI {

void Dropdown::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(captionText);
}

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; with none the value is 0.
    v = options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    // An unchanged index stops here, so after editing options in place the caption needs its own
    // RefreshShownValue call.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    // options is public and can shrink under value_, so the index is checked again and a stale one
    // shows empty text.
    if (Text* t = captionText.get())
        t->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)]
                                                                            : "");
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker is not a child of this control and would stay on the screen without this.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    // A second list would overwrite the references to the first, and Hide could no longer reach
    // it.
    if (isExpanded() || !isActiveAndEnabled()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root) return;

    // A clear sheet over the whole screen, just below the list: a tap outside closes the list.
    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
    auto* brt = static_cast<RectTransform*>(blocker->transform());
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    Canvas* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = ListSortingOrder - 1;
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    blocker->AddComponent<Button>()->onClick.Subscribe([this] { Hide(); }, this);
    blocker_ = blocker;

    GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", transform());
    auto* lrt = static_cast<RectTransform*>(list->transform());
    lrt->SetAnchors({0, 0}, {1, 0});
    lrt->SetPivot({0.5f, 1.0f});
    const float listHeight = itemHeight * static_cast<float>(options.size());
    lrt->SetSizeDelta({0, listHeight});
    lrt->SetAnchoredPosition({0, 0});
    // Opens above the control when the root canvas has no room for it below, and more above.
    if (const auto* rt = dynamic_cast<const RectTransform*>(transform()),
        *rootRt = dynamic_cast<const RectTransform*>(root->transform());
        rt && rootRt) {
        const auto c = rt->GetWorldCorners();
        const auto rc = rootRt->GetWorldCorners();
        const float h = rt->rect().height;
        // Corners are in world units and listHeight in local ones: a 40-unit control spanning 80
        // world units gives 2, so a 200-unit list needs 400.
        const float worldPerUnit = h > 0.0f ? (c[1].y - c[0].y) / h : 1.0f;
        const float below = c[0].y - rc[0].y, above = rc[1].y - c[1].y;
        // The slack keeps a list that fits exactly below the control from flipping on rounding;
        // when neither side has room, the larger wins, and a tie stays below.
        if (listHeight * worldPerUnit > below + 0.001f && above > below) {
            lrt->SetAnchors({0, 1}, {1, 1});
            lrt->SetPivot({0.5f, 0.0f});
            lrt->SetAnchoredPosition({0, 0});
        }
    }
    Canvas* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = ListSortingOrder;
    list->AddComponent<Image>()->SetColor(Color::white());
    list_ = list;

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i), lrt);
        auto* irt = static_cast<RectTransform*>(item->transform());
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1.0f});
        irt->SetSizeDelta({0, itemHeight});
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        Image* bg = item->AddComponent<Image>();
        bg->SetColor(static_cast<int>(i) == value_ ? Color(0.85f, 0.85f, 0.85f, 1) : Color::white());
        Button* b = item->AddComponent<Button>();
        b->targetGraphic = bg;
        const int index = static_cast<int>(i);
        b->onClick.Subscribe(
            [this, index] {
                // Picking the current option raises no event but still closes the list.
                SetValue(index);
                Hide();
            },
            this);
        GameObject* label = GameObject::CreateWith<RectTransform>("Item Label", irt);
        auto* trt = static_cast<RectTransform*>(label->transform());
        trt->SetAnchors({0, 0}, {1, 1});
        trt->SetSizeDelta({-20, 0});
        trt->SetAnchoredPosition({0, 0});
        Text* t = label->AddComponent<Text>();
        t->raycastTarget = false;
        t->SetText(options[i]);
        t->SetFontSize(itemFontSize);
        t->SetColor(Color::black());
        t->SetAlignment(TextAnchor::MiddleLeft);
    }
}

void Dropdown::Hide() {
    // Hidden at once (no more hits), gone at the end of the frame: the click that closes it may
    // still be running inside it.
    if (GameObject* l = list_.get()) {
        l->SetActive(false);
        Destroy(l);
    }
    if (GameObject* b = blocker_.get()) {
        b->SetActive(false);
        Destroy(b);
    }
    // Cleared now, though the objects live on until the frame ends, so isExpanded is false at once
    // and Show can build a new list.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace Engine::UI
