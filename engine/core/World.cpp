/*
 * Runs the frame and owns the life of scenes, GameObjects and components. Step goes through loads
 * and starts, Update, LateUpdate and then destruction; requests made in between wait in queues for
 * their phase. Activation decides which components sit in participants_, the list the update
 * phases walk, and batches hold Awake back until a scene or copy is complete. Destroyed objects
 * are unlinked and marked dead first and freed later from the graveyard, so raw pointers held by
 * running callbacks stay valid meanwhile. Callbacks may change the world at many points, so loops
 * here use snapshots of Refs, fixed counts or queues moved aside.
 */
#include "engine/core/World.hpp"
#include "engine/core/ChangeEpoch.hpp"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Application.hpp"
#include "engine/core/FrameHooks.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

World& World::Get() {
    static World w;
    return w;
}

World::World() {
    // Kept outside scenes_, so FindScene, LoadedScenes and a single-mode load do not touch it.
    survivors_ = std::make_unique<Scene>();
    survivors_->SetName("DontDestroyOnLoad");
    survivors_->loaded_ = true;
}

// ---------------------------------------------------------------- frame

void World::FrameStart() {
    // Loads come before starts, so components of a scene loaded now get Start in this frame,
    // before their first Update.
    ProcessLoads();
    FrameHooks::Run(FramePhase::FrameStart);
    RunStarts();
}

void World::RunStarts() {
    // Components made by a Start also start in this phase; those made later wait a frame.
    while (!pendingStart_.empty()) {
        // Moved aside because Start may queue more components while the batch is walked; the outer
        // loop then picks those up.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared before the checks, so a component disabled before its Start can be queued
            // again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->participating_) continue;
            // Set before the call, so Start runs once even if it disables and enables its own
            // component.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::UpdatePhase() {
    ++iterating_;
    // The count is fixed at the start and the list is indexed, because Update may append
    // components and move the storage. Components that join during the pass are left out of it,
    // and a null entry is one that stopped.
    for (size_t i = 0, n = participants_.size(); i < n; ++i) {
        Component* c = participants_[i];
        if (c && c->started_) c->Update();
    }
    --iterating_;
    FrameHooks::Run(FramePhase::AfterUpdate);
}

void World::LateUpdatePhase() {
    ++iterating_;
    for (size_t i = 0, n = participants_.size(); i < n; ++i) {
        // Components that joined during Update are in range here, but are skipped until RunStarts
        // has started them.
        Component* c = participants_[i];
        if (c && c->started_) c->LateUpdate();
    }
    --iterating_;
    // Must follow the decrement, since Compact does nothing while a pass is running.
    Compact();
    FrameHooks::Run(FramePhase::AfterLateUpdate);
}

void World::EndOfFrame() {
    FrameHooks::Run(FramePhase::EndOfFrame);
    if (!timedDestroy_.empty()) {
        // Scaled time, so delays stand still while the time scale is 0.
        float now = Time::time();
        std::vector<Ref<Object>> due;
        // Due entries move to the ordinary queue and are carried out below, in this same frame.
        auto it = std::remove_if(timedDestroy_.begin(), timedDestroy_.end(), [&](TimedDestroy& t) {
            if (t.at <= now) {
                due.push_back(t.obj);
                return true;
            }
            return false;
        });
        timedDestroy_.erase(it, timedDestroy_.end());
        for (auto& d : due) destroyQueue_.push_back(d);
    }
    // A destruction may ask for more destruction; carry all of it out this frame.
    while (!destroyQueue_.empty()) {
        // The queue is moved aside because OnDisable or OnDestroy may add to it. An entry whose
        // object has died meanwhile gives null and is skipped.
        auto q = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : q)
            if (Object* o = r.get()) DestroyNow(o);
    }
    Compact();
    // Comes last, when the destruction callbacks of this frame are done with the dead objects.
    FreeGraveyard();
}

void World::Step() {
    FrameStart();
    UpdatePhase();
    LateUpdatePhase();
    EndOfFrame();
}

// Closes the holes left by StopParticipating and keeps the order: [A, null, C] becomes [A, C] and
// C's slot changes from 2 to 1. It waits while a pass walks the list, because moving entries would
// make the pass skip some.
void World::Compact() {
    if (!participantsHoles_ || iterating_ > 0) return;
    size_t w = 0;
    for (size_t i = 0; i < participants_.size(); ++i) {
        Component* c = participants_[i];
        if (!c) continue;
        c->updateSlot_ = static_cast<int>(w);
        participants_[w++] = c;
    }
    participants_.resize(w);
    participantsHoles_ = false;
}

int World::participatingCount() const {
    int n = 0;
    for (auto* c : participants_) n += c != nullptr;
    return n;
}

void World::SendApplicationPause(bool paused) {
    // OnApplicationPause may enable, disable or destroy components, so the calls go through Refs
    // instead of the live list.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(participants_.size());
    for (auto* c : participants_)
        if (c) snapshot.emplace_back(c);
    for (auto& r : snapshot)
        if (Component* c = r.get()) c->OnApplicationPause(paused);
    Application::RaisePause(paused);
}

void World::Shutdown() {
    ChangeEpoch::Bump();
    pendingLoads_.clear();
    while (!scenes_.empty()) {
        Scene* s = scenes_.back().get();
        if (s->loaded_) {
            // Removes the scene from scenes_, which is what moves the loop on. No other scene is
            // promoted, since they are all going.
            UnloadSceneNow(s, false);
        } else {
            Bury(std::move(scenes_.back()));
            scenes_.pop_back();
        }
    }
    // A copy, because each DestroyNow takes its object out of roots_.
    auto roots = survivors_->roots_;
    for (GameObject* g : roots) DestroyNow(g);
    survivors_->roots_.clear();
    active_ = nullptr;
    building_ = nullptr;
    // Cleared after the teardown, whose callbacks may still have queued destruction, starts or
    // activation.
    destroyQueue_.clear();
    timedDestroy_.clear();
    pendingStart_.clear();
    batchPending_.clear();
    batchDepth_ = 0;
    Compact();
    participants_.clear();
    FreeGraveyard();
}

void World::FreeGraveyard() {
    // Moved to a local first: a destructor that buries something else then adds to graveyard_, not
    // to the vector being cleared.
    auto g = std::move(graveyard_);
    graveyard_.clear();
    g.clear();
}

// Takes ownership of an object already unlinked from the world and frees it at the next
// FreeGraveyard.
void World::Bury(std::unique_ptr<Object> o) { graveyard_.push_back(std::move(o)); }

// ---------------------------------------------------------------- activation

void World::BeginAwakeBatch() { ++batchDepth_; }

void World::EndAwakeBatch() {
    // Only the outermost batch runs the callbacks, so an Instantiate inside a scene builder waits
    // for the whole scene.
    if (--batchDepth_ > 0) return;
    batchDepth_ = 0;
    // Awake and OnEnable for everything touched, in the order it was made.
    while (!batchPending_.empty()) {
        // The depth is 0 by now, so activation caused by an Awake runs at once unless it opens a
        // batch of its own. An object queued twice does no harm, as ActivateOne acts only on a
        // change of state.
        auto pending = std::move(batchPending_);
        batchPending_.clear();
        for (auto& r : pending) {
            GameObject* go = r.get();
            if (!go) continue;
            // Copy: Awake may add components.
            std::vector<Ref<Component>> comps;
            for (auto& c : go->components_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (Component* p = c.get()) ActivateOne(p);
        }
    }
}

// Brings the components of an object and its descendants in line with its current active state,
// parent before children. Called after re-parenting, where a new ancestor may be inactive. In a
// batch it only queues the objects, in that same order.
void World::RefreshActivation(GameObject* go) {
    ChangeEpoch::Bump();
    if (!go || !go->IsAlive()) return;
    if (batchDepth_ > 0) {
        batchPending_.emplace_back(go);
        for (Transform* t : go->transform()->children()) RefreshActivation(t->gameObject());
        return;
    }
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (Component* p = c.get()) ActivateOne(p);
    // Children may change while callbacks run; walk a snapshot.
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go->transform()->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.get())
            if (g->transform()->parent() == go->transform()) RefreshActivation(g);
}

void World::ApplyComponent(Component* c) {
    ChangeEpoch::Bump();
    if (batchDepth_ > 0) {
        // Queues the whole object rather than the component; its other components pass through
        // ActivateOne unchanged if they are already up to date.
        batchPending_.emplace_back(c->gameObject());
        return;
    }
    ActivateOne(c);
}

// Compares what a component should be with what it is and calls Awake, OnEnable or OnDisable for
// the difference, so repeated calls are harmless. Awake needs only an active object, while
// participating also needs the component enabled. Transforms never take part.
void World::ActivateOne(Component* c) {
    if (!c->IsAlive() || c->destroying_ || dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject_;
    bool goActive = go->activeInHierarchy();
    if (goActive && !c->awoken_) {
        // Set before the call, so activation triggered from inside Awake does not run it again.
        c->awoken_ = true;
        Ref<Component> self(c);
        c->Awake();
        // Awake may have destroyed its own component.
        if (!self) return;
        // Awake may also have deactivated the object, in which case OnEnable must not follow.
        goActive = go->activeInHierarchy();
    }
    bool should = goActive && c->enabled_ && c->awoken_;
    if (should && !c->participating_) {
        // Recorded before OnEnable, so a callback that disables the component finds a consistent
        // state and can take it out again.
        c->participating_ = true;
        c->updateSlot_ = static_cast<int>(participants_.size());
        participants_.push_back(c);
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.emplace_back(c);
        }
        c->OnEnable();
    } else if (!should && c->participating_) {
        StopParticipating(c);
        c->OnDisable();
    }
}

// Empties the slot instead of erasing it, so that a pass in progress keeps its indices; Compact
// closes the hole later. The slot is compared with c first, so a stale index cannot clear another
// component's entry.
void World::StopParticipating(Component* c) {
    c->participating_ = false;
    if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(participants_.size()) &&
        participants_[static_cast<size_t>(c->updateSlot_)] == c) {
        participants_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        participantsHoles_ = true;
    }
    c->updateSlot_ = -1;
    componentStopped_.Raise(c);
}

// ---------------------------------------------------------------- objects

Scene* World::TargetScene() {
    // The scene under construction wins over the active one, so an additive load fills its own
    // scene.
    if (building_) return building_;
    if (active_) return active_;
    // Nothing loaded yet: objects made before the first scene go to an implicit scene.
    auto s = std::make_unique<Scene>();
    s->SetName("Untitled");
    s->loaded_ = true;
    s->buildIndex_ = -1;
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return active_;
}

// Links a new object directly instead of through SetParent: there is no earlier placement to keep,
// and activation is left to the caller. A child goes into its parent's list and gets no entry
// among the scene's roots.
void World::RegisterNew(GameObject* go, Transform* parent) {
    ChangeEpoch::Bump();
    ++objectCount_;
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    } else {
        AddRoot(go, nullptr);
    }
}

void World::AddRoot(GameObject* go, Scene* scene) {
    ChangeEpoch::Bump();
    // Without a given scene the object joins the one new objects currently go to.
    if (!scene) scene = TargetScene();
    go->scene_ = scene;
    scene->roots_.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
    ChangeEpoch::Bump();
    Scene* s = go->scene_;
    if (!s) return;
    auto& r = s->roots_;
    auto it = std::find(r.begin(), r.end(), go);
    if (it != r.end()) r.erase(it);
    // Cleared because the object is no longer listed as a root; RootIndex and SetRootIndex check
    // for this.
    go->scene_ = nullptr;
}

int World::RootIndex(GameObject* go) const {
    if (!go->scene_) return 0;
    auto& r = go->scene_->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), go) - r.begin());
}

void World::SetRootIndex(GameObject* go, int index) {
    ChangeEpoch::Bump();
    if (!go->scene_) return;
    auto& r = go->scene_->roots_;
    auto it = std::find(r.begin(), r.end(), go);
    if (it == r.end()) return;
    r.erase(it);
    // Clamped after the removal, so the largest valid index is the end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, go);
}

void World::MarkSurvivor(GameObject* go) {
    // Survival applies to whole trees: marking a child moves its topmost ancestor and everything
    // below it.
    GameObject* root = go->transform()->root()->gameObject();
    if (root->scene_ == survivors_.get()) return;
    RemoveRoot(root);
    AddRoot(root, survivors_.get());
}

// Only queues the object; EndOfFrame carries the destruction out, so the object stays usable for
// the rest of the frame.
void World::Destroy(Object* obj, float delay) {
    ChangeEpoch::Bump();
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0.0f) {
        // Not marked as destroying, so an earlier Destroy without a delay still works; the Ref
        // then keeps the late entry from touching a dead object.
        timedDestroy_.push_back({Time::time() + delay, Ref<Object>(obj)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroying_) return;
        go->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("Destroy: a Transform cannot be destroyed; destroy its GameObject");
            return;
        }
        // The flag is only read here. Setting it would make DestroyNow take the queued component
        // for one already being destroyed and skip it.
        if (c->destroying_) return;
    }
    destroyQueue_.emplace_back(obj);
}

// Runs the callbacks and unlinks the object before returning, while the memory still waits in the
// graveyard.
void World::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (auto* c = dynamic_cast<Component*>(obj); c && dynamic_cast<Transform*>(c)) {
        LogError("DestroyImmediate: a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    DestroyNow(obj);
}

void World::DestroyNow(Object* obj) {
    ChangeEpoch::Bump();
    if (!obj->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c || c->destroying_) return;
    // Set before the callbacks, so a nested destroy of the same component returns early and
    // ActivateOne cannot enable it again.
    c->destroying_ = true;
    if (c->participating_) {
        StopParticipating(c);
        c->OnDisable();
    }
    // A component that never had Awake gets no OnDestroy either, so the two stay paired.
    if (c->awoken_) c->OnDestroy();
    GameObject* go = c->gameObject_;
    auto& v = go->components_;
    // Searched after the callbacks, which may have changed the list.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            v.erase(it);
            owned->MarkDead();
            Bury(std::move(owned));
            break;
        }
}

void World::DestroyTree(GameObject* root) {
    ChangeEpoch::Bump();
    // Tests inTeardown_ because Destroy has already set destroying_ on a queued object. It stops a
    // callback from tearing down the same tree twice.
    if (root->inTeardown_) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        auto& kids = g->transform()->children();
        // Pushed in reverse so they pop in sibling order: a root with children A (child A1) and B
        // gives root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* g : tree) {
        g->inTeardown_ = true;
        g->destroying_ = true;
    }
    std::vector<Ref<Component>> comps;
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
    // The whole tree is disabled before the first OnDestroy, so no component in this snapshot is
    // still participating when another one cleans up.
    for (auto& r : comps)
        if (Component* c = r.get())
            if (c->participating_) {
                StopParticipating(c);
                c->OnDisable();
            }
    for (auto& r : comps)
        if (Component* c = r.get()) {
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    // Unlink the tree from the living hierarchy, then let it go.
    Transform* t = root->transform();
    // Only the top is unlinked; links inside the tree stay, since all of it goes together.
    if (t->parent_) {
        t->DetachFromParent();
    } else {
        RemoveRoot(root);
    }
    for (GameObject* g : tree) {
        // Every object is marked dead before the first is buried. Components are freed along with
        // the GameObject that owns them.
        for (auto& c : g->components_) c->MarkDead();
        g->MarkDead();
        --objectCount_;
    }
    // The raw pointers get an owner here, and the graveyard deletes them.
    for (GameObject* g : tree) Bury(std::unique_ptr<Object>(g));
}

// Roots of loaded scenes in the order of scenes_, then the survivors; a scene still being built is
// left out.
std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.insert(out.end(), s->roots_.begin(), s->roots_.end());
    out.insert(out.end(), survivors_->roots_.begin(), survivors_->roots_.end());
    return out;
}

// ---------------------------------------------------------------- copies

namespace {
// A reference to an object inside the copied tree moves to its copy; one outside stays.
class RemapIntoCopy final : public ReferenceVisitor {
public:
    explicit RemapIntoCopy(const CloneMap& map) : map_(map) {}

protected:
    Object* Visit(Object* current, const Target&) override {
        if (!current) return nullptr;
        Object* copy = map_.Find(current);
        return copy ? copy : current;
    }

private:
    const CloneMap& map_;
};

#ifndef NDEBUG
// The Refs each component copy took from its original, kept while they live, so that once the
// tree is remapped any still holding an object of the template can be named.
class RefsOfCopies final : public detail::CopiedRefs {
public:
    // Installs itself as the current recorder and remembers the previous one. An Instantiate
    // called from an Awake nests inside the outer one, and the destructor hands recording back to
    // it.
    RefsOfCopies() : outer_(detail::copiedRefs), outerTaking_(taking) {
        detail::copiedRefs = this;
        taking = this;
    }
    ~RefsOfCopies() {
        detail::copiedRefs = outer_;
        taking = outerTaking_;
    }
    RefsOfCopies(const RefsOfCopies&) = delete;
    RefsOfCopies& operator=(const RefsOfCopies&) = delete;

    void Copied(const void* ref, const std::shared_ptr<Lifetime>* token) override {
        // Stores the address of the Ref's token, not its value, so Check sees what the Ref points
        // to after remapping.
        if (from_) refs_[ref] = {token, from_};
    }
    // Forgets a Ref that has gone, so Check never follows a dangling address.
    void Gone(const void* ref) override { refs_.erase(ref); }

    // Only Refs made by a component's copy count, not those the world copies meanwhile.
    static std::unique_ptr<Component> Clone(const Component& c) {
        RefsOfCopies* self = taking;
        const Component* outer = self ? self->from_ : nullptr;
        // from_ is set only around the copy itself, and the earlier value is put back in case
        // copies nest.
        if (self) self->from_ = &c;
        auto copy = c.CloneComponent();
        if (self) self->from_ = outer;
        return copy;
    }

    // Compares each recorded Ref with the lifetime tokens of the template's objects. A match means
    // remapping did not reach that Ref. It counts and logs the case but does not change the Ref.
    void Check(const CloneMap& map) {
        std::unordered_map<const Lifetime*, const Object*> inTemplate;
        map.ForEachOriginal([&](const Object* o) { inTemplate[o->LifetimeToken().get()] = o; });
        for (const auto& [ref, taken] : refs_) {
            auto it = inTemplate.find(taken.token->get());
            if (!*taken.token || it == inTemplate.end()) continue;
            ++detail::refsLeftInTemplate;
            const GameObject* home = taken.from->gameObject();
            std::string target = it->second->name();
            if (auto* c = dynamic_cast<const Component*>(it->second))
                target = std::string(c->TypeName()) + " on " + (c->gameObject() ? c->gameObject()->name() : "?");
            LogError("Instantiate: the copy of " + std::string(taken.from->TypeName()) + " on " +
                     (home ? home->name() : std::string("?")) + " still refers to " + target +
                     " in the template; list that Ref in VisitReferences");
        }
    }

private:
    struct Taken {
        const std::shared_ptr<Lifetime>* token;
        const Component* from;
    };
    static inline thread_local RefsOfCopies* taking = nullptr;
    detail::CopiedRefs* outer_;
    RefsOfCopies* outerTaking_;
    const Component* from_ = nullptr;
    std::unordered_map<const void*, Taken> refs_;
};
#endif

std::unique_ptr<Component> CloneOne(const Component& c) {
#ifndef NDEBUG
    return RefsOfCopies::Clone(c);
#else
    return c.CloneComponent();
#endif
}
}  // namespace

// Copies an object, its components and then its children, and records each original with its copy
// in map and each new component in made. The transform comes first because the object cannot be
// linked without one. Returns null if the transform copy is not a Transform; for a child, only
// that branch is left out.
GameObject* World::CloneTree(const GameObject* src, Transform* parent, CloneMap& map, std::vector<Component*>& made) {
    auto tc = CloneOne(*src->transform());
    auto* t = dynamic_cast<Transform*>(tc.get());
    if (!t) {
        LogError("Instantiate: the transform of " + src->name() + " cannot be copied");
        return nullptr;
    }
    GameObject* go = new GameObject(src->name());
    // From here on components_ owns the transform, so tc has to let go of it.
    tc.release();
    t->gameObject_ = go;
    go->components_.emplace_back(t);
    go->transform_ = t;
    go->activeSelf_ = src->activeSelf_;
    go->layer_ = src->layer_;
    RegisterNew(go, parent);
    map.Add(src, go);
    map.Add(src->transform_, t);
    made.push_back(t);
    for (auto& c : src->components_) {
        // The transform has been copied already, and a component on its way out must not come back
        // to life in the copy.
        if (c.get() == src->transform_ || c->destroying_) continue;
        auto copy = CloneOne(*c);
        if (!copy) continue;
        // A class that inherits its parent's CloneComponent would yield an object of the parent
        // class, which this makes visible.
        if (typeid(*copy) != typeid(*c)) {
            LogError("Instantiate: " + std::string(c->TypeName()) +
                     " copies itself as another class; add ENGINE_COMPONENT to it");
        }
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        go->AttachComponent(std::move(copy));
    }
    // The new transform becomes the parent, so the copy gets the same shape and child order.
    for (Transform* child : src->transform_->children()) CloneTree(child->gameObject(), t, map, made);
    return go;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        LogError("Instantiate: the template is missing or destroyed");
        return nullptr;
    }
    // Holds Awake back until names, placement and references are final. Otherwise a copy could
    // wake while it still points into the template.
    BeginAwakeBatch();
#ifndef NDEBUG
    RefsOfCopies copiedRefs;
#endif
    CloneMap map;
    std::vector<Component*> made;
    GameObject* go = CloneTree(original, parent, map, made);
    if (go) {
        go->SetName(original->name() + "(Clone)");
        // Takes over the template's world placement under the new parent. Without this the copied
        // local values apply relative to that parent.
        if (worldPositionStays) {
            go->transform_->SetPosition(original->transform_->position());
            go->transform_->SetRotation(original->transform_->rotation());
            Vector3 ws = original->transform_->lossyScale();
            Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            // World scale 6 under a parent of scale 3 gives a local scale of 2; an axis where the
            // parent is 0 keeps the world value.
            go->transform_->SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        }
        // Must wait until the whole tree is copied, since a component may refer to an object that
        // comes later in it.
        RemapIntoCopy remap(map);
        for (Component* c : made) c->VisitReferences(remap);
#ifndef NDEBUG
        copiedRefs.Check(map);
#endif
    }
    // Reached on failure too, so the batch depth stays balanced.
    EndAwakeBatch();
    return go;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a known name replaces its builder and keeps its place in the list.
    for (auto& [n, b] : registry_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    registry_.emplace_back(name, std::move(builder));
}

bool World::IsRegistered(const std::string& name) const {
    for (auto& [n, b] : registry_)
        if (n == name) return true;
    return false;
}

std::vector<std::string> World::RegisteredNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : registry_) out.push_back(n);
    return out;
}

std::shared_ptr<AsyncOperation> World::RequestLoad(const std::string& name, LoadSceneMode mode, bool async) {
    if (!IsRegistered(name)) {
        LogError("Scene '" + name + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The load itself happens in ProcessLoads. Only an asynchronous request stores the operation
    // to be completed there; LoadScene discards the returned one.
    pendingLoads_.push_back({name, mode, false, async ? op : nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> World::RequestUnload(const std::string& name) {
    // Looks at what is loaded now, so a scene whose load is still pending cannot be unloaded yet.
    if (!FindScene(name)) {
        LogError("Scene '" + name + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, LoadSceneMode::Additive, true, op});
    return op;
}

void World::ProcessLoads() {
    while (!pendingLoads_.empty()) {
        // Taken off the queue before it runs, because a builder or an event handler may request
        // more loads. Those are appended and handled in this same loop.
        PendingLoad p = std::move(pendingLoads_.front());
        pendingLoads_.erase(pendingLoads_.begin());
        if (p.unload) {
            // Looked up again, since an earlier request may have unloaded the scene already; the
            // operation completes either way.
            if (Scene* s = FindScene(p.name)) UnloadSceneNow(s);
            if (p.op) {
                p.op->progress_ = 1.0f;
                p.op->done_ = true;
                p.op->completed_.Raise(p.op.get());
            }
            continue;
        }
        BuildScene(p.name, p.mode, p.op);
    }
}

void World::UnloadSceneNow(Scene* s, bool promoteAnother) {
    ChangeEpoch::Bump();
    if (!s || !s->loaded_) return;
    // A copy, as DestroyTree takes each root out of s->roots_. An OnDestroy may also have
    // destroyed a later root, hence the check in the loop.
    auto roots = s->roots_;
    for (GameObject* g : roots)
        if (g->IsAlive()) DestroyTree(g);
    // The scene is marked unloaded and loses its active role before the event, so handlers that
    // query the world no longer find it. It is still in scenes_, so the pointer they receive is
    // valid.
    s->loaded_ = false;
    s->MarkDead();
    if (active_ == s) active_ = nullptr;
    sceneUnloaded.Raise(s);
    // Searched after the event, whose handlers may have changed scenes_.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (it != scenes_.end()) {
        Bury(std::move(*it));
        scenes_.erase(it);
    }
    // The first scene still loaded takes over. Callers that replace or clear everything pass false
    // to avoid this extra change.
    if (!active_ && promoteAnother)
        for (auto& o : scenes_)
            if (o->loaded_) {
                active_ = o.get();
                activeSceneChanged.Raise(nullptr, active_);
                break;
            }
}

void World::BuildScene(const std::string& name, LoadSceneMode mode, const std::shared_ptr<AsyncOperation>& op) {
    SceneBuilder builder;
    for (auto& [n, b] : registry_)
        if (n == name) builder = b;
    Scene* old = active_;
    if (mode == LoadSceneMode::Single) {
        auto loaded = LoadedScenes();
        for (Scene* s : loaded) UnloadSceneNow(s, false);
        // The former active scene is gone, so activeSceneChanged reports null as the old one.
        old = nullptr;
    }
    auto scene = std::make_unique<Scene>();
    scene->SetName(name);
    scene->buildIndex_ = nextBuildIndex_++;
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    // Saved and restored, so that new objects stop going to this scene once its builder returns.
    Scene* prevBuilding = building_;
    building_ = s;
    BeginAwakeBatch();
    if (builder) builder(*s);
    building_ = prevBuilding;
    // Set before the batch ends, so an Awake that asks finds its scene loaded.
    s->loaded_ = true;
    EndAwakeBatch();
    // An additive load leaves the active scene alone unless there is none.
    if (mode == LoadSceneMode::Single || !active_) {
        active_ = s;
        activeSceneChanged.Raise(old, s);
    }
    sceneLoaded.Raise(s, mode);
    // The operation finishes last, after the handlers of sceneLoaded have run.
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
        op->completed_.Raise(op.get());
    }
}

bool World::SetActive(Scene* s) {
    // The survivors' scene can hold objects but cannot become the active one.
    if (!s || !s->loaded_ || s == survivors_.get()) return false;
    // Succeeds without raising the event, since nothing changes.
    if (s == active_) return true;
    Scene* old = active_;
    active_ = s;
    activeSceneChanged.Raise(old, s);
    return true;
}

// Returns the first loaded scene of that name; a scene under construction or already unloaded is
// not found.
Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* World::SurvivorScene() { return survivors_.get(); }

// ---------------------------------------------------------------- SceneManager facade

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    World::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return World::Get().IsRegistered(name); }
std::vector<std::string> SceneManager::RegisteredNames() { return World::Get().RegisteredNames(); }
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    World::Get().RequestLoad(name, mode, false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Get().RequestLoad(name, mode, true);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return World::Get().RequestUnload(name);
}
bool SceneManager::IsLoaded(const std::string& name) { return World::Get().FindScene(name) != nullptr; }
Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Get().SetActive(scene); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return World::Get().FindScene(name); }
int SceneManager::sceneCount() { return static_cast<int>(World::Get().LoadedScenes().size()); }
Scene* SceneManager::GetSceneAt(int index) {
    // The index counts loaded scenes only, so it can shift after a load or unload; outside the
    // range the result is null.
    auto v = World::Get().LoadedScenes();
    return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<size_t>(index)] : nullptr;
}
Scene* SceneManager::DontDestroyOnLoadScene() { return World::Get().SurvivorScene(); }
int SceneManager::pendingCount() { return World::Get().PendingLoads(); }
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return World::Get().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return World::Get().activeSceneChanged; }

}  // namespace Engine
