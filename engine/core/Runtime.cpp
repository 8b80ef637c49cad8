/*
 * Owns the scene objects, runs the frame and calls the hooks of behaviours. A component passes
 * through ActivateComponent (Awake, OnEnable), then RunPendingStarts (Start), and from then on
 * takes part in the passes of Iterate. Queued destruction and scene operations wait for the end of
 * the frame, when the lists they change are not being walked by a pass. Hooks can create, destroy
 * or disable things while a loop here is running, which is why many loops use indices, copied
 * lists or handles.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeName.h"

namespace eng {

namespace {
Runtime* current = nullptr;

// Keeps an exception inside the one hook that threw it: the error is logged with the component's
// concrete type and the hook's name, and the caller goes on.
template <class F>
void Guard(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + TypeName(typeid(*c)) + "." + hook + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in " + TypeName(typeid(*c)) + "." + hook);
    }
}
}  // namespace

Runtime::Runtime(RuntimeConfig cfg) : config(cfg) {
    // When this throws, the destructor does not run, so the Runtime already in place stays
    // current.
    if (current != nullptr) throw std::logic_error("Only one eng::Runtime may exist at a time");
    current = this;
    static std::uint64_t runtimesMade = 0;
    // Counts over the whole process, so a later Runtime has a different id even if it lands at the
    // same address.
    runtimeId = ++runtimesMade;
    Log::SetMainThread();
    if (config.virtualClock)
        clockSource = std::make_unique<VirtualClock>(config.frameTime);
    else
        clockSource = std::make_unique<RealClock>();
    // Either branch starts a new random run, which also drops the named streams of an earlier
    // Runtime.
    if (config.seed)
        Random::InitState(*config.seed);
    else
        Random::InitFromSystem();
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    persistentScene = CreateSceneData("DontDestroyOnLoad", -1);
    scenes[persistentScene].loaded = true;
}

Runtime::~Runtime() {
    quitting = true;
    scheduler.Clear();
    // Destroy roots scene by scene; each destruction may destroy more, so re-read every time.
    while (!objects.empty()) {
        // The last object may be a child, so climb to its root: destroying that takes the whole
        // tree along.
        GameObject* go = objects.back().get();
        while (go->transform()->parent() != nullptr) go = go->transform()->parent()->gameObject();
        DestroyGameObjectNow(go);
    }
    // OnDestroy and OnDisable hooks run above can have started tasks again.
    scheduler.Clear();
    // Cleared last, because those hooks may still call Current().
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (current == nullptr) throw std::logic_error("No eng::Runtime is running");
    return *current;
}
Runtime* Runtime::TryCurrent() {
    return current;
}

// The list holds bare pointers and is called in the order of adding, so a subsystem must be
// removed before it goes away.
void Runtime::AddSubsystem(Subsystem* s) {
    subsystems.push_back(s);
}
void Runtime::RemoveSubsystem(Subsystem* s) {
    std::erase(subsystems, s);
}

std::vector<GameObject*> Runtime::persistentRoots() const {
    auto it = scenes.find(persistentScene);
    return it == scenes.end() ? std::vector<GameObject*>{} : it->second.roots;
}

std::size_t Runtime::behaviourCount() const {
    // Unregistered behaviours leave null entries until CompactBehaviours, and those must not be
    // counted.
    return behaviours.size() - behaviourHoles;
}

// Calls f on the started and enabled behaviours in registration order. It walks by index because a
// hook may append and so reallocate the list; removed entries turn null rather than shift the
// others, so no behaviour is skipped or called twice.
template <class F>
void Runtime::ForEachBehaviour(F&& f) {
    // Behaviours created during the pass are appended and are not started yet, so they are skipped.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count && i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b != nullptr && b->started && b->enableInvoked) f(b);
    }
}

// The frame, in this order and documented only here:
//  1. Clock: the frame's real time. Game time advances by the real delta (at most maximumDeltaTime)
//     times the time scale; the frame count goes up by one.
//  2. Events: every subsystem's PollEvents (window, touches, web replies). Each input event earns the
//     frame one more GUI pass.
//  3. Fixed steps: as long as the accumulated game time holds a fixed step: pending Starts, FixedUpdate
//     of every behaviour, then every subsystem's FixedStep (physics). None while the time scale is 0.
//  4. Pending Starts, then Update of every behaviour.
//  5. Frame tasks whose wait is over.
//  6. LateUpdate.
//  7. Render (subsystems).
//  8. GUI passes: OnGUI of every behaviour, once plus once per input event.
//  9. End of frame: end-of-frame tasks, deferred destruction, scene loads and unloads, a requested
//     fresh start (every scene destroyed, then its follow-up), subsystems' EndFrame (the store's
//     flush), then log messages from other threads reach their listeners.
// Behaviours are called only when enabled on an active object and after their Start; a hook that
// throws is logged as an error and the frame carries on.
void Runtime::Iterate() {
    // 1
    clockSource->BeginFrame();
    double now = clockSource->Now();
    // A stall is cut, not carried over: with a maximum of 0.1 s, a 3 s pause advances the game by
    // 0.1 s, and the next delta is measured from the true time.
    double realDelta =
        std::clamp(now - timeState.lastFrameRealTime, 0.0, static_cast<double>(timeState.maximumDeltaTime));
    timeState.lastFrameRealTime = now;
    timeState.frameCount += 1;
    timeState.unscaledDeltaTime = static_cast<float>(realDelta);
    timeState.unscaledTime += realDelta;
    timeState.deltaTime = static_cast<float>(realDelta * timeState.timeScale);
    timeState.time += timeState.deltaTime;

    // 2
    int inputEvents = 0;
    // Walks a copy, here and in the loops below, since a call that adds or removes a subsystem
    // would invalidate the iterators.
    for (auto* s : std::vector<Subsystem*>(subsystems)) inputEvents += s->PollEvents();
    // At most 8 extra passes: no events give 1 pass, 3 events give 4, and 20 events give 9.
    guiPasses = 1 + std::min(inputEvents, 8);

    // 3
    timeState.fixedAccumulator += timeState.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With a game delta of
    // 0.05 and a step of 0.02, two steps run and 0.01 stays for the next frame.
    while (timeState.fixedAccumulator + 1e-9 >= timeState.fixedDeltaTime && steps < 16) {
        timeState.fixedAccumulator -= timeState.fixedDeltaTime;
        timeState.fixedTime += timeState.fixedDeltaTime;
        ++steps;
        timeState.inFixedStep = true;
        RunPendingStarts();
        ForEachBehaviour([](Behaviour* b) { Guard(b, "FixedUpdate", [&] { b->FixedUpdate(); }); });
        for (auto* s : std::vector<Subsystem*>(subsystems)) s->FixedStep(timeState.fixedDeltaTime);
        timeState.inFixedStep = false;
    }
    // At the cap the remaining time is dropped; otherwise slow steps would build up a backlog that
    // keeps later frames slow too.
    if (steps == 16) timeState.fixedAccumulator = 0;

    // 4
    RunPendingStarts();
    ForEachBehaviour([](Behaviour* b) { Guard(b, "Update", [&] { b->Update(); }); });
    // 5
    scheduler.Step(false);
    // 6
    ForEachBehaviour([](Behaviour* b) { Guard(b, "LateUpdate", [&] { b->LateUpdate(); }); });
    // 7
    for (auto* s : std::vector<Subsystem*>(subsystems)) s->Render();
    // 8
    for (int pass = 0; pass < guiPasses; ++pass)
        ForEachBehaviour([](Behaviour* b) { Guard(b, "OnGUI", [&] { b->OnGUI(); }); });
    // 9
    scheduler.Step(true);
    // Runs before the scene operations, so that objects already due to go are gone when scenes are
    // built or unloaded.
    ProcessDestroyQueue();
    RunSceneOps();
    // Hooks run by loads and unloads may have queued more destruction, which still belongs to this
    // frame.
    ProcessDestroyQueue();
    if (freshStart) {
        auto then = std::move(freshStart);
        // Emptied before anything runs, so a fresh start requested by a hook or by the follow-up
        // itself is kept for the next frame.
        freshStart = nullptr;
        DestroyEveryScene();
        then();
    }
    // Entries may change index here, as the frame's passes over the list are finished.
    CompactBehaviours();
    for (auto* s : std::vector<Subsystem*>(subsystems)) s->EndFrame();
    Log::DeliverQueued();
}

void Runtime::Quit() {
    if (quitDone) return;
    // Set before the hooks, so that they can already see that the game is ending.
    quitting = true;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count && i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        // Unlike the passes of a frame, this also reaches disabled and not yet started behaviours,
        // as long as they are awake on an active object.
        if (b != nullptr && b->IsAwake() && b->gameObject()->activeInHierarchy())
            Guard(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
    for (auto* s : std::vector<Subsystem*>(subsystems)) s->OnQuit();
    quitDone = true;
}

// ---- objects ----

GameObject* Runtime::NewGameObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    ++hierarchyChanges;
    // Lets FreeGameObject find the entry without a search; it must follow the object whenever the
    // entry moves.
    raw->storageIndex = objects.size();
    objects.push_back(std::move(go));
    int scene = buildingScene;
    // The scene under construction comes first, then the active one; 0 stands for none, and with
    // neither an "Untitled" scene is made and activated.
    if (scene == 0) scene = activeScene;
    if (scene == 0) {
        scene = CreateSceneData("Untitled", -1);
        scenes[scene].loaded = true;
        SetActiveSceneHandle(scene);
    }
    raw->scene = scene;
    return raw;
}

void Runtime::RegisterBehaviour(Behaviour* b) {
    b->registryIndex = behaviours.size();
    behaviours.push_back(b);
}

// Nulls the entry instead of erasing it, because a pass over the list may be running. Pending
// start and tasks go too, so nothing calls into the behaviour after it is freed.
void Runtime::UnregisterBehaviour(Behaviour* b) {
    if (b->registryIndex < behaviours.size() && behaviours[b->registryIndex] == b) {
        behaviours[b->registryIndex] = nullptr;
        ++behaviourHoles;
    }
    // Marks it as unregistered: this index fails the bounds check above, so a second call cannot
    // add another hole.
    b->registryIndex = static_cast<std::size_t>(-1);
    std::erase(pendingStarts, b);
    scheduler.StopAll(b);
}

// Closes the gaps while keeping the call order and rewrites the stored indices: [A, null, C]
// becomes [A, C] with C at index 1.
void Runtime::CompactBehaviours() {
    if (behaviourHoles == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        if (behaviours[i] == nullptr) continue;
        behaviours[out] = behaviours[i];
        behaviours[out]->registryIndex = out;
        ++out;
    }
    behaviours.resize(out);
    behaviourHoles = 0;
}

// Wakes a component once in its life, then enables it if it is a behaviour that is switched on and
// its object is active. Inside a construction scope it does neither and queues the component for
// EndConstruction, so hooks run when the whole group exists.
void Runtime::ActivateComponent(Component* c) {
    if (constructionDepth > 0) {
        if (!c->queuedForAwake) {
            c->queuedForAwake = true;
            // Queued as a handle, so a component destroyed before the scope ends is simply passed
            // over.
            awakeQueue.emplace_back(c);
        }
        return;
    }
    Handle<Component> alive(c);
    if (!c->awake) {
        c->awake = true;
        Guard(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have destroyed the component, after which c must not be touched, or have requested
    // its destruction, in which case it is not enabled.
    if (!alive || c->IsDestroyRequested()) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b != nullptr && b->enabledFlag && !b->enableInvoked && c->gameObject()->activeInHierarchy())
        EnableBehaviour(b);
}

void Runtime::EnableBehaviour(Behaviour* b) {
    ++hierarchyChanges;
    // Set before the hook, so that an OnEnable that disables its own behaviour gets the matching
    // OnDisable.
    b->enableInvoked = true;
    // The flag keeps a behaviour that is switched off and on before its Start from being listed
    // twice.
    if (!b->started && !b->pendingStart) {
        b->pendingStart = true;
        pendingStarts.push_back(b);
    }
    Guard(b, "OnEnable", [&] { b->OnEnable(); });
}

void Runtime::DisableBehaviour(Behaviour* b) {
    // Pairs OnDisable with an earlier OnEnable, so destroying an already deactivated object does
    // not call it again.
    if (!b->enableInvoked) return;
    ++hierarchyChanges;
    b->enableInvoked = false;
    Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

void Runtime::RunPendingStarts() {
    // Starts may enable more behaviours; those are started in the same call.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* b = pendingStarts[i];
        if (b == nullptr || b->started || !b->enableInvoked) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->started = true;
        b->pendingStart = false;
        Guard(b, "Start", [&] { b->Start(); });
    }
    // Behaviours disabled before their Start stay pending for when they are enabled again.
    std::vector<Behaviour*> keep;
    for (auto* b : pendingStarts)
        if (b != nullptr && !b->started) keep.push_back(b);
    pendingStarts.swap(keep);
}

void Runtime::EndConstruction() {
    // Scopes nest, and only the end of the outermost one releases the queue.
    if (--constructionDepth > 0) return;
    // Awake and OnEnable for everything built in the scope, in creation order; queued again if
    // a hook opens a new scope.
    while (!awakeQueue.empty()) {
        auto queue = std::move(awakeQueue);
        awakeQueue.clear();
        for (auto& h : queue) {
            Component* c = h.Get();
            if (c == nullptr) continue;
            // Cleared before the checks, so that a component passed over now can be queued again
            // later.
            c->queuedForAwake = false;
            // Components on an inactive object stay asleep here; ActivateTree wakes them once it
            // reaches the object.
            if (c->IsDestroyRequested() || !c->gameObject()->activeInHierarchy()) continue;
            ActivateComponent(c);
        }
    }
}

// Expects the object's own active state to be set already, as it is read back for each component
// and child. Parents are handled before their children.
void Runtime::ActivateTree(GameObject* go) {
    Handle<GameObject> alive(go);
    const std::size_t count = go->components.size();
    for (std::size_t i = 0; i < count && i < go->components.size() && alive; ++i) {
        Component* c = go->components[i].get();
        if (go->activeInHierarchy()) ActivateComponent(c);
    }
    if (!alive) return;
    // A copy of the list, because hooks may reparent or add children during the loop.
    auto children = go->transform()->children();
    for (auto* child : children) {
        Handle<Transform> ch(child);
        // A child that is itself switched off is left out along with everything below it.
        if (ch && child->gameObject()->activeInHierarchy()) ActivateTree(child->gameObject());
    }
}

void Runtime::DeactivateTree(GameObject* go) {
    for (auto& c : go->components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            DisableBehaviour(b);
            // Also needed for a behaviour that was already disabled: DisableBehaviour returns
            // early for it, but its tasks must end with the object's activity.
            scheduler.StopAll(b);
        }
    }
    auto children = go->transform()->children();
    for (auto* child : children) {
        Handle<Transform> ch(child);
        // Works only if the parent was made inactive before the call, since a child that still
        // reads as active is not visited.
        if (ch && !child->gameObject()->activeInHierarchy()) DeactivateTree(child->gameObject());
    }
}

void Runtime::QueueDestroy(Object* o) {
    // A handle rather than a pointer, so an object queued twice, or destroyed at once in the
    // meantime, reads as empty when its turn comes.
    destroyQueue.emplace_back(o);
}

void Runtime::ProcessDestroyQueue() {
    // OnDestroy hooks may queue further objects, so batches are taken until none is left.
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& h : queue) {
            Object* o = h.Get();
            if (o == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

namespace {
// Lists a parent before its children, so the first entry is the object asked for.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

// Destroys in phases: mark the whole subtree, disable its behaviours, call OnDestroy from parents
// to children, then free. The phases keep the tree standing while hooks run, so an OnDestroy can
// still reach its relatives.
void Runtime::DestroyGameObjectNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    for (auto* o : subtree) o->MarkDestroyRequested();
    for (auto& h : handles)
        if (h && h->activeInHierarchy()) {
            for (auto& c : h->components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    DisableBehaviour(b);
                    scheduler.StopAll(b);
                }
        }
    for (auto& h : handles) {
        if (!h) continue;
        const std::size_t count = h->components.size();
        for (std::size_t i = 0; i < count && i < h->components.size(); ++i) {
            Component* c = h->components[i].get();
            c->MarkDestroyRequested();
            // A component that never woke gets no OnDestroy, which keeps the two hooks paired.
            if (c->awake) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
            if (!h) break;
        }
    }
    // A hook may have destroyed the root already, and go must not be used after that.
    if (!handles.front()) return;
    go->transform()->DetachFromParent();
    FreeGameObject(go);
}

void Runtime::FreeGameObject(GameObject* go) {
    // Children first, so that every transform still has its parent while it goes away.
    auto children = go->transform()->children();
    for (auto* child : children) FreeGameObject(child->gameObject());
    // Takes the behaviours out of the registry and the scheduler while they still exist, since
    // both refer to them by pointer.
    for (auto& c : go->components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
    ++hierarchyChanges;
    std::size_t index = go->storageIndex;
    assert(index < objects.size() && objects[index].get() == go);
    std::unique_ptr<GameObject> owned = std::move(objects[index]);
    // Fills the gap with the last entry and updates its index: freeing B from [A, B, C, D] leaves
    // [A, D, C] with D at 1. The object's own position last needs no move.
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->storageIndex = index;
    }
    objects.pop_back();
    // The children were freed above, so the pointers left in this list must be dropped before the
    // destructor runs.
    owned->transformComponent->childList.clear();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    // The rest of the code takes a transform on each object for granted, so it goes only together
    // with its object.
    if (c == go->transform()) {
        Log::Error("Destroying the Transform of '" + go->GetName() + "' is not allowed; destroy the object.");
        return;
    }
    Handle<Component> alive(c);
    c->MarkDestroyRequested();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(b);
        scheduler.StopAll(b);
    }
    if (alive && c->awake) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    // OnDisable or OnDestroy may have destroyed the component already.
    if (!alive) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) UnregisterBehaviour(b);
    auto& list = go->components;
    // Searched for only now, because the hooks above may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    ++hierarchyChanges;
}

// ---- scenes ----

int Runtime::CreateSceneData(std::string name, int buildIndex) {
    // Handles count up and are not reused, so a handle kept to an unloaded scene does not find a
    // newer one.
    int handle = nextSceneHandle++;
    SceneData data;
    data.name = std::move(name);
    data.buildIndex = buildIndex;
    scenes.emplace(handle, std::move(data));
    return handle;
}

// The pointer holds until the scene is erased, so callers look it up again after running hooks.
Runtime::SceneData* Runtime::FindScene(int handle) {
    auto it = scenes.find(handle);
    return it == scenes.end() ? nullptr : &it->second;
}

void Runtime::SetActiveSceneHandle(int handle) {
    if (handle == activeScene) return;
    int previous = activeScene;
    // Changed before the event, so listeners that ask for the active scene get the new one. Handle
    // 0 means there is none.
    activeScene = handle;
    activeSceneChangedEvent.Invoke(Scene(previous), Scene(handle));
}

void Runtime::RunSceneOps() {
    // Taken out first, so loads and unloads requested by hooks or builders in this round wait for
    // the next frame.
    auto ops = std::move(sceneOps);
    sceneOps.clear();
    for (auto& op : ops) {
        if (op.kind == SceneOp::Kind::Load)
            LoadSceneNow(op.name, op.mode, 0);
        else
            UnloadSceneNow(op.handle);
        // Completed even if the builder threw, as LoadSceneNow logs that and returns normally.
        if (op.op) op.op->Complete();
    }
}

void Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode, int /*handle*/) {
    int buildIndex = -1;
    SceneManager::Builder builder;
    // The first registration of a name wins and its position is the build index; an unregistered
    // name gives an empty scene with index -1.
    for (std::size_t i = 0; i < sceneRegistry.size(); ++i)
        if (sceneRegistry[i].first == name) {
            buildIndex = static_cast<int>(i);
            builder = sceneRegistry[i].second;
            break;
        }
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first because unloading erases from the map being walked.
        std::vector<int> loaded;
        for (auto& [h, s] : scenes)
            if (h != persistentScene) loaded.push_back(h);
        for (int h : loaded) UnloadSceneNow(h);
    }
    int handle = CreateSceneData(name, buildIndex);
    int previousBuilding = buildingScene;
    // Directs NewGameObject into this scene. It is restored after the scope closes, so objects
    // created by the new components' Awake hooks land here too.
    buildingScene = handle;
    {
        ConstructionScope scope(*this);
        if (builder) {
            try {
                builder(Scene(handle));
            } catch (const std::exception& e) {
                Log::Error("Building scene " + name + " failed: " + e.what());
            }
        }
        // Marked loaded, and made active where due, before the scope ends, so that Awake hooks
        // already see it that way.
        scenes[handle].loaded = true;
        if (activeScene == 0 || mode == LoadSceneMode::Single || FindScene(activeScene) == nullptr)
            SetActiveSceneHandle(handle);
    }
    buildingScene = previousBuilding;
}

void Runtime::DestroyEveryScene() {
    // Scene requests that are already waiting are dropped.
    sceneOps.clear();
    std::vector<int> handles;
    for (auto& [h, s] : scenes) handles.push_back(h);
    for (int h : handles) {
        if (h != persistentScene) {
            UnloadSceneNow(h);
            continue;
        }
        // The persistent scene is emptied but kept, because its handle must stay valid for as long
        // as the Runtime lives.
        while (SceneData* data = FindScene(h)) {
            if (data->roots.empty()) break;
            DestroyGameObjectNow(data->roots.back());
        }
    }
    ProcessDestroyQueue();
}

void Runtime::UnloadSceneNow(int handle) {
    if (handle == persistentScene) return;
    SceneData* data = FindScene(handle);
    if (data == nullptr) return;
    data->loaded = false;
    while (true) {
        // Looked up again on each turn: the hooks may add roots or unload this very scene.
        data = FindScene(handle);
        if (data == nullptr || data->roots.empty()) break;
        DestroyGameObjectNow(data->roots.back());
    }
    scenes.erase(handle);
    if (activeScene == handle) {
        // Falls back to another loaded scene, or to 0 if there is none; the persistent scene is
        // not a candidate.
        int next = 0;
        for (auto& [h, s] : scenes)
            if (h != persistentScene && s.loaded) {
                next = h;
                break;
            }
        SetActiveSceneHandle(next);
    }
}

void Runtime::RemoveRoot(GameObject* go) {
    if (SceneData* s = FindScene(go->scene)) std::erase(s->roots, go);
}

void Runtime::MoveRootToScene(GameObject* go, int scene) {
    RemoveRoot(go);
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Every object stores its scene, but just the top one is listed as a root, so go must have no
    // parent.
    for (auto* o : subtree) o->scene = scene;
    if (SceneData* s = FindScene(scene)) s->roots.push_back(go);
}

}  // namespace eng
