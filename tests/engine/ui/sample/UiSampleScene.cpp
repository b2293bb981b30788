/*
 * Builds a UI scene in code on a canvas of 1080x1920 reference units: texts and controls at fixed
 * places along the top, and a scrolling grid of numbered cells filling the rest. Register ties
 * Build to the scene's name, so loading that name creates the objects. The small helpers return
 * the rect or component they made, which lets Build nest them and wire a control to its graphics
 * in one line.
 */
#include "UiSampleScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/GridAdapter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

using namespace Engine;
using namespace Engine::UI;

namespace UiSample {
namespace {

struct CellVH : ViewsHolder {
    UI::Image* background = nullptr;
    Text* label = nullptr;
    // The path "Label" must match the child that Build puts under the cell template.
    void CollectViews() override {
        background = Find<UI::Image>("");
        label = Find<Text>("Label");
    }
};

class SampleGrid : public GridAdapter<GridParams, CellVH> {
    ENGINE_COMPONENT(SampleGrid)
protected:
    // Holders are recycled and arrive with the look of their former item, so both the colour and
    // the number are set on every call.
    void UpdateCellViewsHolder(CellVH& cell) override {
        const int i = cell.itemIndex;
        // Twelve tints repeat along the items: item 6 gives 0.5, so red and blue are both 0.65,
        // and item 12 starts again at 0.
        const float hue = static_cast<float>(i % 12) / 12.0f;
        cell.background->SetColor(Color(0.35f + 0.6f * hue, 0.55f, 0.95f - 0.6f * hue));
        cell.label->SetText(std::to_string(i + 1));
    }
};

// The cast is unchecked: the object must have been created with a RectTransform as its transform.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A child placed from the top-left corner of its parent, in reference units.
RectTransform* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    RectTransform* rt = Rt(GameObject::CreateWith<RectTransform>(name, parent));
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({w, h});
    // y counts down from the parent's top edge while the rect's axis points up, hence the minus:
    // 270 puts the top edge 270 units below the parent's.
    rt->SetAnchoredPosition({x, -y});
    return rt;
}

RectTransform* Stretch(const std::string& name, Transform* parent, float inset = 0.0f) {
    RectTransform* rt = Rt(GameObject::CreateWith<RectTransform>(name, parent));
    rt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: an inset of 22 in the
    // 110-unit toggle leaves 110 - 44 = 66. The margins are even only with a centred pivot, which
    // is not set here.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

UI::Image* Fill(RectTransform* rt, Color c) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetColor(c);
    return img;
}

Text* Label(RectTransform* rt, const std::string& text, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter,
            const char* language = nullptr) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    // Without a language the text keeps the font it starts with.
    if (language) t->SetFont(Font::ForLanguage(language));
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(align);
    // Captions lie over their controls, so they must not catch the pointer themselves.
    t->raycastTarget = false;
    return t;
}

}  // namespace

void Register() { SceneManager::Register(kSceneName, Build); }

void Build(Scene& scene) {
    (void)scene;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    Transform* root = canvas->transform();
    Fill(Stretch("Background", root), Color(0.12f, 0.13f, 0.16f));

    const Color ink = Color::white();
    Label(Box("Arabic", root, 40, 20, 1000, 120), "مرحبا بكم في تنتورا", 56, ink, TextAnchor::MiddleLeft, "ar");
    Label(Box("Japanese", root, 40, 140, 1000, 100), "ぬりえの時間です", 64, ink, TextAnchor::MiddleLeft, "ja");

    // Controls.
    RectTransform* button = Box("Button", root, 40, 270, 300, 110);
    auto* b = button->gameObject()->AddComponent<Button>();
    b->targetGraphic = Fill(button, Color::white());
    b->colors.normalColor = Color(0.25f, 0.55f, 0.95f);
    b->colors.highlightedColor = Color(0.35f, 0.62f, 1.0f);
    b->colors.pressedColor = Color(0.18f, 0.42f, 0.8f);
    Label(Stretch("Text", button), "Button", 48, ink);

    RectTransform* toggle = Box("Toggle", root, 380, 270, 110, 110);
    auto* tg = toggle->gameObject()->AddComponent<Toggle>();
    tg->targetGraphic = Fill(toggle, Color(0.9f, 0.9f, 0.9f));
    tg->graphic = Fill(Stretch("Checkmark", toggle, 22), Color(0.2f, 0.75f, 0.35f));
    tg->SetIsOnWithoutNotify(true);

    RectTransform* dropdown = Box("Dropdown", root, 530, 270, 510, 110);
    auto* dd = dropdown->gameObject()->AddComponent<Dropdown>();
    dd->targetGraphic = Fill(dropdown, Color(0.9f, 0.9f, 0.9f));
    dd->captionText = Label(Stretch("Label", dropdown, 16), "", 44, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);
    dd->options = {"Animals", "Flowers", "Mandalas"};
    // Comes after the caption and the options are assigned, since it fills the empty caption from
    // them.
    dd->RefreshShownValue();

    RectTransform* input = Box("InputField", root, 40, 420, 1000, 110);
    auto* in = input->gameObject()->AddComponent<InputField>();
    in->targetGraphic = Fill(input, Color(0.97f, 0.97f, 0.97f));
    in->textComponent = Label(Stretch("Text", input, 20), "", 44, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);
    in->placeholder = Label(Stretch("Placeholder", input, 20), "Type a name…", 44, Color(0.55f, 0.55f, 0.55f),
                            TextAnchor::MiddleLeft);

    // The recycled grid.
    RectTransform* cell = Box("Cell", root, 0, 0, 300, 300);
    Fill(cell, Color::white());
    Label(Stretch("Label", cell), "", 72, ink);
    // The cell serves only as the grid's template; left active, it would show as a stray white
    // square in the canvas's top-left corner.
    cell->gameObject()->SetActive(false);

    RectTransform* view = Rt(GameObject::CreateWith<RectTransform>("ScrollView", root));
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({40, 40});
    // The input field ends at 420 + 110 = 530 units from the top, so 570 leaves a gap of 40 below
    // it.
    view->SetOffsetMax({-40, -570});
    Fill(view, Color(0.2f, 0.21f, 0.25f));
    // Clips rows that are partly scrolled out, which would otherwise draw over the controls above.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* grid = view->gameObject()->AddComponent<SampleGrid>();
    grid->parameters.itemTemplate = cell->gameObject();
    // Three 300-unit cells, two gaps of 24 and 24 of padding on each side take 996 of the view's
    // 1000 units at the reference width.
    grid->parameters.maxCellsPerRow = 3;
    grid->parameters.cellSpacing = 24;
    grid->parameters.spacing = 24;
    grid->parameters.contentPadding = {24, 24, 24, 24};
    // Last, once the template and the layout values are in place. At 3 a row, 1000 cells make 334
    // rows, the last with a single cell.
    grid->ResetItems(kCells);
}

}  // namespace UiSample
