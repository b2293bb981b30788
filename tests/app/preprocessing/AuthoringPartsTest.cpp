// The authoring scene's parts on their own, drawn for real where they draw: the preview framing
// controls and the picture's record.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ColoringViewSupport.hpp"
#include "RenderTestSupport.hpp"
#include "app/coloring/Model/SvgUtils.hpp"
#include "app/core/Struct/Korvel/Collections.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/preprocessing/PreprocessingItemsData.hpp"
#include "app/preprocessing/PreprocessingPreviewManager.hpp"
#include "app/preprocessing/PreprocessingSurroundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;
using namespace Tintora::Coloring;
using namespace Tintora::Preprocessing;

namespace {

// useOnlyFreeMode is a static shared by the whole program, so the fixture turns it off for its
// tests and puts the earlier value back afterwards.
class AuthoringParts : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Tweens::Reset();
        saved = Tintora::Utils::SvgUtils::useOnlyFreeMode;
        Tintora::Utils::SvgUtils::useOnlyFreeMode = false;
    }
    // Objects go first, then the tweens and routines that may still refer to them, and the base
    // fixture comes last, in reverse of SetUp.
    void TearDown() override {
        World::Get().Shutdown();
        Tweens::Reset();
        Routines::Reset();
        Tintora::Utils::SvgUtils::useOnlyFreeMode = saved;
        RenderFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Value of useOnlyFreeMode found by SetUp; the initial true is overwritten before a test body
    // runs.
    bool saved = true;
};

}  // namespace

// The pan speed follows from the numbers: one unit in 100 frames is 0.01 a frame. The five frames
// after the stop would add 0.05, far beyond the tolerance, if the pan went on.
TEST_F(AuthoringParts, HoldingUpForOneHundredFramesMovesThePreviewOneUnitAndAnyReleaseStopsEveryPan) {
    GameObject* go = GameObject::Create("PreprocessingPreviewManager");
    // Held inactive until previewCamera is assigned, so the component does not become active
    // without its camera.
    go->SetActive(false);
    auto* preview = go->AddComponent<PreprocessingPreviewManager>();
    auto* cam = go->AddComponent<Camera>();
    cam->SetEnabled(false);
    preview->previewCamera = cam;
    go->SetActive(true);
    preview->ResetPreview();
    EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, -20}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f);

    preview->MoveCameraUp();
    Frames(100);
    preview->StopMoveCamera();
    Frames(5);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-6f);

    // Two pans at once; releasing one of them stops both.
    preview->MoveCameraLeft();
    // Ten frames of both pans give x = -0.1 and y = 1.0 - 0.1 = 0.9. The ten frames after the
    // single stop would double those moves if either pan survived it.
    preview->MoveCameraDown();
    Frames(10);
    preview->StopMoveCamera();
    Frames(10);
    EXPECT_NEAR(go->transform()->position().x, -0.1f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 0.9f, 1e-4f);
    EXPECT_FALSE(preview->isMoveCam);
}

// Fifty frames take the size from 5.0 to 4.5, again 0.01 a frame. Seven hundred more would reach
// -2.5 without the lower limit, and an orthographic size of zero or less gives no usable view.
TEST_F(AuthoringParts, ZoomingInStopsAtASmallPositiveSize) {
    GameObject* go = GameObject::Create("PreprocessingPreviewManager");
    auto* preview = go->AddComponent<PreprocessingPreviewManager>();
    auto* cam = go->AddComponent<Camera>();
    cam->SetEnabled(false);
    preview->previewCamera = cam;
    preview->ResetPreview();
    preview->ZoomCamera();
    Frames(50);
    preview->StopZoomCamera();
    EXPECT_NEAR(cam->orthographicSize, 4.5f, 1e-3f);
    preview->ZoomCamera();
    Frames(700);  // far past zero
    EXPECT_FLOAT_EQ(cam->orthographicSize, PreprocessingPreviewManager::MinOrthographicSize);
    preview->StopZoomCamera();
    // Zooming out from the limit must work, so that reaching it does not leave the camera stuck
    // there.
    preview->ZoomOutCamera();
    Frames(10);
    EXPECT_GT(cam->orthographicSize, PreprocessingPreviewManager::MinOrthographicSize);
}

// The record holds the colour as text, so rewriting it needlessly would change its spelling. The
// lower-case "#fff4e0" must survive a change of alpha alone, while a real change is written in
// upper case.
TEST_F(AuthoringParts, TheBackgroundColourIsWrittenOnlyWhenItsRedGreenOrBlueChanged) {
    GameObject* go = GameObject::Create("PreprocessingSurroundManager");
    auto* surround = go->AddComponent<PreprocessingSurroundManager>();
    GameObject* quad = AddSquare("BackColor", Color::white(), {0, 0, 2});
    surround->backColorMeshRenderer = quad->GetComponent<MeshRenderer>();
    Tintora::Struct::Item item("fish_color");
    item.backColorStr = "#fff4e0";
    surround->SetItem("Animals", 1, item);
    EXPECT_EQ(surround->record().collectionName, "animals");
    surround->SetSize(10, 8);
    EXPECT_EQ(surround->BackColor, (Color32{255, 244, 224, 255}));

    Material* m = surround->backColorMeshRenderer->sharedMaterial().get();
    m->SetColor("_Color", Color(Color32{255, 244, 224, 10}));  // alpha alone
    surround->SetNewColor();
    EXPECT_EQ(surround->record().backColorStr, "#fff4e0");
    // The blue value 0x0C checks that a channel below 16 keeps its leading zero, giving "#12AB0C"
    // and not "#12ABC".
    m->SetColor("_Color", Color(Color32{0x12, 0xAB, 0x0C, 255}));
    surround->SetNewColor();
    EXPECT_EQ(surround->record().backColorStr, "#12AB0C");
}

// The first word is read as the id and the remaining words, joined by single spaces, form the
// name. A lone word yields no name even when it is not a number: "animals" gives 0 and an empty
// name. A first word that is no number gives id 0 but is still dropped, so "x1 sea" leaves "sea".
TEST(CollectionNames, SplitIntoIdAndWords) {
    struct Case {
        const char* full;
        int id;
        const char* name;
    };
    for (const Case& c : {Case{"12 animals", 12, "animals"}, Case{"3  big  cats ", 3, "big cats"},
                          Case{"animals", 0, ""}, Case{"x1 sea", 0, "sea"}, Case{"", 0, ""}, Case{"7", 7, ""}}) {
        // Starts at -1, which no case expects, so a call that leaves the id untouched is noticed.
        int id = -1;
        std::string name;
        PreprocessingSurroundManager::SplitCollectionName(c.full, id, name);
        EXPECT_EQ(id, c.id) << c.full;
        EXPECT_EQ(name, c.name) << c.full;
    }
}

// The type field and the object agree with each other here, both being Collections. The refusal
// comes from SaveAsXml needing Categories, and it is reported through the return value and the
// error text.
TEST(CatalogueRecords, ACatalogueOfTheOtherKindIsNotWritten) {
    GameObject* go = GameObject::Create("PreprocessingItemsData");
    auto* items = go->AddComponent<PreprocessingItemsData>();
    items->itemsDataType = ItemsDataType::Collections;
    items->itemsData = std::make_shared<Tintora::Struct::Korvel::Collections>();
    Tintora::Struct::LibraryItem record(Tintora::Struct::Item("fish_color"), 1, "animals");
    std::string error;
    EXPECT_FALSE(PreprocessingSurroundManager::SaveAsXml(*items, record, error));
    EXPECT_EQ(error, "ItemsData is not Categories");
    // Plain TESTs have no fixture to clear the world, so the object is removed by hand before the
    // next test.
    World::Get().Shutdown();
}

TEST(CatalogueRecords, AFolderGivenInsteadOfAFileStillWritesTheCatalogueNamedOnTheCommandLine) {
    GameObject* go = GameObject::Create("PreprocessingItemsData");
    auto* items = go->AddComponent<PreprocessingItemsData>();
    items->Configure("/tmp/tintora-project/catalogue.json");
    items->useAutoNaming = true;
    // The chosen path is cleared after Configure, with automatic naming on. Init has to come back
    // to the configured path, and the type is then Collections for this .json name. The test
    // compares these values only and saves nothing itself.
    items->SetPathToItemsWithExtension("");
    items->Init();
    EXPECT_EQ(items->PathToItemsWithExtension(), "/tmp/tintora-project/catalogue.json");
    EXPECT_EQ(items->itemsDataType, ItemsDataType::Collections);
    World::Get().Shutdown();
}

TEST(CatalogueRecords, ANewEntryOfACollectionWithoutANameIsOnlyOnTheAllPage) {
    const std::string path = ::testing::TempDir() + "/authoring-parts-records.xml";
    // Removes what an aborted earlier run may have left, since old entries would break the count
    // of two below.
    std::remove(path.c_str());
    GameObject* go = GameObject::Create("PreprocessingItemsData");
    auto* items = go->AddComponent<PreprocessingItemsData>();
    items->Configure(path);
    items->Init();
    items->LoadLocalItemsData();
    // The unnamed record is saved first as "pic_a", then "Big Cats" as "pic_b". Both go through
    // the same items object, so the second save has to keep the first entry.
    for (const char* name : {"", "Big Cats"}) {
        Tintora::Struct::LibraryItem record(Tintora::Struct::Item(std::string("pic_") + (*name ? "b" : "a")), 4, name);
        std::string error;
        ASSERT_TRUE(PreprocessingSurroundManager::SaveRecord(*items, record, error)) << error;
    }
    auto* categories = dynamic_cast<Tintora::Struct::Vindel::Categories*>(items->itemsData.get());
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->structure.items.size(), 2u);
    // A new entry goes to the front: pic_b was saved last and sits at index 0.
    const auto& named = *categories->structure.items[0];
    const auto& unnamed = *categories->structure.items[1];
    EXPECT_EQ(named.itemName, "pic_b");
    // A named collection adds its lower-cased name as a second tag, while the record without a
    // name has "all" alone.
    ASSERT_EQ(named.tags.tag.size(), 2u);
    EXPECT_EQ(named.tags.tag[1].name, "big cats");
    ASSERT_EQ(unnamed.tags.tag.size(), 1u);
    EXPECT_EQ(unnamed.tags.tag[0].name, "all");
    std::remove(path.c_str());
    World::Get().Shutdown();
}
