#pragma once
// A scene object: a name, an active flag, a layer, a tag and its components, the first of which is
// always its transform. Objects are created through GameObject::Create into the scene being built (or
// the active scene) and owned by the runtime; destroy them with Object::Destroy.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Behaviour;

class GameObject final : public Object {
public:
    // Creates an object with a plain Transform, or with the given transform type (a RectTransform for UI).
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), std::make_unique<TTransform>(), parent);
    }

    Transform* transform() const { return transformComponent; }
    template <class TTransform>
    TTransform* transformAs() const {
        return dynamic_cast<TTransform*>(transformComponent);
    }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);

    int layer() const { return layerIndex; }
    void SetLayer(int layer) { layerIndex = layer; }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return tagName; }
    void SetTag(std::string tag) { tagName = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tagName == tag; }

    int sceneHandle() const { return scene; }
    Runtime& runtime() const { return *owner; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyRequested())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& go) {
            for (auto* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go != nullptr; go = go->parentObject())
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& allComponents() const { return components; }
    GameObject* parentObject() const;

    ~GameObject() override;

protected:
    void RequestDestroy(bool immediate) override;

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    GameObject(Runtime& runtime, std::string name);
    static GameObject* CreateWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void Attach(std::unique_ptr<Component> component);
    // Calls f on this object and its descendants depth first until f returns false.
    template <class F>
    bool Visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchyFlag) return true;
        if (!f(*this)) return false;
        for (auto* child : transformComponent->children())
            if (!child->gameObject()->Visit(includeInactive, f)) return false;
        return true;
    }
    void RefreshActiveInHierarchy(bool parentActive);

    Runtime* owner;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    int layerIndex = 0;
    std::string tagName = "Untagged";
    int scene = 0;
    std::size_t storageIndex = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace eng
