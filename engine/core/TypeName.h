#pragma once
// Type names as messages show them: namespace-qualified with dots ("Common.Managers.StatsManager").
// By default the C++ name with "::" turned into "."; a class whose shown name differs specializes
// TypeNameOf once, next to its declaration:
//   template <> struct eng::TypeNameOf<Foo> { static constexpr const char* value = "Other.Foo"; };
#include <string>
#include <typeindex>
#include <typeinfo>

namespace eng {

// The dotted name of a C++ type known only at run time (overrides registered through TypeOf apply).
std::string TypeName(std::type_index type);
// The bare class name without namespaces ("StatsManager").
std::string ShortTypeName(std::type_index type);
void RegisterTypeName(std::type_index type, const char* name);

template <class T>
struct TypeNameOf {
    static constexpr const char* value = nullptr;
};

template <class T>
std::string TypeName() {
    if constexpr (TypeNameOf<T>::value != nullptr) {
        RegisterTypeName(typeid(T), TypeNameOf<T>::value);
        return TypeNameOf<T>::value;
    } else {
        return TypeName(std::type_index(typeid(T)));
    }
}

}  // namespace eng
