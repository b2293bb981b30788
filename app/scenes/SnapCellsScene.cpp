/*
 * Builds a canvas with two horizontal paging strips, one above the other, each holding
 * kSnapCellsPages pages numbered from 1. In the upper strip the page itself is the cell and
 * carries a layout width; in the lower one the pages stay plain and a card inside each is the
 * moving part. Both strips come from the same helper and get their paging control only after their
 * pages exist.
 */
#include "app/scenes/SnapCellsScene.hpp"

#include <string>

#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/menu/SnapCells/MyCell.hpp"
#include "app/menu/SnapCells/ScrollManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace Tintora::Scenes {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Tintora::Common;

// A masked strip with a scroll view and its row of pages; the paging control is added last.
RectTransform* Strip(const char* name, Transform* parent, float y, float height, RectTransform*& content) {
    // Anchor and pivot sit at the top centre, so a negative y counts down from the canvas top: y
    // -300 with height 320 covers 300 to 620, and y -800 with height 640 covers 800 to 1440.
    RectTransform* view = Rect(name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {1080, height});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* back = view->gameObject()->AddComponent<UI::Image>();
    back->SetColor(Color(1, 1, 1, 0.6f));
    // The strip's own image takes the touches; the faces and cards on it switch theirs off, so a
    // drag that starts on one still lands on the strip.
    back->raycastTarget = true;
    // The pivot is on the left edge, so a change of the row's width extends it to the right.
    content = Rect("Content", view, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    return view;
}

}  // namespace

void BuildSnapCellsScene(Scene& scene) {
    (void)scene;
    const UiTheme& theme = UiTheme::Get();
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("SnapCellsCanvas");
    canvasGo->AddComponent<UI::Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Zero matches the width alone, so the 1080-wide strips fill the screen's width at any aspect
    // ratio.
    scaler->matchWidthOrHeight = 0.0f;
    auto* background = Stretch("Background", canvasGo->transform())->gameObject()->AddComponent<UI::Image>();
    background->SetColor(theme.background);

    // The widening cells: each page is a cell whose layout width follows the selection. The
    // row is the paging control's own, so no layout group moves the pages under it.
    RectTransform* rowContent = nullptr;
    RectTransform* row = Strip("CellsStrip", canvasGo->transform(), -300, 320, rowContent);
    for (int i = 0; i < kSnapCellsPages; ++i) {
        RectTransform* page =
            Rect(("Cell" + std::to_string(i)).c_str(), rowContent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1080, 0});
        // Stretched to the page's height less 40: 20 units stay free above and below, which leaves
        // 280 of the strip's 320.
        RectTransform* face = Rect("Face", page, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {MyCell::kWidth * 2, -40});
        RoundedImage(face, 40, i % 2 ? theme.accent : Color(0.49f, 0.72f, 0.62f, 1.0f))->raycastTarget = false;
        Label(Stretch("Number", face), std::to_string(i + 1), 96, theme.onAccent);
        page->gameObject()->AddComponent<LayoutElement>()->SetMinWidth(MyCell::kWidth);
        page->gameObject()->AddComponent<MyCell>();
    }
    // Added after the loop, so the control finds all the pages in the row.
    row->gameObject()->AddComponent<::HorizontalScrollSnap>();
    auto* cells = row->gameObject()->AddComponent<ScrollManager>();
    cells->_content = rowContent;

    // The sliding cards: a card on each page, moving aside for the one the row rests on.
    RectTransform* cardsContent = nullptr;
    RectTransform* cardsView = Strip("CardsStrip", canvasGo->transform(), -800, 640, cardsContent);
    auto* cards = cardsView->gameObject()->AddComponent<ScrollManager2>();
    for (int i = 0; i < kSnapCellsPages; ++i) {
        RectTransform* page =
            Rect(("Page" + std::to_string(i)).c_str(), cardsContent, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1080, 0});
        RectTransform* card = Rect("Card", page, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {MyCell2::kCenter, 0}, {700, 480});
        RoundedImage(card, 48, theme.surface)->raycastTarget = false;
        Label(Stretch("Number", card), std::to_string(i + 1), 140, theme.text);
        // Filled in page order: cells[i] is the card on page i.
        cards->cells.emplace_back(card->gameObject()->AddComponent<MyCell2>());
    }
    // The manager was added before it had cells or a control, so it is switched off and on below
    // to go through enabling again with both set.
    cards->scroll = cardsView->gameObject()->AddComponent<::HorizontalScrollSnap>();
    // Listening starts with the control in place.
    cards->gameObject()->SetActive(false);
    cards->gameObject()->SetActive(true);
}

}  // namespace Tintora::Scenes
