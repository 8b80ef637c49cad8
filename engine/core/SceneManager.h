#pragma once
// Scenes by name and build index (the order of registration), loaded and unloaded asynchronously:
// a request is carried out at the end of the frame it was made in, and its operation reads done from
// the next frame on. Objects marked with DontDestroyOnLoad live in a scene of their own that is never
// unloaded. The first scene loaded becomes the active one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Builds the scene's objects; objects created while it runs belong to the scene.
    using Builder = std::function<void(Scene)>;

    static void RegisterScene(std::string name, Builder builder);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAtBuildIndex(int buildIndex);

    // Unknown names log an error and return an operation that never completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    // Loads at once; for the first scene of the application.
    static Scene LoadScene(std::string_view name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // Loaded scenes in load order (the persistent scene is not counted).
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // (previous active scene, new active scene)
    static Event<Scene, Scene>& activeSceneChanged();
    static void DontDestroyOnLoad(GameObject* object);
};

}  // namespace eng
