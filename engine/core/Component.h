#pragma once
// A part of a scene object. Components are owned by their object and created only through
// GameObject::AddComponent. Awake runs once when the component is first live in an active hierarchy
// (for templates and scenes: after the whole tree was built), OnDestroy once before it is freed.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    Runtime& runtime() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool IsAwake() const { return awake; }
    void SetName(std::string newName) override;

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnDestroy() {}
    void RequestDestroy(bool immediate) override;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner = nullptr;
    bool awake = false;
    bool queuedForAwake = false;
};

}  // namespace eng
