/*
 * Checks the helper that waits for a load operation or a condition and then runs a callback. It
 * holds one wait at a time, so a test starts a wait, steps the runtime by hand and counts the
 * calls. Two tiny scenes are registered to give it something to load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "game/core/LoadAsync.h"

namespace {
class LoadAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetService<eng::Prefs>(&prefs);
        eng::SceneManager::RegisterScene("Garage0", [](eng::Scene) { eng::GameObject::Create("Lift"); });
        eng::SceneManager::RegisterScene("Garage1", [](eng::Scene) { eng::GameObject::Create("Lift"); });
    }
    eng::Runtime runtime;
    eng::Prefs prefs{""};
};

TEST_F(LoadAsyncTest, RunsOnceInTheFrameTheOperationIsFirstSeenDone) {
    int calls = 0;
    auto op = eng::SceneManager::LoadSceneAsync("Garage0");
    LoadAsync::get()->Load(op, [&] { ++calls; });
    runtime.Iterate();
    int frames = 1;
    // The limit of 10 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    while (calls == 0 && frames < 10) {
        runtime.Iterate();
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(op->isDone());
    runtime.Iterate();
    EXPECT_EQ(calls, 1) << "the wait is cleared after it ran";
    EXPECT_FALSE(LoadAsync::get()->pending());
}

TEST_F(LoadAsyncTest, ASecondLoadDropsTheFirstCallback) {
    int first = 0, second = 0;
    LoadAsync::get()->Load(eng::SceneManager::LoadSceneAsync("Garage0"), [&] { ++first; });
    // No frame has run since the first Load, so this one replaces a callback that is still
    // waiting.
    LoadAsync::get()->Load(eng::SceneManager::LoadSceneAsync("Garage1"), [&] { ++second; });
    for (int i = 0; i < 5; ++i) runtime.Iterate();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LoadAsyncTest, ListsAndAbsentOperations) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<eng::AsyncOperation>> ops;
        bool runs;
    };
    std::vector<Case> cases;
    cases.push_back({"empty list is done at once", {}, true});
    // The null entry keeps this list from completing even after Garage0 has loaded. The wait is
    // still pending when the loop ends and is dropped by the next Load.
    cases.push_back({"all loaded", {eng::SceneManager::LoadSceneAsync("Garage0"), nullptr}, false});
    for (auto& c : cases) {
        bool ran = false;
        LoadAsync::get()->Load([&] { ran = true; }, c.ops);
        for (int i = 0; i < 5; ++i) runtime.Iterate();
        EXPECT_EQ(ran, c.runs) << c.what;
    }
    bool ran = false;
    LoadAsync::get()->Load(std::shared_ptr<eng::AsyncOperation>{}, [&] { ran = true; });
    for (int i = 0; i < 5; ++i) runtime.Iterate();
    EXPECT_FALSE(ran) << "an absent operation never counts as done";
}

TEST_F(LoadAsyncTest, ACallbackMayStartTheNextWait) {
    int second = 0;
    // The inner Load runs inside the outer callback, so the finished wait must be cleared before
    // its callback is called. Clearing it afterwards would wipe out the new wait and leave second
    // at 0.
    LoadAsync::get()->Load([] { return true; },
                           [&] { LoadAsync::get()->Load([] { return true; }, [&] { ++second; }); });
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    EXPECT_EQ(second, 1);
}
}  // namespace
