// What a component's implicit copy takes to Instantiate's copy and what it leaves behind.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerInstance.hpp"
#include "tests/engine/core/CoreTestSupport.hpp"

using namespace Engine;
using CoreTest::CoreFixture;

namespace {

// Holds one field of each kind that a copy has to treat: plain values, an event, references, and
// values that belong to a single instance. The class declares no copy constructor, so the tests
// see what the implicit one does.
class Holder : public Component {
    ENGINE_COMPONENT(Holder)
public:
    int setting = 1;
    std::string label = "start";
    Event<int> changed;
    Ref<GameObject> single;
    GameObject* raw = nullptr;
    std::vector<Ref<Component>> many;

    // The value given here is also what a copy made by Instantiate starts with, whatever the
    // template holds by then.
    PerInstance<int> runs{3};
    PerInstance<std::string> cache = "empty";
    PerInstance<std::vector<int>> seen;
    // A bare unique_ptr member would delete the implicit copy constructor of the whole class; the
    // wrapper keeps the class copyable.
    PerInstance<std::unique_ptr<int>> owned;
    PerInstance<std::vector<std::unique_ptr<int>>> ownedMany;
    PerInstance<uint64_t> subscription{0};
    PerInstance<Ref<GameObject>> found;

    // Lists the three plain references so that a copy can have them remapped. The field found is
    // left out because a copy starts with it empty.
    void VisitReferences(ReferenceVisitor& visit) override {
        visit(single);
        visit(raw);
        visit(many);
    }
};

// Copies itself field by field, as components did before: a field added later and left out
// of the list is lost in every copy.
class HandCopied : public Component {
    ENGINE_COMPONENT(HandCopied)
public:
    int listed = 1;
    int addedLater = 1;
    HandCopied() = default;
    // Names only listed, so addedLater gets its default of 1 in every copy.
    HandCopied(const HandCopied& other) : Component(other), listed(other.listed) {}
};

// The same in a base class that is not registered; the class made from it copies implicitly.
class HandCopiedBase : public Component {
    ENGINE_COMPONENT_BASE(HandCopiedBase)
public:
    int addedLater = 1;

protected:
    HandCopiedBase() = default;
    // Passes on only the Component part, so here too addedLater starts again at 1.
    HandCopiedBase(const HandCopiedBase& other) : Component(other) {}
};

// Its own copy constructor is implicit and takes own along, but it calls the handwritten one of
// the base, which loses addedLater.
class OnHandCopiedBase : public HandCopiedBase {
    ENGINE_COMPONENT(OnHandCopiedBase)
public:
    int own = 1;
};

// Lists one of its references and forgets the others, wherever they are held.
class Forgetful : public Component {
    ENGINE_COMPONENT(Forgetful)
public:
    // Puts a Ref behind an int, inside a vector element, where it is not a direct field of the
    // component.
    struct Pair {
        int n = 0;
        Ref<Transform> where;
    };
    Ref<GameObject> listed;
    Ref<GameObject> forgotten;
    std::vector<Pair> forgottenInside;
    std::optional<Ref<Component>> forgottenMaybe;

    // Only listed is visited; the other references have to be found by the check for what still
    // points into the template.
    void VisitReferences(ReferenceVisitor& visit) override { visit(listed); }
};

// One template with a child, and an object outside it, so that a reference can be aimed into the
// copied tree or past it.
struct Tree {
    GameObject* tpl;
    GameObject* child;
    GameObject* outside;
    Holder* holder;
};

// Each call builds new objects, so the cases of a loop do not affect one another.
Tree MakeTemplate() {
    Tree s{};
    s.tpl = GameObject::Create("Tpl");
    s.child = GameObject::Create("Child", s.tpl->transform());
    s.outside = GameObject::Create("Outside");
    s.holder = s.tpl->AddComponent<Holder>();
    s.tpl->SetActive(false);
    return s;
}

TEST_F(CoreFixture, ACopyTakesEveryFieldButWhatBelongsToTheInstance) {
    Tree s = MakeTemplate();
    Holder& h = *s.holder;
    h.setting = 7;
    h.label = "set";
    // Every value set here differs from its initial one, 9 against 3 for example, so a field that
    // was copied can be told from one that was reset.
    h.runs = 9;
    h.cache = "filled";
    h.seen.push_back(4);
    h.owned = std::make_unique<int>(5);
    h.ownedMany.push_back(std::make_unique<int>(6));
    h.subscription = 42;
    h.found = s.outside;

    Holder* copy = Instantiate(s.tpl)->GetComponent<Holder>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->setting, 7);
    EXPECT_EQ(copy->label, "set");
    // Back to what the fields started with, not what the template holds now.
    EXPECT_EQ(copy->runs, 3);
    EXPECT_EQ(copy->cache, "empty");
    EXPECT_TRUE(copy->seen.empty());
    EXPECT_EQ(copy->owned, nullptr);
    EXPECT_TRUE(copy->ownedMany.empty());
    EXPECT_EQ(copy->subscription, 0u);
    EXPECT_EQ(copy->found.get(), nullptr);
    // The template keeps its own.
    EXPECT_EQ(h.runs, 9);
    EXPECT_EQ(h.cache, "filled");
    ASSERT_NE(h.owned, nullptr);
    EXPECT_EQ(*h.owned, 5);
    EXPECT_EQ(h.found.get(), s.outside);

    // An ordinary copy of such a field, outside Instantiate, is a copy of its value.
    auto runs = h.runs;
    auto cache = h.cache;
    EXPECT_EQ(runs, 9);
    EXPECT_EQ(cache, "filled");
}

TEST_F(CoreFixture, ACopyStartsWithNoSubscribersOnItsEvents) {
    Tree s = MakeTemplate();
    std::vector<int> heard;
    s.holder->changed.Subscribe([&](int v) { heard.push_back(v); });
    Holder* copy = Instantiate(s.tpl)->GetComponent<Holder>();
    EXPECT_TRUE(copy->changed.Empty());
    // If the copy shared the subscriber, heard would be {1, 2}. Only the template's own event
    // reaches it.
    copy->changed.Raise(1);
    s.holder->changed.Raise(2);
    EXPECT_EQ(heard, std::vector<int>{2});
}

// A target inside the template becomes its counterpart in the copy, and a target outside stays the
// same object. This holds for a Ref, a raw pointer and the elements of a vector.
TEST_F(CoreFixture, EveryKindOfReferenceIsRemappedIntoTheCopyOrKept) {
    struct Case {
        const char* name;
        bool inside;
    };
    for (Case c : {Case{"inside", true}, Case{"outside", false}}) {
        SCOPED_TRACE(c.name);
        Tree s = MakeTemplate();
        GameObject* target = c.inside ? s.child : s.outside;
        s.holder->single = target;
        s.holder->raw = target;
        // The null must stay null at its place, and the holder itself always lies inside the
        // template, so the last element is remapped in both cases.
        s.holder->many = {target->transform(), nullptr, s.holder};

        GameObject* copyRoot = Instantiate(s.tpl);
        Holder* copy = copyRoot->GetComponent<Holder>();
        // Searched from the root of the copy, so the template's child of the same name cannot be
        // found by mistake.
        GameObject* expected = c.inside ? copyRoot->transform()->Find("Child")->gameObject() : s.outside;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(copy->single.get(), expected);
        EXPECT_EQ(copy->raw, expected);
        ASSERT_EQ(copy->many.size(), 3u);
        EXPECT_EQ(copy->many[0].get(), expected->transform());
        EXPECT_EQ(copy->many[1].get(), nullptr);
        EXPECT_EQ(copy->many[2].get(), copy) << "a reference to itself goes to the copy itself";
    }
}

TEST_F(CoreFixture, AReferenceLeftOutOfTheListIsFoundStillPointingIntoTheTemplate) {
    // Without the check compiled in, nothing is counted or logged and the cases below could not
    // hold.
    if (!kChecksCopiedRefs) GTEST_SKIP() << "checked in debug builds";
    struct Case {
        const char* name;
        // The setters capture nothing, so they convert to plain function pointers.
        void (*set)(Forgetful&, GameObject* target);
        bool inside;
        int found;
    };
    // The number at the end is how many references should be reported. A listed one is remapped
    // and one leading out of the template is legitimate, so both give 0. In the vector case only
    // the second element counts, since the first is null.
    const Case cases[] = {
        {"a listed reference", [](Forgetful& f, GameObject* t) { f.listed = t; }, true, 0},
        {"a forgotten field", [](Forgetful& f, GameObject* t) { f.forgotten = t; }, true, 1},
        {"in a structure in a vector",
         [](Forgetful& f, GameObject* t) {
             f.forgottenInside = {{1, nullptr}, {2, t->transform()}};
         },
         true, 1},
        {"in an optional", [](Forgetful& f, GameObject* t) { f.forgottenMaybe = Ref<Component>(t->transform()); }, true,
         1},
        {"to the holder itself", [](Forgetful& f, GameObject*) { f.forgottenMaybe = Ref<Component>(&f); }, true, 1},
        {"out of the template", [](Forgetful& f, GameObject* t) { f.forgotten = t; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree s = MakeTemplate();
        auto* forgetful = s.child->AddComponent<Forgetful>();
        // The component sits on the child while the target is the root or an object outside, so
        // the check has to know the whole template and not just the object that holds the
        // component.
        c.set(*forgetful, c.inside ? s.tpl : s.outside);

        LogCapture log;
        // The counter runs on across cases and tests, so only the difference means anything.
        const int before = RefsLeftInTemplate();
        GameObject* copy = Instantiate(s.tpl);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(RefsLeftInTemplate() - before, c.found);
        // The message must appear exactly when something was found, and a new capture in each
        // round keeps earlier messages out.
        EXPECT_EQ(log.Contains(LogLevel::Error, "the copy of Forgetful on Child still refers to"), c.found > 0);
        if (c.found) { EXPECT_TRUE(log.Contains("list that Ref in VisitReferences")); }
    }
}

TEST_F(CoreFixture, AHandWrittenCopyIsToldFromTheImplicitOne) {
    struct Case {
        const char* name;
        // Each lambda spells out its return type: one returning Holder* would not convert to this
        // pointer type.
        Component* (*add)(GameObject*);
        bool handWritten;
    };
    const Case cases[] = {
        {"implicit", [](GameObject* go) -> Component* { return go->AddComponent<Holder>(); }, false},
        {"its own", [](GameObject* go) -> Component* { return go->AddComponent<HandCopied>(); }, true},
        {"its base's", [](GameObject* go) -> Component* { return go->AddComponent<OnHandCopiedBase>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tpl = GameObject::Create("Tpl");
        c.add(tpl);
        tpl->SetActive(false);
        const int before = HandWrittenCopies();
        ASSERT_NE(Instantiate(tpl), nullptr);
        // Each template holds one component under test, so the counter rises by one or not at all.
        // A handwritten copy in a base class counts just like one in the class itself.
        EXPECT_EQ(HandWrittenCopies() - before, c.handWritten ? 1 : 0);
    }
    // What such a copy does: the field added later is not taken.
    GameObject* tpl = GameObject::Create("Tpl");
    // Both fields are set to 2, so the 1 found in the copy is the default and not the template's
    // value.
    tpl->AddComponent<HandCopied>()->addedLater = 2;
    tpl->AddComponent<OnHandCopiedBase>()->addedLater = 2;
    tpl->SetActive(false);
    GameObject* copy = Instantiate(tpl);
    EXPECT_EQ(copy->GetComponent<HandCopied>()->addedLater, 1);
    EXPECT_EQ(copy->GetComponent<OnHandCopiedBase>()->addedLater, 1);
}

// Moving a field takes its value along, whether or not the value can be copied: a list handed
// on ("auto visible = std::move(visible_)"), a vector of fields growing.
TEST(PerInstanceTest, AMoveTakesTheValueAndLeavesTheFieldEmpty) {
    PerInstance<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    // A move must not reset the value as Instantiate does: the pointer to 5 has to arrive, and the
    // source is left null.
    PerInstance<std::unique_ptr<int>> taken = std::move(owned);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
    EXPECT_EQ(owned, nullptr);

    PerInstance<std::vector<int>> list;
    list.assign({1, 2, 3});
    // The result is again a PerInstance, made by its move constructor, so list ends up empty.
    auto handed = std::move(list);
    EXPECT_EQ(handed, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.empty());

    std::vector<PerInstance<std::unique_ptr<int>>> many;
    // Nothing is reserved, so the vector moves its elements to larger storage several times on the
    // way to 20. A unique_ptr cannot be copied, and a move that reset the value would leave nulls
    // behind.
    for (int i = 0; i < 20; ++i) many.emplace_back(std::make_unique<int>(i));
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(many[i], nullptr) << i;
        EXPECT_EQ(*many[i], i);
    }
}

TEST_F(CoreFixture, EveryComponentClassIsRegisteredAndMadeByName) {
    const ComponentType* holder = nullptr;
    const ComponentType* transform = nullptr;
    for (const ComponentType& t : ComponentTypes()) {
        // Compares the type itself and not the name, so the name check below is a separate test.
        if (*t.type == typeid(Holder)) holder = &t;
        if (*t.type == typeid(Transform)) transform = &t;
    }
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "Holder");
    ASSERT_NE(holder->make, nullptr);
    auto* go = GameObject::Create("Made");
    // make() creates a component that belongs to no object yet, and AddComponent attaches that
    // same instance, as the pointer comparison shows.
    Component* made = go->AddComponent(holder->make());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(go->GetComponent<Holder>(), made);
    // A null component is refused with a null result, and so is a second Transform.
    EXPECT_EQ(go->AddComponent(nullptr), nullptr);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(go->AddComponent(transform->make()), nullptr) << "an object has one transform";
}

}  // namespace
