#pragma once
// The older single-instance base kept for the cross-promotion code: the same binding, but silent, and
// a made instance is named "Autocreated <type>".
#include "engine/core/TypeName.h"
#include "game/core/SingletonBinding.h"

namespace KorCommon {

namespace detail {
template <class T>
struct SilentSingletonPolicy {
    static T* MakeInstance() {
        return eng::GameObject::Create("Autocreated " + eng::TypeName<T>())->template AddComponent<T>();
    }
};
}  // namespace detail

template <class T>
class BehaviourSingleton : public Common::detail::SingletonBinding<T, detail::SilentSingletonPolicy<T>> {
public:
    static T* instance() { return BehaviourSingleton::Access(); }
    static bool isShuttingDown() { return BehaviourSingleton::ShuttingDown(); }
};

}  // namespace KorCommon
