#include "CoreTestSupport.hpp"

using namespace Engine;
using namespace CoreTest;
using V = std::vector<std::string>;

TEST_F(CoreFixture, NewComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"A:Awake", "A:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (V{"A:Start", "A:Update", "A:LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (V{"A:Update", "A:LateUpdate"}));
}

// Each case sets something up, runs one frame in which an Update does something to a second
// object, and checks what both objects heard in that frame and the next.
struct MidFrameCase {
    const char* name;
    std::function<void(GameObject* b)> duringUpdate;
    V thisFrame;
    V nextFrame;
};

class MidFrame : public CoreFixture, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrame, Order) {
    const auto& tc = GetParam();
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    auto* ra = a->AddComponent<Recorder>();
    Frame();
    Take();
    bool done = false;
    ra->onUpdate = [&](Recorder&) {
        if (!done) {
            done = true;
            tc.duringUpdate(b);
        }
    };
    Frame();
    auto j = Take();
    V onlyB;
    for (auto& s : j)
        if (s.rfind("B", 0) == 0 || s.rfind("C", 0) == 0) onlyB.push_back(s);
    EXPECT_EQ(onlyB, tc.thisFrame) << tc.name;
    Frame();
    onlyB.clear();
    for (auto& s : Take())
        if (s.rfind("B", 0) == 0 || s.rfind("C", 0) == 0) onlyB.push_back(s);
    EXPECT_EQ(onlyB, tc.nextFrame) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, MidFrame,
    ::testing::Values(
        // B updates before A (made first), so A's doing shows from LateUpdate on.
        MidFrameCase{"disable",
                     [](GameObject* b) { b->GetComponent<Recorder>()->SetEnabled(false); },
                     {"B:Update", "B:OnDisable"},
                     {}},
        MidFrameCase{"deactivate", [](GameObject* b) { b->SetActive(false); }, {"B:Update", "B:OnDisable"}, {}},
        MidFrameCase{"destroy at end of frame",
                     [](GameObject* b) { Destroy(b); },
                     {"B:Update", "B:LateUpdate", "B:OnDisable", "B:OnDestroy"},
                     {}},
        MidFrameCase{"destroy at once",
                     [](GameObject* b) { DestroyImmediate(b); },
                     {"B:Update", "B:OnDisable", "B:OnDestroy"},
                     {}},
        MidFrameCase{"add a component: it starts next frame",
                     [](GameObject*) { GameObject::Create("C")->AddComponent<Recorder>(); },
                     {"B:Update", "C:Awake", "C:OnEnable", "B:LateUpdate"},
                     {"C:Start", "B:Update", "C:Update", "B:LateUpdate", "C:LateUpdate"}},
        MidFrameCase{"re-enable a started component: no Update until next frame",
                     [](GameObject* b) {
                         b->SetActive(false);
                         b->SetActive(true);
                     },
                     {"B:Update", "B:OnDisable", "B:OnEnable", "B:LateUpdate"},
                     {"B:Update", "B:LateUpdate"}},
        MidFrameCase{"child of destroyed parent goes too",
                     [](GameObject* b) {
                         GameObject::Create("C", b->transform())->AddComponent<Recorder>();
                         Destroy(b);
                     },
                     {"B:Update", "C:Awake", "C:OnEnable", "B:LateUpdate", "B:OnDisable", "C:OnDisable", "B:OnDestroy",
                      "C:OnDestroy"},
                     {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(CoreFixture, InactiveObjectAwakesOnlyWhenActivated) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"C:Awake", "C:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (V{"C:Start", "C:Update", "C:LateUpdate"}));
}

TEST_F(CoreFixture, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto* go = GameObject::Create("A");
    World::Get().BeginAwakeBatch();
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    World::Get().EndAwakeBatch();
    EXPECT_EQ(Take(), (V{"A:Awake"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (V{"A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (V{"A:OnDisable", "A:OnEnable", "A:Update", "A:LateUpdate"})) << "Start runs once only";
}

TEST_F(CoreFixture, RefReadsNullOnceDestructionTakesEffect) {
    auto* go = GameObject::Create("A");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    Ref<GameObject> g = go;
    Destroy(go);
    EXPECT_TRUE(r) << "still alive until the end of the frame";
    Frame();
    EXPECT_FALSE(r);
    EXPECT_FALSE(g);
    EXPECT_TRUE(r == nullptr);

    auto* other = GameObject::Create("B");
    Ref<GameObject> o = other;
    DestroyImmediate(other);
    EXPECT_FALSE(o);
}

TEST_F(CoreFixture, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Frame();
    Take();
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take(), (V{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(CoreFixture, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> g = GameObject::Create("A");
    Destroy(g.get(), 0.5f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(g);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(g);
}

TEST_F(CoreFixture, PauseReachesEveryActiveComponent) {
    GameObject::Create("A")->AddComponent<Recorder>();
    auto* off = GameObject::Create("B");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    Take();
    World::Get().SendApplicationPause(true);
    World::Get().SendApplicationPause(false);
    EXPECT_EQ(Take(), (V{"A:Pause", "A:Resume"}));
}

TEST_F(CoreFixture, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    auto* tpl = GameObject::Create("Cell");
    auto* label = GameObject::Create("Label", tpl->transform());
    auto* outside = GameObject::Create("Outside");
    auto* r = tpl->AddComponent<Recorder>();
    r->value = 7;
    r->peer = label;
    auto* lr = label->AddComponent<Recorder>();
    lr->peer = outside;
    tpl->transform()->SetLocalPosition({1, 2, 0});
    tpl->SetActive(false);
    Take();

    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    auto* copy = Instantiate(tpl, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Cell(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Take().empty()) << "an inactive copy does not awake";
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->value, 7);
    ASSERT_NE(cr->peer.get(), nullptr);
    EXPECT_EQ(cr->peer.get(), copy->transform()->Find("Label")->gameObject()) << "points into the copy";
    EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<Recorder>()->peer.get(), outside)
        << "references out of the tree stay";
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copy->transform()->position(), (Vector3{11, 2, 0}));

    copy->SetActive(true);
    EXPECT_EQ(Take(), (V{"Cell(Clone):Awake", "Cell(Clone):OnEnable", "Label:Awake", "Label:OnEnable"}));

    auto* kept = Instantiate(tpl, parent->transform(), true);
    EXPECT_EQ(kept->transform()->position(), (Vector3{1, 2, 0}));
    auto* asComponent = Instantiate(r, nullptr);
    ASSERT_NE(asComponent, nullptr);
    EXPECT_EQ(asComponent->value, 7);
}

TEST_F(CoreFixture, SceneBuilderWiresReferencesBeforeAwake) {
    int seen = -1;
    SceneManager::Register("Wired", [&](Scene&) {
        auto* go = GameObject::Create("A");
        auto* r = go->AddComponent<Recorder>();
        r->onAwake = [&](Recorder& self) { seen = self.value; };
        r->value = 42;
    });
    SceneManager::LoadScene("Wired");
    EXPECT_EQ(seen, -1) << "loads take effect at the start of the next frame";
    Frame();
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(Take(), (V{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}
