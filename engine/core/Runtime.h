#pragma once
// The scene world of one engine: objects, scenes, resources, time, frame tasks and the frame itself.
// Exactly one runtime is current at a time (tests make their own); the static facades (Time,
// SceneManager, Resources, Random, ...) act on the current one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace eng {

class GameObject;
class Component;
class Behaviour;
class Transform;

struct RuntimeConfig {
    bool virtualClock = true;
    double frameTime = 1.0 / 60.0;  // virtual clock only
    std::optional<std::uint32_t> seed;
    bool developmentBuild = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // Subsystems take part in the frame in the order they were added; they are not owned.
    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);

    // Services are looked up by type (the store, the web client, the physics world...); not owned.
    template <class T>
    void SetService(T* service) {
        services[typeid(T)] = service;
    }
    template <class T>
    T* GetService() const {
        auto it = services.find(typeid(T));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

    void Iterate();
    // Runs the quit hooks, lets subsystems save, and destroys every object.
    void Quit();
    void RequestQuit() { quitRequested = true; }
    // Starts the game over within this run: at the end of the frame every object of every scene (the
    // persistent ones too) is destroyed, then `then` runs, which loads the first scene again. Used
    // where the player wipes the saved game.
    void RequestFreshStart(std::function<void()> then) { freshStart = std::move(then); }
    bool quitRequestedFlag() const { return quitRequested; }
    bool isQuitting() const { return quitting; }
    bool isDevelopmentBuild() const { return config.developmentBuild; }

    TimeState& time() { return timeState; }
    const Clock& clock() const { return *clockSource; }
    TaskScheduler& tasks() { return scheduler; }
    std::size_t objectCount() const { return objects.size(); }
    std::vector<GameObject*> persistentRoots() const;
    // Counts structural changes (objects made or destroyed, parents, sibling order, activation), so that
    // caches of the hierarchy (the UI's draw lists) know when to rebuild.
    std::uint64_t hierarchyVersion() const { return hierarchyChanges; }
    void NoteHierarchyChange() { ++hierarchyChanges; }
    std::size_t behaviourCount() const;
    // Unique per runtime in this process, so that per-type statics can tell a new run from an old one.
    std::uint64_t id() const { return runtimeId; }

    // While a scope is open, Awake/OnEnable of new components wait until the outermost scope closes.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& r) : runtime(r) { ++runtime.constructionDepth; }
        ~ConstructionScope() { runtime.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Runtime& runtime;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Resources;
    friend class LayerMask;
    friend class Template;

    struct SceneData {
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };
    struct SceneOp {
        enum class Kind { Load, Unload } kind;
        std::string name;
        int handle = 0;
        LoadSceneMode mode = LoadSceneMode::Additive;
        std::shared_ptr<AsyncOperation> op;
    };
    struct ResourceEntry {
        Resources::Factory factory;
        std::shared_ptr<void> cached;
        bool made = false;
    };

    // objects
    GameObject* NewGameObject(std::string name);
    void Adopt(GameObject* go, Transform* parent);
    void ActivateComponent(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueDestroy(Object* o);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeGameObject(GameObject* go);
    void EndConstruction();
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void RunPendingStarts();
    void ProcessDestroyQueue();
    void CompactBehaviours();

    // scenes
    int CreateSceneData(std::string name, int buildIndex);
    SceneData* FindScene(int handle);
    void RunSceneOps();
    void LoadSceneNow(const std::string& name, LoadSceneMode mode, int handle);
    void UnloadSceneNow(int handle);
    void SetActiveSceneHandle(int handle);
    void MoveRootToScene(GameObject* go, int scene);
    void RemoveRoot(GameObject* go);

    template <class F>
    void ForEachBehaviour(F&& f);

    RuntimeConfig config;
    std::unique_ptr<Clock> clockSource;
    TimeState timeState;
    TaskScheduler scheduler;
    std::vector<Subsystem*> subsystems;
    std::unordered_map<std::type_index, void*> services;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;  // creation order; null where destroyed, compacted per frame
    std::size_t behaviourHoles = 0;
    std::vector<Behaviour*> pendingStarts;
    std::vector<Handle<Component>> awakeQueue;
    std::vector<Handle<Object>> destroyQueue;
    int constructionDepth = 0;

    std::vector<std::pair<std::string, SceneManager::Builder>> sceneRegistry;
    std::map<int, SceneData> scenes;  // by handle; handles grow, so this is load order
    std::vector<SceneOp> sceneOps;
    int nextSceneHandle = 1;
    int activeScene = 0;
    int persistentScene = 0;
    int buildingScene = 0;  // the scene whose builder runs, or 0
    Event<Scene, Scene> activeSceneChangedEvent;

    std::map<std::pair<std::string, std::type_index>, ResourceEntry> resources;
    std::string layerNames[32];

    void DestroyEveryScene();

    std::function<void()> freshStart;
    bool quitRequested = false;
    bool quitting = false;
    bool quitDone = false;
    int guiPasses = 1;
    std::uint64_t hierarchyChanges = 0;
    std::uint64_t runtimeId = 0;
};

}  // namespace eng
