#pragma once
// The runtime behind GameObject, Component and SceneManager: who takes part in the frame, what
// is waiting to start, to be destroyed or to be loaded. The main loop drives it phase by phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Scene.hpp"

namespace Engine {

class Component;
class GameObject;
class Object;
class Transform;
class CloneMap;

class World {
public:
    static World& Get();

    // --- frame, in this order ---
    void FrameStart();       // scene loads, FrameStart hooks, Start of new components
    void UpdatePhase();      // Update, AfterUpdate hooks
    void LateUpdatePhase();  // LateUpdate, AfterLateUpdate hooks
    void EndOfFrame();       // EndOfFrame hooks, deferred destruction, freeing
    // All four (for tests and tools that do not render).
    void Step();

    void SendApplicationPause(bool paused);
    // Destroys every scene, the survivors included, and forgets pending work.
    void Shutdown();

    // Objects created between Begin and End get Awake/OnEnable only at End, so that a scene
    // builder or Instantiate can wire references first, as authoring-time data would be.
    void BeginAwakeBatch();
    void EndAwakeBatch();

    int participatingCount() const;
    int objectCount() const { return objectCount_; }

    // Raised when a component stops taking part (disabled, deactivated or destroyed), before
    // its OnDisable: the routine module stops its routines here.
    Event<Component*>& componentStopped() { return componentStopped_; }

    // --- used by the core classes ---
    void RegisterNew(GameObject* go, Transform* parent);
    void AddRoot(GameObject* go, Scene* scene);
    void RemoveRoot(GameObject* go);
    int RootIndex(GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);
    void RefreshActivation(GameObject* go);
    void ApplyComponent(Component* c);
    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    void MarkSurvivor(GameObject* go);
    Scene* TargetScene();
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);

    // --- scene manager ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;
    std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, LoadSceneMode mode, bool async);
    std::shared_ptr<AsyncOperation> RequestUnload(const std::string& name);
    Scene* ActiveScene() const { return active_; }
    bool SetActive(Scene* s);
    Scene* FindScene(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* SurvivorScene();
    int PendingLoads() const { return static_cast<int>(pendingLoads_.size()); }
    std::vector<GameObject*> AllRoots() const;

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    World();
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> op;
    };
    struct TimedDestroy {
        float at;
        Ref<Object> obj;
    };
    void ProcessLoads();
    void BuildScene(const std::string& name, LoadSceneMode mode, const std::shared_ptr<AsyncOperation>& op);
    void UnloadSceneNow(Scene* s, bool promoteAnother = true);
    void RunStarts();
    void ActivateOne(Component* c);
    void StopParticipating(Component* c);
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* go);
    void Compact();
    void FreeGraveyard();
    void Bury(std::unique_ptr<Object> o);
    GameObject* CloneTree(const GameObject* src, Transform* parent, CloneMap& map, std::vector<Component*>& made);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<std::pair<std::string, SceneBuilder>> registry_;
    std::vector<PendingLoad> pendingLoads_;

    std::vector<Component*> participants_;
    bool participantsHoles_ = false;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int batchDepth_ = 0;
    std::vector<Ref<GameObject>> batchPending_;
    int objectCount_ = 0;
    int nextBuildIndex_ = 0;
    Event<Component*> componentStopped_;
};

}  // namespace Engine
