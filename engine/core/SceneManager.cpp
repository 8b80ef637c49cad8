/*
 * Answers scene queries and requests from the state of the current runtime; a Scene itself carries
 * nothing but an integer handle. Its getters look that handle up again on each call, so a copy
 * kept after unloading yields empty defaults instead of a dangling pointer. Asynchronous loads and
 * unloads only append to a queue that the runtime works off later, while LoadScene builds right
 * away. Names and build indexes come from the registry, so a scene has to be registered before it
 * is requested.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {
Runtime& R() {
    return Runtime::Current();
}
}  // namespace

// ---- Scene ----

bool Scene::IsValid() const {
    // Handle 0 means no scene and is answered without needing a current runtime.
    return id != 0 && R().FindScene(id) != nullptr;
}
bool Scene::isLoaded() const {
    auto* s = R().FindScene(id);
    // The entry and its loaded flag are separate, so a valid scene may still read as not loaded.
    return s != nullptr && s->loaded;
}
std::string Scene::name() const {
    auto* s = R().FindScene(id);
    return s == nullptr ? std::string() : s->name;
}
int Scene::buildIndex() const {
    auto* s = R().FindScene(id);
    return s == nullptr ? -1 : s->buildIndex;
}
int Scene::rootCount() const {
    auto* s = R().FindScene(id);
    return s == nullptr ? 0 : static_cast<int>(s->roots.size());
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* s = R().FindScene(id);
    // The caller gets a copy of the list, so moving roots between scenes while walking it does not
    // disturb the loop.
    return s == nullptr ? std::vector<GameObject*>{} : s->roots;
}

// ---- SceneManager ----

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto& reg = R().sceneRegistry;
    // Registering a known name swaps the builder in place and keeps the build index: A, B, then A
    // again leaves A at 0 and B at 1.
    for (auto& entry : reg)
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    reg.emplace_back(std::move(name), std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(R().sceneRegistry.size());
}

std::string SceneManager::SceneNameAtBuildIndex(int buildIndex) {
    auto& reg = R().sceneRegistry;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(reg.size())) return {};
    return reg[static_cast<std::size_t>(buildIndex)].first;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    auto& r = R();
    bool known = false;
    for (auto& entry : r.sceneRegistry) known = known || entry.first == name;
    if (!known) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered.");
        return op;
    }
    // The queue shares ownership of the operation, so the caller may drop the returned pointer.
    r.sceneOps.push_back({Runtime::SceneOp::Kind::Load, std::string(name), 0, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto name = SceneNameAtBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto op = std::make_shared<AsyncOperation>();
    auto& r = R();
    if (!scene.IsValid() || scene.handle() == r.persistentScene) {
        Log::Warning("Unloading a scene that is not loaded.");
        // The request is queued even so, with handle 0, which stands for no scene; an unknown name
        // in LoadSceneAsync is not queued at all.
        r.sceneOps.push_back({Runtime::SceneOp::Kind::Unload, {}, 0, LoadSceneMode::Additive, op});
        return op;
    }
    r.sceneOps.push_back(
        {Runtime::SceneOp::Kind::Unload, scene.name(), scene.handle(), LoadSceneMode::Additive, op});
    return op;
}

Scene SceneManager::LoadScene(std::string_view name) {
    auto& r = R();
    r.LoadSceneNow(std::string(name), LoadSceneMode::Additive, 0);
    return GetSceneByName(name);
}

Scene SceneManager::GetActiveScene() {
    return Scene(R().activeScene);
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& r = R();
    auto* s = r.FindScene(scene.handle());
    if (s == nullptr || !s->loaded || scene.handle() == r.persistentScene) return false;
    r.SetActiveSceneHandle(scene.handle());
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    auto& r = R();
    // The map is ordered by handle, so among scenes of the same name the one loaded first wins.
    for (auto& [h, s] : r.scenes)
        if (h != r.persistentScene && s.name == name) return Scene(h);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    auto& r = R();
    for (auto& [h, s] : r.scenes)
        if (h != r.persistentScene && s.buildIndex == buildIndex) return Scene(h);
    return Scene();
}

int SceneManager::sceneCount() {
    auto& r = R();
    int n = 0;
    for (auto& [h, s] : r.scenes)
        if (h != r.persistentScene && s.loaded) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    auto& r = R();
    int n = 0;
    for (auto& [h, s] : r.scenes) {
        if (h == r.persistentScene || !s.loaded) continue;
        // Only eligible scenes advance n: with handles 2 and 4 loaded and 3 not, index 1 gives 4.
        // A negative or too large index falls through to the invalid scene.
        if (n++ == index) return Scene(h);
    }
    return Scene();
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return R().activeSceneChangedEvent;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Scenes hold roots only, so marking a child moves its whole tree.
    Transform* root = object->transform()->root();
    R().MoveRootToScene(root->gameObject(), R().persistentScene);
}

}  // namespace eng
