#pragma once
// The single-instance behaviour base of the managers container and a few scene services.
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/core/SingletonBinding.h"

namespace Common {

template <class T>
class BehaviourSingleton;

namespace detail {
template <class T>
struct LoggedSingletonPolicy {
    static T* MakeInstance() {
        std::string name = eng::TypeName<T>();
        eng::Log::Info(
            eng::FormatIndexed(BehaviourSingleton<T>::STR_NoInstanceOfATemporaryOneIsCreated, {name}));
        try {
            return eng::GameObject::Create(BehaviourSingleton<T>::STR_TempInstanceOf + name)
                ->template AddComponent<T>();
        } catch (const std::exception&) {
            eng::Log::Error(
                eng::FormatIndexed(BehaviourSingleton<T>::STR_ProblemDuringTheCreationOf, {name}));
            return nullptr;
        }
    }
};
}  // namespace detail

template <class T>
class BehaviourSingleton : public detail::SingletonBinding<T, detail::LoggedSingletonPolicy<T>> {
public:
    static constexpr const char* STR_NoInstanceOfATemporaryOneIsCreated =
        "No instance of {0}, a temporary one is created.";
    static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
    static constexpr const char* STR_ProblemDuringTheCreationOf = "Problem during the creation of {0}";

    // The bound instance, bound and initialized on first use; none once the application is quitting.
    static T* get() { return BehaviourSingleton::Access(); }
    static bool IsShuttingDown() { return BehaviourSingleton::ShuttingDown(); }
};

}  // namespace Common
