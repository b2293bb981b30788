// The two colour modifiers drawn through the real vector renderer in a headless window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/coloring/View/ColorsModifier.hpp"
#include "app/coloring/View/SVGLayersColorsModifier.hpp"
#include "engine/vector/VectorRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

using namespace Engine;
using RenderTest::Rgb;
using Tintora::Coloring::ColorsModifier;
using Tintora::Coloring::SVGLayersColorsModifier;

namespace {

VectorShape Box(float x0, float y0, float x1, float y1, Color32 fill) {
    // Corners run counter-clockwise from the lower left, and both triangles share the diagonal
    // 0-2. The bounds are taken from the vertices, so they are updated after those are set.
    VectorShape s;
    s.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.fill = fill;
    s.UpdateBounds();
    return s;
}

// Left layer red; right layer blue with a second shape above it.
std::shared_ptr<const VectorAsset> TwoLayers() {
    auto a = std::make_shared<VectorAsset>();
    a->canvas = Rect(-5, -5, 10, 10);
    a->layers.push_back({"left", {Box(-4, -2, -1, 2, {255, 0, 0, 255})}});
    a->layers.push_back({"right", {Box(1, -2, 4, 2, {0, 0, 255, 255}), Box(1, 3, 4, 4, {0, 0, 255, 255})}});
    return a;
}

// Grey is 128 because a float channel of 0.5 becomes 127.5 and rounds up.
const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kGrey{128, 128, 128};

class ColorModifiersTest : public RenderTest::RenderFixture {
protected:
    template <class M>
    M* MakePicture() {
        GameObject* go = GameObject::Create("Picture");
        // The renderer has its asset before the modifier joins the same object; nothing else
        // connects the two. The pointer is kept so that tests can ask whether a redraw is pending.
        renderer = go->AddComponent<VectorRenderer>();
        renderer->SetAsset(TwoLayers());
        return go->AddComponent<M>();
    }
    // Left layer, right layer's first and second shape.
    void Expect(Rgb left, Rgb right, Rgb rightTop, const char* what) {
        // The samples are the centres of the three shapes. Taking the shot also draws the picture,
        // which clears the renderer's dirty flag; the isDirty checks in the tests count on that.
        const Image shot = Shot();
        EXPECT_EQ(AtWorld(shot, -2.5f, 0), left) << what;
        EXPECT_EQ(AtWorld(shot, 2.5f, 0), right) << what;
        EXPECT_EQ(AtWorld(shot, 2.5f, 3.5f), rightTop) << what;
    }
    VectorRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(ColorModifiersTest, LayerColoursCoverEveryShapeOfTheirLayer) {
    auto* m = MakePicture<SVGLayersColorsModifier>();
    // InitColors takes only the number of layers into account here: every entry starts white,
    // whatever the fills in the asset.
    m->InitColors(renderer->asset()->layers);
    ASSERT_EQ(m->_svgColors.size(), 2u);
    Expect(kWhite, kWhite, kWhite, "InitColors");

    m->SetColor32(1, {0, 255, 0, 255});
    // SetColor32 only stores the colour. Nothing is redrawn until UpdateRenderer, so several
    // layers can be changed for one redraw.
    EXPECT_FALSE(renderer->isDirty());
    m->UpdateRenderer();
    Expect(kWhite, kGreen, kGreen, "SetColor32 then UpdateRenderer");

    m->SetColor32AndUpdate(0, {255, 0, 0, 255});
    Expect(kRed, kGreen, kGreen, "SetColor32AndUpdate");

    // Indices and colours are matched by position: layer 1 gets blue and layer 0 green.
    m->SetColor32AndUpdate({1, 0}, {{0, 0, 255, 255}, {0, 255, 0, 255}});
    Expect(kGreen, kBlue, kBlue, "SetColor32AndUpdate pairwise");

    // Shorter arrays fill the first entries.
    m->SetCustomColors({{255, 255, 255, 255}});
    Expect(kWhite, kBlue, kBlue, "SetCustomColors");

    m->SetColors32AndUpdate({{255, 0, 0, 255}, {0, 255, 0, 255}});
    Expect(kRed, kGreen, kGreen, "SetColors32AndUpdate");
    EXPECT_EQ(m->GetColor(1), Color32(0, 255, 0, 255));
    // An index past the layers gives opaque white rather than an error.
    EXPECT_EQ(m->GetColor(7), Color32(255, 255, 255, 255));
}

TEST_F(ColorModifiersTest, SetColors32AndUpdateOfTheWrongLengthRedrawsWithoutChange) {
    auto* m = MakePicture<SVGLayersColorsModifier>();
    m->InitColors(renderer->asset()->layers);
    m->SetColors32AndUpdate({{255, 0, 0, 255}, {0, 255, 0, 255}});
    Expect(kRed, kGreen, kGreen, "before");
    // Lengths 0, 1 and 3 against two layers. Unlike SetCustomColors, a shorter list is not applied
    // in part.
    const std::vector<std::vector<Color32>> wrong = {
        {}, {{0, 0, 255, 255}}, {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}};
    for (const auto& colors : wrong) {
        // The flag must be down beforehand, or the check after the call would prove nothing.
        ASSERT_FALSE(renderer->isDirty());
        m->SetColors32AndUpdate(colors);
        EXPECT_TRUE(renderer->isDirty()) << colors.size() << " colours ask for a redraw";
        Expect(kRed, kGreen, kGreen, "after a wrong length");
        EXPECT_EQ(m->_svgColors, (std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}}));
    }
}

TEST_F(ColorModifiersTest, ALayerWithAnyChannelAt255IsNotColoured) {
    SVGLayersColorsModifier& m = *MakePicture<SVGLayersColorsModifier>();
    // The colours are written straight into the array, six for a picture of two layers, as
    // IsLayerColored looks only at the entry. Red, green or blue at 255 makes a layer uncoloured,
    // even pure red; alpha does not count, since {200, 200, 200, 255} is coloured. Transparent
    // black counts as coloured too.
    m._svgColors = {{200, 200, 255, 255}, {200, 200, 200, 255}, {255, 255, 255, 255},
                    {255, 0, 0, 255},     {0, 0, 0, 255},       {0, 0, 0, 0}};
    const bool expected[] = {false, true, false, false, true, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.IsLayerColored(i), expected[i]) << i;
    // Indices outside the array on either side are simply not coloured.
    EXPECT_FALSE(m.IsLayerColored(6));
    EXPECT_FALSE(m.IsLayerColored(-1));
}

TEST_F(ColorModifiersTest, FloatColoursApplyOnlyWithOneColourPerLayerAndKeepToTheSelection) {
    auto* m = MakePicture<ColorsModifier>();
    m->SetColors({Color(0, 1, 0, 1)});
    Expect(kRed, kBlue, kBlue, "a colour count other than the layer count leaves the picture alone");

    m->SetColors({Color(0, 1, 0, 1), Color(0.5f, 0.5f, 0.5f, 1)});
    Expect(kGreen, kGrey, kGrey, "every layer");

    m->useSelection = true;
    // Entry 9 has no layer and is ignored. Layer 0, left out of the selection, goes back to the
    // asset's red instead of keeping the green set before.
    m->layerSelection = {1, 9};
    m->SetColors({Color(0, 1, 0, 1), Color(0, 1, 0, 1)});
    Expect(kRed, kGreen, kGreen, "the selection only");

    // An empty list fails the count check, and the picture returns to its own fills; the last
    // colours are not kept, as they are in SVGLayersColorsModifier.
    m->SetColors({});
    Expect(kRed, kBlue, kBlue, "no colours");
}
