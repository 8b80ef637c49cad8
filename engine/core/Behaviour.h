#pragma once
// A component with an enabled flag and the per-frame hooks. The runtime calls the hooks of behaviours
// that are enabled on active objects, in the order documented on Runtime::Iterate. A behaviour can run
// frame tasks (coroutines); they stop when its object is destroyed or deactivated.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace eng {

class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the task at once up to its first wait; returns an id for StopCoroutine.
    std::uint64_t StartCoroutine(Task task);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

protected:
    Behaviour() = default;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Called once per frame after rendering, and once more per input event of the frame.
    virtual void OnGUI() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class GameObject;
    bool enabledFlag = true;
    bool enableInvoked = false;  // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool pendingStart = false;
    std::size_t registryIndex = static_cast<std::size_t>(-1);
};

}  // namespace eng
