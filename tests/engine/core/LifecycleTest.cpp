/*
 * Runs small object trees through a runtime with a virtual clock and checks which lifecycle hooks
 * fire, in what order and how often. Recorder components write "tag.hook" entries through a
 * file-level pointer into the log of the running test. A test builds its objects, advances whole
 * frames with Iterate and compares the log, often clearing it first so that only the step of
 * interest remains. Handles show when destroyed objects are really gone, because a raw pointer
 * could not be tested after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

using namespace eng;

namespace {
// Points at the running test's log between SetUp and TearDown and is null otherwise. It lets a
// Recorder that is built inside a template find the log without being given it.
std::vector<std::string>* journal = nullptr;

// Overrides each hook only to log it. The tag tells several recorders in one tree apart.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "r") : tag(std::move(tag)) {}
    std::string tag;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    // The null check matters at the end of a test: the runtime is destroyed after TearDown, and
    // hooks that fire then must write nothing.
    void Note(const char* hook) {
        if (journal) journal->push_back(tag + "." + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed first.
    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedFrameOrder) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // Both hooks have run by the time AddComponent returns. Start is left for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    runtime.Iterate();  // one 0.02 s frame holds exactly one fixed step
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    log.clear();
    runtime.Quit();
    // Quit announces itself but does not disable or destroy the component at this point.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnApplicationQuit"}));
}

TEST_F(LifecycleTest, TemplateHooksWaitUntilTheWholeTreeIsBuiltAndPlaced) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The builder creates Root without a parent, so at that moment nothing inactive is above it.
    // Its hooks stay silent only because they are held back until Instantiate has placed the tree.
    // The "built" entries share the log with the hooks, so a hook that ran too early would show up
    // between them.
    Template t("T", [&] {
        auto* root = GameObject::Create("Root");
        root->AddComponent<Recorder>("root");
        log.push_back("built root");
        auto* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Recorder>("child");
        log.push_back("built child");
        return root;
    });
    auto* root = t.Instantiate(parent->transform());
    // Placed under an inactive parent: built, but not awake.
    EXPECT_EQ(log, (std::vector<std::string>{"built root", "built child"}));
    log.clear();
    // Waking goes down the tree: the root gets both Awake and OnEnable before the child gets
    // either.
    parent->SetActive(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(root->transform()->parent(), parent->transform());
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwakeOrStart) {
    auto* go = GameObject::Create("A");
    auto* child = GameObject::Create("B", go->transform());
    child->AddComponent<Recorder>("b");
    runtime.Iterate();
    log.clear();
    go->SetActive(false);
    // The child is off only through its parent; its own flag stays set, which is why reactivating
    // the parent is enough to bring it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // A frame spent inactive must add nothing to the log.
    runtime.Iterate();
    go->SetActive(true);
    runtime.Iterate();
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.FixedUpdate", "b.Update",
                                             "b.LateUpdate", "b.OnGUI"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    // Comes after AddComponent, so Awake and OnEnable have already run. Start has not, and the
    // frame below must not run it.
    r->SetEnabled(false);
    runtime.Iterate();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    runtime.Iterate();
    // This entry comes from SetEnabled itself, before the frame begins; Start follows in the
    // frame.
    EXPECT_EQ(log.front(), "a.OnEnable");
    EXPECT_EQ(log[1], "a.Start");
}

namespace {
// Requests the destruction of its victim from inside Update, once the test has set one.
class Killer : public Behaviour {
public:
    GameObject* victim = nullptr;
    // Keeps later frames from using the victim pointer after the object has been freed.
    bool done = false;

protected:
    void Update() override {
        if (victim == nullptr || done) return;
        Object::Destroy(victim);
        done = true;
    }
};
}  // namespace

TEST_F(LifecycleTest, DestroyDuringAnotherUpdateTakesEffectAtTheEndOfTheFrame) {
    auto* killerObject = GameObject::Create("Killer");
    auto* victim = GameObject::Create("Victim");
    auto* child = GameObject::Create("VictimChild", victim->transform());
    child->AddComponent<Recorder>("child");
    auto* killer = killerObject->AddComponent<Killer>();
    Handle<GameObject> victimHandle(victim);
    Handle<Recorder> childHandle(child->GetComponent<Recorder>());
    // No victim is set yet, so this frame only gets Start out of the log.
    runtime.Iterate();  // Start of both
    killer->victim = victim;
    log.clear();
    // The killer comes first in creation order, so the victim's subtree still updates this frame.
    runtime.Iterate();
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle);
    // Destroying the parent also reaches the child's component, which completes all its frame
    // hooks and is then disabled before it is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"child.FixedUpdate", "child.Update", "child.LateUpdate",
                                             "child.OnGUI", "child.OnDisable", "child.OnDestroy"}));
    // Three objects were created and only the killer's own is left.
    EXPECT_EQ(runtime.objectCount(), 1u);
    runtime.Iterate();  // and nothing trips over the freed objects in the next frame
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestruction) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a");
    Handle<Recorder> h(r);
    Object::Destroy(r);
    // Destroy only marks the component; it stays alive and usable until the frame ends.
    EXPECT_TRUE(h);
    EXPECT_TRUE(r->IsDestroyRequested());
    runtime.Iterate();
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    Handle<GameObject> g(go);
    // Takes effect inside the call, without a frame, so go must not be used afterwards.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, ComponentLookupsInChildrenAndParents) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", a->transform());
    // Added to the deeper object first, so that finding ra below proves the search follows the
    // tree and not the order of creation.
    auto* rb = b->AddComponent<Recorder>("b");
    auto* ra = a->AddComponent<Recorder>("a");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    // The upward search begins at the object itself, so b's own recorder wins over the one on a.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
    a->SetActive(false);
    // Switching a off hides b as well, so nothing is found unless inactive objects are asked for.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The path is relative to the transform it is called on and does not name the root. A step
    // that does not match gives null.
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(root->transform()->Find("A/C"), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so its exception comes first and would cut off r's Update if it
    // escaped the hook.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>("r");
    runtime.Iterate();
    EXPECT_NE(std::find(log.begin(), log.end(), "r.Update"), log.end());
}
