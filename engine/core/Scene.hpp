#pragma once
// Scenes are C++ builder functions registered by name. Loads take effect at the start of the
// next frame; a single-mode load unloads every scene and keeps only objects marked to survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene : public Object {
public:
    bool isLoaded() const { return loaded_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    std::vector<GameObject*> roots_;
    bool loaded_ = false;
    int buildIndex_ = -1;
};

// Progress and completion of an asynchronous load or unload; routines can wait on isDone.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<AsyncOperation*>& completed() { return completed_; }

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
    Event<AsyncOperation*> completed_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when the name is not registered (the error is logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static void UnloadScene(const std::string& name) { UnloadSceneAsync(name); }

    static bool IsLoaded(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, not counting the survivors' scene
    static Scene* GetSceneAt(int index);
    // The scene that holds the objects marked to survive scene loads.
    static Scene* DontDestroyOnLoadScene();
    // Loads and unloads requested but not carried out yet.
    static int pendingCount();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace Engine
