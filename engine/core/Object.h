#pragma once
// Base of everything that lives in a scene (objects and their components): a name, an id, and the
// slot that weak handles watch so that they read as empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    virtual void SetName(std::string newName) { name = std::move(newName); }
    std::uint64_t GetInstanceID() const { return instanceId; }

    // True once Destroy was called; the object itself stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Deferred destruction: the object is destroyed at the end of the current frame.
    static void Destroy(Object* object);
    // Destroys the object (and, for a scene object, its children and components) at once.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<detail::ObjectSlot>& Slot() const { return slot; }

protected:
    // Called by the runtime when a deferred or immediate destruction reaches this object.
    virtual void RequestDestroy(bool immediate) = 0;
    void MarkDestroyRequested() { destroyRequested = true; }

private:
    std::string name;
    std::uint64_t instanceId;
    bool destroyRequested = false;
    std::shared_ptr<detail::ObjectSlot> slot;
};

}  // namespace eng
