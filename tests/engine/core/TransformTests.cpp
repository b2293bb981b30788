#include "CoreTestSupport.hpp"

using namespace Engine;
using namespace CoreTest;

static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CoreFixture, WorldPlacementFollowsParents) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    c->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(c->transform()->position(), {10, 2, 0});
    ExpectNear(c->transform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    ExpectNear(p->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    c->transform()->SetPosition({0, 0, 0});
    ExpectNear(c->transform()->position(), {0, 0, 0});
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(CoreFixture, SetParentKeepsWorldOrLocalPlacement) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->transform()->SetPosition({5, 5, 0});
    b->transform()->SetPosition({1, 1, 0});
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition(), {-4, -4, 0});
    auto* c = GameObject::Create("C");
    c->transform()->SetPosition({1, 1, 0});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->position(), {6, 6, 0});
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(c->scene(), a->scene());
    ExpectNear(c->transform()->position(), {6, 6, 0});
}

TEST_F(CoreFixture, PathsAndSiblingOrder) {
    auto* root = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("BottomPanel", root->transform());
    auto* done = GameObject::Create("DoneButton", panel->transform());
    auto* back = GameObject::Create("BackButton", panel->transform());
    EXPECT_EQ(root->transform()->Find("BottomPanel/DoneButton"), done->transform());
    EXPECT_EQ(root->transform()->Find("BottomPanel/Missing"), nullptr);
    done->SetActive(false);
    EXPECT_EQ(root->transform()->Find("BottomPanel/DoneButton"), done->transform()) << "finds inactive too";
    EXPECT_EQ(back->transform()->GetSiblingIndex(), 1);
    back->transform()->SetAsFirstSibling();
    EXPECT_EQ(panel->transform()->GetChild(0), back->transform());
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(panel->transform()->GetChild(1), back->transform());
    EXPECT_TRUE(back->transform()->IsChildOf(root->transform()));

    LogCapture log;
    root->transform()->SetParent(back->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
