/*
 * Builds scene objects, attaches their components and carries active state down the tree. Creation
 * and attachment both go through Attach, which takes ownership and informs the runtime. SetActive
 * first updates the cached flags of the subtree, then has the runtime activate or deactivate it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

namespace eng {

GameObject::GameObject(Runtime& runtime, std::string name) : Object(std::move(name)), owner(&runtime) {}

GameObject::~GameObject() {
    // Components go before the object; the transform last, since others may still read it.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

GameObject* GameObject::CreateWith(std::string name, std::unique_ptr<Transform> transform,
                                   Transform* parent) {
    Runtime& r = Runtime::Current();
    Runtime::ConstructionScope scope(r);
    GameObject* go = r.NewGameObject(std::move(name));
    go->transformComponent = transform.get();
    go->Attach(std::move(transform));
    if (parent != nullptr) {
        go->transformComponent->parentTransform = parent;
        parent->childList.push_back(go->transformComponent);
        go->scene = parent->gameObject()->scene;
        // Under an inactive parent the new object is inactive in the hierarchy although its own
        // flag stays true.
        go->activeInHierarchyFlag = parent->gameObject()->activeInHierarchy();
    } else if (auto* s = r.FindScene(go->scene)) {
        // Only parentless objects are listed as scene roots; the others are reached through their
        // parent.
        s->roots.push_back(go);
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before activation, since the component finds its transform and runtime
    // through it.
    raw->owner = this;
    components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) owner->RegisterBehaviour(b);
    if (activeInHierarchyFlag) owner->ActivateComponent(raw);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transformComponent->parent();
    return p == nullptr ? nullptr : p->gameObject();
}

void GameObject::SetLayerRecursively(int layer) {
    layerIndex = layer;
    for (auto* child : transformComponent->children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = activeSelfFlag && parentActive;
    // Descendants depend on this flag and their own, so an unchanged value ends the walk here.
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    for (auto* child : transformComponent->children()) child->gameObject()->RefreshActiveInHierarchy(now);
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    owner->NoteHierarchyChange();
    GameObject* p = parentObject();
    bool parentActive = p == nullptr || p->activeInHierarchy();
    bool was = activeInHierarchyFlag;
    RefreshActiveInHierarchy(parentActive);
    // Under an inactive parent only the object's own flag has changed, so there is nothing to
    // activate or deactivate.
    if (was == activeInHierarchyFlag) return;
    if (activeInHierarchyFlag)
        owner->ActivateTree(this);
    else
        owner->DeactivateTree(this);
}

void GameObject::RequestDestroy(bool immediate) {
    if (immediate) {
        owner->DestroyGameObjectNow(this);
        return;
    }
    MarkDestroyRequested();
    owner->QueueDestroy(this);
}

}  // namespace eng
