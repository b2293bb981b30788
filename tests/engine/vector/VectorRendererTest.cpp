// The vector renderer draws every layer in its fill colour and recolours through modifiers by
// rewriting colour entries, one per changed shape, never the mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/vector/VectorColorModifier.hpp"
#include "engine/vector/VectorRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

using namespace Engine;
using RenderTest::Rgb;

namespace {

VectorShape Box(float x0, float y0, float x1, float y1, Color32 fill) {
    VectorShape s;
    s.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    s.fill = fill;
    s.UpdateBounds();
    return s;
}

// Left box red, right box blue; the right layer has a second shape (a small box on top).
std::shared_ptr<VectorAsset> TwoLayers() {
    auto a = std::make_shared<VectorAsset>();
    a->canvas = Rect(-5, -5, 10, 10);
    a->layers.push_back({"left", {Box(-4, -2, -1, 2, {255, 0, 0, 255})}});
    a->layers.push_back({"right", {Box(1, -2, 4, 2, {0, 0, 255, 255}), Box(1, 3, 4, 4, {0, 0, 255, 255})}});
    return a;
}

// Per-layer colours like the app's modifiers: every shape of layer i gets colors[i] (entries
// with zero alpha are left alone), limited to the selection when useSelection is set.
class LayerColors : public VectorColorModifier {
    ENGINE_COMPONENT(LayerColors)
public:
    LayerColors() = default;
    LayerColors(const LayerColors&) = default;

    std::vector<Color32> colors;
    std::string tag;
    std::vector<std::string>* journal = nullptr;
    std::vector<bool> forces;

    void PrepareForRendering(std::vector<VectorLayer>& layers, const VectorAsset& asset, bool force) override {
        EXPECT_EQ(layers.size(), asset.layers.size());
        forces.push_back(force);
        if (journal) journal->push_back(tag);
        for (size_t i = 0; i < layers.size() && i < colors.size(); ++i) {
            if (colors[i].a == 0) continue;
            if (useSelection && std::find(layerSelection.begin(), layerSelection.end(), int(i)) == layerSelection.end())
                continue;
            for (VectorShape& s : layers[i].shapes) s.fill = colors[i];
        }
    }
};

constexpr Color32 kNone{0, 0, 0, 0};
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0}, kYellow{255, 255, 0};

class VectorRendererTest : public RenderTest::RenderFixture {
protected:
    VectorRenderer* MakePicture(GameObject*& go) {
        go = GameObject::Create("Picture");
        auto* r = go->AddComponent<VectorRenderer>();
        r->SetAsset(std::shared_ptr<const VectorAsset>(TwoLayers()));
        return r;
    }
    void ExpectColors(const Image& shot, Rgb left, Rgb right, Rgb rightTop) {
        EXPECT_EQ(AtWorld(shot, -2.5f, 0), left);
        EXPECT_EQ(AtWorld(shot, 2.5f, 0), right);
        EXPECT_EQ(AtWorld(shot, 2.5f, 3.5f), rightTop);
        EXPECT_EQ(AtWorld(shot, 0, 0), kBlack);  // between the layers
        EXPECT_EQ(AtWorld(shot, -2.5f, 3.5f), kBlack);
    }
};

TEST_F(VectorRendererTest, DrawsEveryLayerInItsFillAtItsTransform) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    ExpectColors(Shot(), kRed, kBlue, kBlue);
    EXPECT_EQ(r->colorTexture().entryCount(), 3);
    EXPECT_EQ(r->EntryIndex(1, 1), 2);
    EXPECT_EQ(r->EntryIndex(1, 2), -1);

    // Placed by its transform; the tint of the material multiplies.
    go->transform()->SetPosition({0, -3, 0});
    r->material()->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1.0f));
    const Image moved = Shot();
    EXPECT_TRUE(RenderTest::Near(AtWorld(moved, -2.5f, -3), {128, 0, 0}, 2)) << AtWorld(moved, -2.5f, -3);
    EXPECT_EQ(AtWorld(moved, -2.5f, 1.5f), kBlack);
}

TEST_F(VectorRendererTest, ColourChangeThroughAModifierRewritesOneEntry) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    auto* m = go->AddComponent<LayerColors>();
    ASSERT_EQ(r->modifiers().size(), 1u);
    m->colors = {{255, 255, 0, 255}, kNone};
    m->UpdateRenderer();
    ExpectColors(Shot(), kYellow, kBlue, kBlue);
    const uint64_t uploaded = r->colorTexture().uploadedEntryCount();
    const size_t prepared = m->forces.size();

    // Without a request nothing is prepared or uploaded again.
    Shot();
    EXPECT_EQ(m->forces.size(), prepared);
    EXPECT_EQ(r->colorTexture().uploadedEntryCount(), uploaded);

    // The left layer again: a one-shape layer is one entry.
    m->colors[0] = {0, 255, 0, 255};
    m->UpdateRenderer();
    ExpectColors(Shot(), kGreen, kBlue, kBlue);
    EXPECT_EQ(r->colorTexture().uploadedEntryCount(), uploaded + 1);
    EXPECT_EQ(m->forces.size(), prepared + 1);

    // Removing the modifier brings the asset's own colours back.
    DestroyImmediate(m);
    EXPECT_TRUE(r->modifiers().empty());
    ExpectColors(Shot(), kRed, kBlue, kBlue);
    EXPECT_EQ(r->layers()[0].shapes[0].fill, Color32(255, 0, 0, 255));
}

TEST_F(VectorRendererTest, ModifiersRunInOrderWithForceOnlyAfterANewAsset) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    std::vector<std::string> journal;
    auto* first = go->AddComponent<LayerColors>();
    auto* second = go->AddComponent<LayerColors>();
    first->tag = "first", second->tag = "second";
    first->journal = second->journal = &journal;
    first->colors = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    second->colors = {{0, 255, 0, 255}, {0, 255, 0, 255}};
    second->useSelection = true;
    second->layerSelection = {1};
    r->SetDirty();
    // The second overwrites the first where its selection reaches; the modifiers saw the
    // asset's fills, not the last frame's.
    ExpectColors(Shot(), kRed, kGreen, kGreen);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->forces, std::vector<bool>{true});

    second->layerSelection = {0};
    second->UpdateRenderer();
    ExpectColors(Shot(), kGreen, kRed, kRed);
    EXPECT_EQ(first->forces, (std::vector<bool>{true, false}));

    r->SetAsset(std::shared_ptr<const VectorAsset>(TwoLayers()));
    Shot();
    EXPECT_EQ(first->forces, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[4], "first");
}

TEST_F(VectorRendererTest, ModifiersFindTheirRendererAndCopiesKeepTheirOwn) {
    // A modifier added before the renderer joins it when the renderer wakes.
    auto* go = GameObject::Create("Picture");
    auto* early = go->AddComponent<LayerColors>();
    auto* r = go->AddComponent<VectorRenderer>();
    r->SetAsset(std::shared_ptr<const VectorAsset>(TwoLayers()));
    EXPECT_EQ(early->renderer.get(), r);
    ASSERT_EQ(r->modifiers(), std::vector<VectorColorModifier*>{early});
    early->colors = {kNone, {0, 255, 0, 255}};
    early->UpdateRenderer();

    GameObject* copy = Instantiate(go);
    copy->transform()->SetPosition({0, -10, 0});  // out of view
    auto* copyRenderer = copy->GetComponent<VectorRenderer>();
    auto* copyModifier = copy->GetComponent<LayerColors>();
    ASSERT_NE(copyRenderer, r);
    EXPECT_EQ(copyModifier->renderer.get(), copyRenderer);
    ASSERT_EQ(copyRenderer->modifiers(), std::vector<VectorColorModifier*>{copyModifier});
    copyModifier->colors = {{0, 255, 0, 255}, kNone};
    copyModifier->UpdateRenderer();
    Shot();
    EXPECT_EQ(copyRenderer->layers()[0].shapes[0].fill, Color32(0, 255, 0, 255));
    EXPECT_EQ(copyRenderer->layers()[1].shapes[0].fill, Color32(0, 0, 255, 255));
    // The original is untouched.
    ExpectColors(Shot(), kRed, kGreen, kGreen);
}

struct Dropper : VectorColorModifier {
    ENGINE_COMPONENT(Dropper)
public:
    void PrepareForRendering(std::vector<VectorLayer>& layers, const VectorAsset&, bool) override {
        layers[0].shapes[0].fill = Color32(0, 255, 0, 255);
        layers.pop_back();
    }
};

TEST_F(VectorRendererTest, AModifierThatChangesTheStructureIsUndone) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    go->AddComponent<Dropper>();
    r->SetDirty();
    ExpectColors(Shot(), kRed, kBlue, kBlue);
    EXPECT_EQ(r->layers().size(), 2u);
}

// A renderer in front of the picture drawing the left layer's very triangles: opaque green, or
// with no alpha at all, so a shot tells whether the picture left the red shape out.
MeshRenderer* AddCover(const VectorShape& shape, Color color, float z) {
    auto* go = GameObject::Create("Cover");
    go->transform()->SetPosition({0, 0, z});
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    for (const Vector2& v : shape.vertices) vertices.push_back({v.x, v.y, 0});
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(shape.triangles);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(RenderTest::ColorMaterial(color));
    return r;
}

TEST_F(VectorRendererTest, AShapeUnderAnOpaqueCoverIsLeftOutWithTheSamePixels) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    // Slanted edges, so that the pixels along them are the ones a rounding would change.
    go->transform()->SetRotation(Quaternion::Euler(0, 0, 17));
    const Image before = Shot();
    MeshRenderer* cover = AddCover(r->asset()->layers[0].shapes[0], Color(0, 1, 0, 1), -1);
    cover->transform()->SetRotation(Quaternion::Euler(0, 0, 17));
    const Image drawn = Shot();
    r->SetCover(cover);
    r->SetLayerCovered(0, true);
    EXPECT_EQ(r->CoveredLayerCount(), 1);
    const Image covered = Shot();
    EXPECT_EQ(covered.pixels, drawn.pixels);
    EXPECT_NE(drawn.pixels, before.pixels);

    // With no alpha the cover shows what is left below: nothing of the red shape.
    cover->SetSharedMaterial(RenderTest::ColorMaterial(Color(0, 1, 0, 0)));
    const Image hole = Shot();
    int red = 0;
    for (int y = 0; y < hole.height; ++y)
        for (int x = 0; x < hole.width; ++x) red += hole.Pixel(x, y)[0] > 0 && hole.Pixel(x, y)[2] == 0;
    EXPECT_EQ(red, 0);
    r->SetLayerCovered(0, false);
    EXPECT_EQ(Shot().pixels, before.pixels);
}

// A pass leaves the shape out only when it draws the cover too, after the picture, on the
// picture's own pixels; otherwise the picture stays whole.
TEST_F(VectorRendererTest, TheShapeIsLeftOutOnlyWhereTheCoverDrawsOverIt) {
    struct Case {
        const char* name;
        void (*change)(MeshRenderer& cover, Camera& camera);
        bool leftOut;
    };
    const Case cases[] = {
        {"cover in front", [](MeshRenderer&, Camera&) {}, true},
        {"cover nearer by much",
         [](MeshRenderer& c, Camera&) {
             c.transform()->SetPosition({0, 0, -9});
         },
         true},
        {"cover disabled", [](MeshRenderer& c, Camera&) { c.SetEnabled(false); }, false},
        {"cover inactive", [](MeshRenderer& c, Camera&) { c.gameObject()->SetActive(false); }, false},
        {"cover's layer not drawn",
         [](MeshRenderer& c, Camera& cam) {
             c.gameObject()->SetLayer(5);
             cam.cullingMask = ~(1u << 5);
         },
         false},
        {"cover behind the picture",
         [](MeshRenderer& c, Camera&) {
             c.transform()->SetPosition({0, 0, 1});
         },
         false},
        {"cover moved aside",
         [](MeshRenderer& c, Camera&) {
             c.transform()->SetPosition({0.01f, 0, -1});
         },
         false},
        {"cover scaled",
         [](MeshRenderer& c, Camera&) {
             c.transform()->SetLocalScale({1.001f, 1, 1});
         },
         false},
        {"cover destroyed", [](MeshRenderer& c, Camera&) { DestroyImmediate(c.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Shutdown();
        SetUp();
        GameObject* go = nullptr;
        VectorRenderer* r = MakePicture(go);
        MeshRenderer* cover = AddCover(r->asset()->layers[0].shapes[0], Color(0, 1, 0, 0), -1);
        r->SetCover(cover);
        r->SetLayerCovered(0, true);
        c.change(*cover, *camera);
        const Image shot = Shot();
        EXPECT_EQ(AtWorld(shot, -2.5f, 0), c.leftOut ? kBlack : kRed);
        EXPECT_EQ(AtWorld(shot, 2.5f, 0), kBlue);
    }
}

TEST_F(VectorRendererTest, OnlyACoveredLayersFirstShapeIsLeftOutAndANewAssetClearsIt) {
    GameObject* go = nullptr;
    VectorRenderer* r = MakePicture(go);
    MeshRenderer* cover = AddCover(r->asset()->layers[1].shapes[0], Color(0, 1, 0, 0), -1);
    r->SetCover(cover);
    r->SetLayerCovered(1, true);
    r->SetLayerCovered(7, true);  // no such layer
    r->SetLayerCovered(-1, true);
    EXPECT_EQ(r->CoveredLayerCount(), 1);
    ExpectColors(Shot(), kRed, kBlack, kBlue);

    // A copy draws its picture whole: the cover is the original's.
    GameObject* copy = Instantiate(go);
    copy->transform()->SetPosition({0, -5, 0});
    const Image both = Shot();
    EXPECT_EQ(AtWorld(both, 2.5f, 0), kBlack);
    EXPECT_EQ(AtWorld(both, 2.5f, -4.5f), kBlue);
    EXPECT_FALSE(copy->GetComponent<VectorRenderer>()->IsLayerCovered(1));
    DestroyImmediate(copy);

    r->SetAsset(std::shared_ptr<const VectorAsset>(TwoLayers()));
    EXPECT_EQ(r->CoveredLayerCount(), 0);
    ExpectColors(Shot(), kRed, kBlue, kBlue);
}

TEST_F(VectorRendererTest, NoAssetOrAnEmptyOneDrawsNothing) {
    auto* go = GameObject::Create("Empty");
    auto* r = go->AddComponent<VectorRenderer>();
    EXPECT_EQ(AtWorld(Shot(), 0, 0), kBlack);
    r->SetAsset(VectorAsset{});
    EXPECT_EQ(AtWorld(Shot(), 0, 0), kBlack);
    EXPECT_EQ(r->colorTexture().entryCount(), 0);
}

}  // namespace
