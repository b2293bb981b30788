// Layout groups, layout elements and fitters, settled one frame after a change.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/RatioFitter.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

using namespace Engine;
using namespace Engine::UI;
using namespace UiTest;

namespace {

// The child's rect in its parent's local space, by its bottom-left corner.
Rect InParent(RectTransform* child) {
    const Rect r = child->rect();
    const Vector3 p = child->localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

LayoutElement* Element(GameObject* go, float prefW, float prefH, float flexW = -1, float flexH = -1) {
    auto* e = go->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetFlexibleWidth(flexW);
    e->SetFlexibleHeight(flexH);
    return e;
}

class LayoutFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        // Pivot bottom left: local coordinates run from (0, 0) to (w, h).
        box = MakeRect("Box", canvas->transform(), 0, 0, 100, 100);
    }
    RectTransform* Child(const std::string& name) {
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, box)->transform());
    }
    GameObject* canvas = nullptr;
    RectTransform* box = nullptr;
};

TEST_F(LayoutFixture, VerticalGroupStacksPreferredHeightsInsidePaddingAndSpacing) {
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({5, 5, 10, 0});
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child("A");
    RectTransform* b = Child("B");
    RectTransform* c = Child("C");
    Element(a->gameObject(), 30, 20);
    Element(b->gameObject(), 40, 30);
    Element(c->gameObject(), 50, 10);
    Frame();
    // Widths stretch over the inner 90 (force expand width), heights are preferred, top down.
    EXPECT_EQ(InParent(a), Rect(5, 70, 90, 20));
    EXPECT_EQ(InParent(b), Rect(5, 36, 90, 30));
    EXPECT_EQ(InParent(c), Rect(5, 22, 90, 10));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 20 + 4 + 30 + 4 + 10);

    // Settled one frame after a change: an inactive child leaves the stack.
    b->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(InParent(c), Rect(5, 56, 90, 10));

    // Lower-centre alignment without width control keeps the children's own widths.
    b->gameObject()->SetActive(true);
    group->SetChildControlWidth(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildAlignment(TextAnchor::LowerCenter);
    a->SetSizeDelta({30, a->sizeDelta().y});
    Frame();
    EXPECT_EQ(InParent(c), Rect(50 - c->rect().width / 2, 0, c->rect().width, 10));
    EXPECT_EQ(InParent(a).x, 35);
}

TEST_F(LayoutFixture, HorizontalGroupSharesSurplusByFlexibleSize) {
    auto* group = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(10);
    RectTransform* a = Child("A");
    RectTransform* b = Child("B");
    Element(a->gameObject(), 20, 10, 1);
    Element(b->gameObject(), 10, 10, 3);
    Frame();
    // 100 - 10 spacing - 30 preferred = 60 surplus, shared 1:3.
    EXPECT_EQ(InParent(a), Rect(0, 0, 35, 100));
    EXPECT_EQ(InParent(b), Rect(45, 0, 55, 100));

    // An immediate rebuild needs no frame.
    box->SetSizeDelta({200, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_EQ(InParent(b), Rect(70, 0, 130, 50));  // 160 surplus: 40 a flexible unit
}

TEST_F(LayoutFixture, GridFillsRowsFromTheStartCornerWithAFixedColumnCount) {
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({20, 10});
    grid->SetSpacing({5, 2});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetPadding({1, 0, 3, 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Child("Cell" + std::to_string(i)));
    Frame();
    EXPECT_EQ(InParent(cells[0]), Rect(1, 87, 20, 10));
    EXPECT_EQ(InParent(cells[2]), Rect(51, 87, 20, 10));
    EXPECT_EQ(InParent(cells[3]), Rect(1, 75, 20, 10));
    EXPECT_EQ(InParent(cells[6]), Rect(1, 63, 20, 10));
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 1 + 3 * 20 + 2 * 5);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 3 + 3 * 10 + 2 * 2);

    // From the upper right, the first cell is the rightmost of the top row.
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    Frame();
    EXPECT_EQ(InParent(cells[0]), Rect(51, 87, 20, 10));

    // A new child joins at the next frame.
    RectTransform* extra = Child("Extra");
    Frame();
    EXPECT_EQ(InParent(extra).y, 63);
}

TEST_F(LayoutFixture, ContentSizeFitterSizesAGroupToItsChildren) {
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(2);
    auto* fitter = box->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    for (int i = 0; i < 4; ++i) {
        auto* e = Element(Child("Row")->gameObject(), 40, 15);
        e->SetMinWidth(25);
    }
    Frame();
    EXPECT_EQ(box->rect().size(), Vector2(25, 4 * 15 + 3 * 2));
    Element(Child("More")->gameObject(), 40, 30);
    Frame();
    EXPECT_FLOAT_EQ(box->rect().height, 4 * 15 + 30 + 4 * 2);
}

TEST_F(LayoutFixture, RatioFitterFollowsOneSideOrItsParent) {
    RectTransform* pic = Child("Picture");
    auto* fitter = pic->gameObject()->AddComponent<RatioFitter>();
    fitter->SetAspectRatio(2.0f);
    fitter->SetAspectMode(RatioFitter::AspectMode::WidthControlsHeight);
    pic->SetSizeDelta({60, 10});
    Frame();
    EXPECT_EQ(pic->rect().size(), Vector2(60, 30));

    fitter->SetAspectMode(RatioFitter::AspectMode::FitInParent);
    box->SetSizeDelta({100, 40});
    Frame();
    EXPECT_EQ(pic->rect().size(), Vector2(80, 40));
    fitter->SetAspectMode(RatioFitter::AspectMode::EnvelopeParent);
    Frame();
    EXPECT_EQ(pic->rect().size(), Vector2(100, 50));
    // The parent grows: the fitter follows by the next frame.
    box->SetSizeDelta({300, 40});
    Frame();
    EXPECT_EQ(pic->rect().size(), Vector2(300, 150));
}

}  // namespace
