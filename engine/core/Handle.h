#pragma once
// A weak reference to a scene object or component: it reads as empty once its target is destroyed.
// Use it for anything kept across frames whose target may go away before the holder.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (target != nullptr) slot = static_cast<const Object*>(target)->Slot();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        if (!slot || slot->object == nullptr) return nullptr;
        return static_cast<T*>(slot->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::ObjectSlot> slot;
};

}  // namespace eng
