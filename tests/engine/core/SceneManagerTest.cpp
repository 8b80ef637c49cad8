/*
 * Loads, unloads and activates scenes in a runtime with a virtual clock and checks in which frame
 * each change takes effect. An asynchronous request returns an operation that is carried out by
 * the next Iterate, or by the current one if it was made inside a frame. The scenes are builder
 * functions registered in SetUp, which create the objects the tests then look for. Marker
 * components report the names of destroyed objects through a file-level pointer, and Loader
 * watches one load from inside the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {
// Set to the fixture's list in SetUp and cleared in TearDown, so objects destroyed together with
// the runtime report nothing.
std::vector<std::string>* destroyed = nullptr;

// Logs the name of its object on destruction, which still works because the object can be reached
// from OnDestroy.
class Marker : public Behaviour {
protected:
    void OnDestroy() override {
        if (destroyed) destroyed->push_back(gameObject()->GetName());
    }
};

// Requests a load from inside a frame and records, hook by hook, whether the operation reads done.
class Loader : public Behaviour {
public:
    // Empty until the first Update has made the request, and from then on also the sign not to
    // make another.
    std::shared_ptr<AsyncOperation> op;
    std::vector<std::string> seen;
    // Frame numbers, with -1 meaning that the event has not happened yet.
    std::int64_t requestFrame = -1;
    std::int64_t resumedFrame = -1;

protected:
    // The first call makes the request and returns without a note, so the log has no entry for
    // Update in frame 0. Later calls only note the state.
    void Update() override {
        if (op) {
            Note("Update");
            return;
        }
        op = SceneManager::LoadSceneAsync("Workshop");
        requestFrame = Time::frameCount();
        // Started after op is set, because the coroutine waits on it.
        StartCoroutine(AwaitLoad());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }

private:
    // Builds entries such as "1Update+": frames since the request, the hook, then + for done or -
    // for not done.
    void Note(const char* hook) {
        if (op)
            seen.push_back(std::to_string(Time::frameCount() - requestFrame) + hook +
                           (op->isDone() ? "+" : "-"));
    }
    Task AwaitLoad() {
        // Suspends until the load is done. The frame stored after it tells when the coroutine was
        // resumed.
        co_await WaitFor(op);
        resumedFrame = Time::frameCount();
    }
};

// Registers three scenes and keeps the list of destroyed names. The order of registration gives
// the build indices: Start is 0, Workshop 1 and Garage0 2.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed = &destroyedNames;
        SceneManager::RegisterScene("Start",
                                    [](Scene) { GameObject::Create("StartRoot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Workshop", [](Scene) {
            auto* lift = GameObject::Create("Lift");
            lift->AddComponent<Marker>();
            // A child of Lift, so Workshop has three objects but only two roots.
            GameObject::Create("Arm", lift->transform())->AddComponent<Marker>();
            GameObject::Create("Lamp")->AddComponent<Marker>();
        });
        SceneManager::RegisterScene("Garage0", [](Scene) { GameObject::Create("Door"); });
    }
    void TearDown() override { destroyed = nullptr; }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* go : objects) out.push_back(go->GetName());
        return out;
    }

    // Declared before the runtime, so it is destroyed after it.
    std::vector<std::string> destroyedNames;
    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
};
}  // namespace

TEST_F(SceneManagerTest, LoadCompletesAtTheEndOfTheRequestingFrameAndReadsDoneFromTheNextOn) {
    SceneManager::LoadScene("Start");
    auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    runtime.Iterate();  // the request is made in this frame's Update
    ASSERT_TRUE(loader->op);
    // Read after the frame has ended, the operation is done, although the hooks of that same frame
    // saw it as not done.
    EXPECT_TRUE(loader->op->isDone());
    runtime.Iterate();
    // Nothing in the requesting frame sees it done; everything in the next frame does.
    EXPECT_EQ(loader->seen,
              (std::vector<std::string>{"0LateUpdate-", "0OnGUI-", "1Update+", "1LateUpdate+", "1OnGUI+"}));
    // The waiting coroutine keeps the same rule as the hooks and goes on one frame after the
    // request.
    EXPECT_EQ(loader->resumedFrame, loader->requestFrame + 1);
    Scene workshop = SceneManager::GetSceneByName("Workshop");
    ASSERT_TRUE(workshop.isLoaded());
    EXPECT_EQ(workshop.buildIndex(), 1);
}

TEST_F(SceneManagerTest, RequestBetweenFramesIsNotDoneAndNotLoadedUntilTheNextFrameRan) {
    auto op = SceneManager::LoadSceneAsync("Workshop");
    bool callbackRan = false;
    op->completed = [&] { callbackRan = true; };
    EXPECT_FALSE(op->isDone());
    // Until a frame runs, the scene cannot even be found by name, and its builder has created no
    // objects.
    EXPECT_FALSE(SceneManager::GetSceneByName("Workshop").IsValid());
    EXPECT_EQ(runtime.objectCount(), 0u);
    runtime.Iterate();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(callbackRan);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Workshop").isLoaded());
}

TEST_F(SceneManagerTest, RootObjectsAreTheSceneBuildersTopLevelObjectsInCreationOrder) {
    Scene start = SceneManager::LoadScene("Start");
    // Without a mode argument the load is additive, so Start stays loaded beside Workshop.
    SceneManager::LoadSceneAsync("Workshop");
    runtime.Iterate();
    Scene workshop = SceneManager::GetSceneByName("Workshop");
    // Arm is missing because it is a child; the two roots keep the order in which the builder made
    // them.
    EXPECT_EQ(Names(workshop.GetRootGameObjects()), (std::vector<std::string>{"Lift", "Lamp"}));
    EXPECT_EQ(workshop.rootCount(), 2);
    EXPECT_EQ(Names(start.GetRootGameObjects()), (std::vector<std::string>{"StartRoot"}));
    // An object made outside any builder goes to the active scene, which is still the first one.
    GameObject::Create("Late");
    EXPECT_EQ(Names(start.GetRootGameObjects()), (std::vector<std::string>{"StartRoot", "Late"}));
    EXPECT_EQ(workshop.GetRootGameObjects()[0]->sceneHandle(), workshop.handle());
}

TEST_F(SceneManagerTest, ActiveSceneChangesAreAnnouncedWithPreviousAndNewScene) {
    std::vector<std::pair<std::string, std::string>> changes;
    // Added before the first load, so the change from no scene to Start is recorded too, with an
    // empty name for the previous scene.
    SceneManager::activeSceneChanged().Add(
        [&](Scene from, Scene to) { changes.emplace_back(from.name(), to.name()); });

    Scene start = SceneManager::LoadScene("Start");
    // LoadScene takes effect without a frame, and the first scene loaded becomes the active one.
    EXPECT_EQ(SceneManager::GetActiveScene(), start);
    SceneManager::LoadSceneAsync("Workshop");
    runtime.Iterate();
    Scene workshop = SceneManager::GetSceneByName("Workshop");
    EXPECT_EQ(SceneManager::GetActiveScene(), start) << "an additive load keeps the active scene";
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    EXPECT_TRUE(SceneManager::SetActiveScene(workshop));
    EXPECT_TRUE(SceneManager::SetActiveScene(workshop));  // no second announcement for the same scene
    // A default-made Scene refers to nothing and is refused, without an announcement.
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));

    // Unloading the active scene hands the role to a scene that is still loaded.
    auto unload = SceneManager::UnloadSceneAsync(workshop);
    // Unloading also waits for a frame: the request alone changes nothing yet.
    EXPECT_FALSE(unload->isDone());
    runtime.Iterate();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(workshop.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene(), start);

    // The first load, the first switch to Workshop and the fallback to Start make three. The
    // repeated and the refused switch add none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], (std::pair<std::string, std::string>{"", "Start"}));
    EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"Start", "Workshop"}));
    EXPECT_EQ(changes[2].second, "Start");
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsButNotPersistentOnes) {
    SceneManager::LoadScene("Start");
    SceneManager::LoadSceneAsync("Workshop");
    runtime.Iterate();
    Scene workshop = SceneManager::GetSceneByName("Workshop");
    auto roots = workshop.GetRootGameObjects();
    GameObject* lift = roots[0];
    GameObject* arm = lift->transform()->GetChild(0)->gameObject();
    // Handles, because both objects are checked after the unload, when a raw pointer to a
    // destroyed one would dangle.
    Handle<GameObject> lamp(roots[1]);
    Handle<GameObject> liftHandle(lift);

    // Marking a child persistent carries its whole tree out of the scene.
    SceneManager::DontDestroyOnLoad(arm);
    // The call was made on Arm, yet its root Lift leaves the scene with it, so the hierarchy is
    // not split.
    EXPECT_EQ(Names(workshop.GetRootGameObjects()), (std::vector<std::string>{"Lamp"}));
    EXPECT_EQ(Names(runtime.persistentRoots()), (std::vector<std::string>{"Lift"}));

    SceneManager::UnloadSceneAsync("Workshop");
    runtime.Iterate();
    EXPECT_FALSE(lamp);
    EXPECT_TRUE(liftHandle);
    // Neither Lift nor Arm is listed, although the scene that created them is gone.
    EXPECT_EQ(destroyedNames, (std::vector<std::string>{"Lamp"}));

    // A single-mode load replaces every loaded scene; the persistent tree stays.
    auto op = SceneManager::LoadSceneAsync("Garage0", LoadSceneMode::Single);
    runtime.Iterate();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage0");
    EXPECT_TRUE(liftHandle);
    EXPECT_EQ(liftHandle->transform()->childCount(), 1);
    EXPECT_EQ(destroyedNames, (std::vector<std::string>{"Lamp", "StartRoot"}));
    // The persistent scene is not one of the loaded scenes and cannot be unloaded or made active.
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene(liftHandle->sceneHandle())));
}

TEST_F(SceneManagerTest, ScenesByBuildIndexAndUnknownScenes) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::SceneNameAtBuildIndex(2), "Garage0");
    // Three scenes use indices 0 to 2, so 3 is the first without one and gives an empty name.
    EXPECT_EQ(SceneManager::SceneNameAtBuildIndex(3), "");
    auto byIndex = SceneManager::LoadSceneAsync(2);
    // Begins after the valid request, so the two errors counted below belong to the unknown name
    // and the negative index.
    testsupport::LogCapture log;
    auto unknown = SceneManager::LoadSceneAsync("Garage9");
    auto badIndex = SceneManager::LoadSceneAsync(-1);
    EXPECT_NE(log.Find(LogLevel::Error, "Garage9"), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // One frame would be enough for the valid load; the others give the two failed requests time
    // to finish wrongly.
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    EXPECT_TRUE(byIndex->isDone());
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2).name(), "Garage0");
    EXPECT_FALSE(unknown->isDone()) << "a scene that does not exist never finishes loading";
    EXPECT_FALSE(badIndex->isDone());
    // Only Garage0 counts: the failed requests leave no half-loaded scene behind.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}
