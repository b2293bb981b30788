// Every component class the app and the engine register, copied the way Instantiate copies a
// template: each reference the class lists is pointed at an object of its type, half of them
// inside the template and half outside; the copy must point the inside ones at the copies of
// their targets and keep the outside ones, and show the same fields in a dump. And every object
// of the app's scenes, copied: no Ref of a copy may still point into what it was copied from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "app/scenes/ColoringScene.hpp"
#include "app/scenes/MenuScene.hpp"
#include "app/scenes/SnapCellsScene.hpp"
#include "app/scenes/StartScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace Engine;

namespace {

// Names down from root to the object, and for a component its place among its object's.
std::optional<std::string> PathUnder(const Object* o, const GameObject* root) {
    const GameObject* go = dynamic_cast<const GameObject*>(o);
    std::string tail;
    if (auto* c = dynamic_cast<const Component*>(o)) {
        go = c->gameObject();
        const auto& all = go->components();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == c) tail = "#" + std::to_string(i);
    }
    if (!go) return std::nullopt;
    std::string path;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        if (t->gameObject() == root) return path + tail;
        path = "/" + t->gameObject()->name() + path;
    }
    return std::nullopt;
}

// The first registered class a field of this type can hold, made once per field type.
const ComponentType* MakerFor(const ReferenceVisitor::Target& target) {
    static std::map<const ReferenceVisitor::Target*, const ComponentType*> known;
    auto it = known.find(&target);
    if (it != known.end()) return it->second;
    const ComponentType* found = nullptr;
    for (const ComponentType& type : ComponentTypes()) {
        if (!type.make) continue;
        auto probe = type.make();
        if (probe && !dynamic_cast<Transform*>(probe.get()) && target.accepts(probe.get())) {
            found = &type;
            break;
        }
    }
    known[&target] = found;
    return found;
}

class PopulateReferences final : public ReferenceVisitor {
public:
    PopulateReferences(GameObject* inside, GameObject* outside) : inside_(inside), outside_(outside) {}
    int unfilled = 0;

protected:
    Object* Visit(Object*, const Target& target) override {
        GameObject* home = (count_ % 2 == 0) ? inside_ : outside_;
        const std::string name = "Target" + std::to_string(count_++);
        GameObject* go = GameObject::Create(name, home->transform());
        if (target.accepts(go)) return go;
        if (target.accepts(go->transform())) return go->transform();
        GameObject* rect = GameObject::CreateWith<UI::RectTransform>(name + "Rect", home->transform());
        if (target.accepts(rect->transform())) return rect->transform();
        if (const ComponentType* type = MakerFor(target))
            if (Component* c = go->AddComponent(type->make()); c && target.accepts(c)) return c;
        ++unfilled;
        return nullptr;
    }

private:
    GameObject* inside_;
    GameObject* outside_;
    int count_ = 0;
};

class CollectReferences final : public ReferenceVisitor {
public:
    std::vector<Object*> seen;

protected:
    Object* Visit(Object* current, const Target&) override {
        seen.push_back(current);
        return current;
    }
};

std::vector<std::pair<std::string, std::string>> Fields(const Component& c) {
    std::vector<std::pair<std::string, std::string>> out;
    c.DumpFields(out);
    return out;
}

struct Registered {
    const ComponentType* type;
    std::string testName;
};

std::vector<Registered> Everything() {
    std::vector<Registered> out;
    std::map<std::string, int> seen;
    for (const ComponentType& type : ComponentTypes()) {
        std::string name(type.name);
        // A class template registers once per instantiation, under one name.
        if (int n = seen[name]++) name += "_" + std::to_string(n);
        out.push_back({&type, name});
    }
    return out;
}

class EveryComponent : public ::testing::TestWithParam<Registered> {
protected:
    void SetUp() override {
        World::Get().Shutdown();
        Time::Reset(std::make_shared<VirtualClock>());
    }
    void TearDown() override { World::Get().Shutdown(); }
};

TEST_P(EveryComponent, CopiesWithItsReferencesInsideMovedAndOutsideKept) {
    const ComponentType& type = *GetParam().type;
    if (!type.make) GTEST_SKIP() << type.name << " is abstract or needs arguments";
    auto made = type.make();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(typeid(*made), *type.type) << "made as another class: ENGINE_COMPONENT missing on it";

    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = nullptr;
    Component* original = nullptr;
    if (typeid(*made) == typeid(Transform)) {
        root = GameObject::Create("Root");
        original = root->transform();
    } else if (typeid(*made) == typeid(UI::RectTransform)) {
        root = GameObject::CreateWith<UI::RectTransform>("Root");
        original = root->transform();
    } else if (dynamic_cast<Transform*>(made.get())) {
        GTEST_SKIP() << "a transform of its own kind";
    } else {
        root = GameObject::Create("Root");
        original = root->AddComponent(std::move(made));
    }
    ASSERT_NE(original, nullptr);
    root->SetActive(false);  // a template: neither it nor its copy wakes

    PopulateReferences populate(root, outside);
    original->VisitReferences(populate);
    CollectReferences before;
    original->VisitReferences(before);

    const int handWritten = HandWrittenCopies();
    const int leftInTemplate = RefsLeftInTemplate();
    GameObject* copyRoot = Instantiate(root, nullptr);
    EXPECT_EQ(RefsLeftInTemplate(), leftInTemplate) << "a Ref of the copy, not listed, points into the template";
    ASSERT_NE(copyRoot, nullptr);
    // Only the implicit copy takes every field, including one added later.
    EXPECT_EQ(HandWrittenCopies(), handWritten)
        << type.name << ", a class it derives from or one its references were given has a hand-written copy "
        << "constructor";
    std::optional<std::string> where = PathUnder(original, root);
    ASSERT_TRUE(where.has_value());
    Component* copy = nullptr;
    for (const auto& c : copyRoot->components())
        if (PathUnder(c.get(), copyRoot) == where) copy = c.get();
    // A class with a member that cannot be copied (a unique_ptr, a request handle) is left out
    // of copies, with an error in the log.
    ASSERT_NE(copy, nullptr) << type.name << " has no copy: a member of it cannot be copied";
    ASSERT_NE(copy, original);
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(copy->TypeName(), original->TypeName());
    EXPECT_EQ(copy->enabled(), original->enabled());

    CollectReferences after;
    copy->VisitReferences(after);
    ASSERT_EQ(after.seen.size(), before.seen.size()) << "the copy lists other references";
    for (size_t i = 0; i < before.seen.size(); ++i) {
        Object* was = before.seen[i];
        Object* now = after.seen[i];
        SCOPED_TRACE("reference " + std::to_string(i));
        if (!was) {
            EXPECT_EQ(now, nullptr);
        } else if (auto* target = dynamic_cast<Component*>(was); target && !target->CloneComponent()) {
            continue;  // its class has no copy (skipped above on its own), so nothing to point at
        } else if (std::optional<std::string> path = PathUnder(was, root)) {
            EXPECT_NE(now, was) << "a reference into the template still points into it";
            EXPECT_EQ(PathUnder(now, copyRoot), path) << "points at another object of the copy";
        } else {
            EXPECT_EQ(now, was) << "a reference out of the template is kept";
        }
    }

    EXPECT_EQ(copy->DumpText(), original->DumpText());
    EXPECT_EQ(Fields(*copy), Fields(*original));
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryComponent, ::testing::ValuesIn(Everything()),
                         [](const ::testing::TestParamInfo<Registered>& info) { return info.param.testName; });

void Walk(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), out);
}

// Classes of the app's scenes that still hold a Ref their VisitReferences leaves out (mostly
// siblings found in Awake, on objects the app never copies). Each is a fault to mend by listing
// the field, or by making it PerInstance where Awake finds it anew; then it comes off this list.
const std::set<std::string>& StillLeavingRefs() {
    static const std::set<std::string> classes{"GameManager", "PictureLoadErrorDialog", "RemoteDataUpdater",
                                               "XmlLoader"};
    return classes;
}

// The menu's cells, the community rows and the palette buttons are copies of templates in these
// scenes; any object may be one, so each is copied, under a parent that keeps the copies asleep.
TEST(AppScenes, EveryObjectCopiesWithNoRefLeftPointingIntoIt) {
    if (!kChecksCopiedRefs) GTEST_SKIP() << "checked in debug builds";
    const auto data = std::filesystem::temp_directory_path() / ("tintora_scene_copies_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    struct SceneCase {
        const char* name;
        void (*build)(Scene&);
    };
    std::set<std::string> found;
    for (SceneCase c :
         {SceneCase{"start", Tintora::Scenes::BuildStartScene}, SceneCase{"menu", Tintora::Scenes::BuildMenuScene},
          SceneCase{"colouring", Tintora::Scenes::BuildColoringScene},
          SceneCase{"snap cells", Tintora::Scenes::BuildSnapCellsScene}}) {
        SCOPED_TRACE(c.name);
        World::Get().Shutdown();
        Time::Reset(std::make_shared<VirtualClock>());
        Application::SetPersistentDataPath(data.string());
        Scene scene;
        c.build(scene);
        std::vector<GameObject*> all;
        for (GameObject* root : World::Get().AllRoots()) Walk(root, all);
        ASSERT_GT(all.size(), 1u);
        GameObject* asleep = GameObject::Create("Copies");
        asleep->SetActive(false);

        LogCapture log;
        for (GameObject* go : all) Instantiate(go, asleep->transform());
        const std::string lead = "Instantiate: the copy of ";
        for (const auto& e : log.Entries()) {
            if (e.text.find(" in the template") == std::string::npos || e.text.rfind(lead, 0) != 0) continue;
            std::string cls = e.text.substr(lead.size(), e.text.find(' ', lead.size()) - lead.size());
            found.insert(cls);
            if (!StillLeavingRefs().count(cls)) ADD_FAILURE() << e.text;
        }
    }
    for (const std::string& cls : StillLeavingRefs())
        EXPECT_TRUE(found.count(cls)) << cls << " no longer leaves a Ref behind: take it off the list";
    World::Get().Shutdown();
    std::filesystem::remove_all(data);
}

TEST(ComponentRegistry, HoldsTheAppAndTheEngineClassesOnceEach) {
    std::map<std::string, int> byName;
    std::map<std::type_index, int> byType;
    for (const ComponentType& type : ComponentTypes()) {
        ++byName[std::string(type.name)];
        ++byType[std::type_index(*type.type)];
    }
    for (const char* name : {"Transform", "Image", "Button", "GeneralColoringManager", "FinishScreenManager",
                             "CategoriesGridAdapter", "UploadedItem"})
        EXPECT_EQ(byName[name], 1) << name;
    for (const auto& [type, n] : byType) EXPECT_EQ(n, 1) << type.name();
}

}  // namespace
