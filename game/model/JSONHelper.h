/*
 * Turns values into JSON text and JSON trees back into values, choosing the form at compile time
 * from the value's type. Writing goes from ToJSON to Write, which calls itself for elements and
 * goes through WriteField for named values, with one shared output string and a growing tab depth.
 * Reading goes from Deserialize through Parse to Convert, which calls itself for nested lists and
 * maps. The class keeps no state; a wrong shape or number text is reported by exception.
 */
#pragma once
// The JSON text writer and typed reader used for text the game stores or sends (the delivery store,
// the statistics queue). The writer's layout (tabs, " : ", line breaks) and number forms are what
// stored data and servers already hold, so they must not change.
//
// Writable values: null (nullptr, empty optional, null pointer), texts, integers, floats, characters,
// booleans, maps (any type with key_type and mapped_type, or OrderedMap), sequences, and objects that
// list their public fields with
//     template <class F> void ForEachField(F&& f) const { f("name", name); ...; Base::ForEachField(f); }
// (own fields first, then those of the bases, nearest first). Anything else with a ToString() member
// is written as that text.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/Json.h"
#include "game/model/DeserializationException.h"
#include "game/model/NumberFormat.h"
#include "game/model/OrderedMap.h"

namespace Common::Model {

namespace json_detail {

// These traits match the bare type only: const std::optional<int> would fall to the false case.
// Write therefore strips const and references before it asks.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class V, class K>
struct IsOrderedMap<OrderedMap<V, K>> : std::true_type {};

// Covers std::string, literals and const char*. The last is a pointer as well, so Write must keep
// it out of its general pointer branch.
template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view>;
// Character types are integral too and would otherwise be written as numbers. signed char and
// unsigned char are not listed, so an std::int8_t of 65 is written as 65.
template <class T>
concept Character = std::same_as<T, char> || std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
    std::same_as<T, char32_t>;
// OrderedMap is named outright because it has neither key_type nor mapped_type.
template <class T>
concept Map = IsOrderedMap<T>::value || requires {
    typename T::key_type;
    typename T::mapped_type;
};
// Strings and maps can be iterated as well, so they are excluded here to keep the concepts apart.
template <class T>
concept Sequence = !Text<T> && !Map<T> && requires(const T& t) {
    std::begin(t);
    std::end(t);
};
template <class T>
concept WithFields = requires(const T& t) {
    t.ForEachField([](const char*, const auto&) {});
};
template <class T>
concept WithToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

void AppendTabs(std::string& out, int count);
// Quoted, with standard JSON escapes for quotes, backslashes and control characters.
void AppendQuoted(std::string& out, std::string_view text);

// JSON names are always text, so an integer key 7 becomes "7". A key that is neither text nor
// integral needs a ToString() member.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (Text<K>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        return key.ToString();
    }
}

}  // namespace json_detail

class JSONHelper {
public:
    // intend decides only whether tabs precede the value itself; nested lines and the closing
    // bracket follow intendation either way.
    template <class T>
    static std::string ToJSON(const T& ob, int intendation = 0, bool intend = true);

    // The field form: tabs, the quoted name, " : " and the value without leading tabs.
    template <class T>
    static std::string ToJSONField(std::string_view fieldName, const T& ob, int intendation) {
        std::string out;
        WriteField(out, fieldName, ob, intendation);
        return out;
    }

    // Parses the text and converts it. Supported targets: float, double, std::vector<T> and
    // OrderedMap<T> (text keys). Text the JSON reader rejects gives nullopt for a map or list target.
    template <class T>
    static std::optional<T> Deserialize(std::string_view text);
    template <class T>
    static std::optional<T> Deserialize(const eng::JsonValue& tree);

private:
    template <class T>
    static void Write(std::string& out, const T& ob, int intendation, bool intend);
    template <class T>
    static void WriteField(std::string& out, std::string_view fieldName, const T& ob, int intendation);
    template <class T>
    static T Convert(const eng::JsonValue& tree);
    static eng::JsonValue Parse(std::string_view text);
    static bool IsNull(const eng::JsonValue& tree);
    static float ToFloat(const eng::JsonValue& tree, const char* targetName);
    static double ToDouble(const eng::JsonValue& tree, const char* targetName);
    // Walks a list or map tree; throws unless the tree has that shape (an empty list or map stands
    // for the other kind).
    static std::size_t ListSize(const eng::JsonValue& tree, const std::string& targetName);
    static const eng::JsonValue& ListElement(const eng::JsonValue& tree, std::size_t index);
    static std::size_t MapSize(const eng::JsonValue& tree, const std::string& targetName);
    static const std::string& MapKey(const eng::JsonValue& tree, std::size_t index);
    static const eng::JsonValue& MapValue(const eng::JsonValue& tree, std::size_t index);
    [[noreturn]] static void Fail(const eng::JsonValue& tree, const std::string& targetName);

    template <class T>
    static std::string TargetName();
};

template <class T>
std::string JSONHelper::ToJSON(const T& ob, int intendation, bool intend) {
    std::string out;
    Write(out, ob, intendation, intend);
    return out;
}

// The value is written with intend off because the tabs already stand before the name. It still
// gets the depth, so that its closing bracket lines up with the name: field "a" with value 1 at
// depth 1 gives a tab, then "a" : 1.
template <class T>
void JSONHelper::WriteField(std::string& out, std::string_view fieldName, const T& ob, int intendation) {
    json_detail::AppendTabs(out, intendation);
    json_detail::AppendQuoted(out, fieldName);
    out += " : ";
    Write(out, ob, intendation, false);
}

// The order of the branches is part of the logic, since one type can satisfy several tests. bool
// and the character types must come before the integral branch, and float before the general
// floating one, which would print it with 15 digits instead of 7.
template <class T>
void JSONHelper::Write(std::string& out, const T& ob, int intendation, bool intend) {
    using namespace json_detail;
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        out += "null";
    } else if constexpr (IsOptional<V>::value) {
        // An empty value is written before the tabs are added, so a null list element starts its
        // line without them. The pointer branch below does the same.
        if (ob)
            Write(out, *ob, intendation, intend);
        else
            out += "null";
    } else if constexpr ((std::is_pointer_v<V> && !Text<V>) || IsSmartPointer<V>::value) {
        if (ob)
            Write(out, *ob, intendation, intend);
        else
            out += "null";
    } else {
        // A null C string must be caught here, since making a string_view from it is undefined
        // behaviour.
        if constexpr (Text<V> && std::is_pointer_v<V>) {
            if (ob == nullptr) {
                out += "null";
                return;
            }
        }
        if (intend) AppendTabs(out, intendation);
        if constexpr (Text<V>) {
            AppendQuoted(out, std::string_view(ob));
        } else if constexpr (std::is_same_v<V, bool>) {
            out += ob ? "true" : "false";
        } else if constexpr (Character<V>) {
            out += static_cast<char>(ob);
        } else if constexpr (std::is_integral_v<V>) {
            out += std::to_string(ob);
        } else if constexpr (std::is_same_v<V, float>) {
            out += NumberFormat::FormatFloat(ob);
        } else if constexpr (std::is_floating_point_v<V>) {
            out += NumberFormat::FormatDouble(static_cast<double>(ob));
        } else if constexpr (Map<V>) {
            // Each pair ends with a line break, and the count of pairs left decides the comma. At
            // depth 0 the pairs a=1 and b=2 give {, a tabbed "a" : 1 with a comma, a tabbed "b" :
            // 2, and }, on four lines. An empty map still has a break between its braces.
            out += "{\n";
            std::size_t left = ob.size();
            for (const auto& [key, value] : ob) {
                WriteField(out, KeyText(key), value, intendation + 1);
                if (--left > 0) out += ',';
                out += '\n';
            }
            AppendTabs(out, intendation);
            out += '}';
        } else if constexpr (Sequence<V>) {
            // Here the break comes before each element and once more before the bracket, so an
            // empty list also spans two lines. Elements have no name in front of them, so they are
            // written with intend on.
            out += '[';
            bool first = true;
            for (const auto& element : ob) {
                if (!first) out += ',';
                first = false;
                out += '\n';
                Write(out, element, intendation + 1, true);
            }
            out += '\n';
            AppendTabs(out, intendation);
            out += ']';
        } else if constexpr (WithFields<V>) {
            out += '{';
            bool first = true;
            // The number of fields isn't known beforehand, so a flag places the commas. The order
            // in the text is the order in which ForEachField makes its calls.
            ob.ForEachField([&](const char* name, const auto& value) {
                if (!first) out += ',';
                first = false;
                out += '\n';
                WriteField(out, name, value, intendation + 1);
            });
            out += '\n';
            AppendTabs(out, intendation);
            out += '}';
        } else {
            static_assert(WithToString<V>, "JSONHelper cannot write this type");
            out += ob.ToString();
        }
    }
}

// Builds the type name for error messages by recursion: OrderedMap<std::vector<float>> gives
// "map<string, list<float>>".
template <class T>
std::string JSONHelper::TargetName() {
    if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (json_detail::IsOrderedMap<T>::value) {
        using K = typename T::value_type::first_type;
        using V = typename T::value_type::second_type;
        return "map<" + std::string(std::is_same_v<K, std::string> ? "string" : "?") + ", " +
               TargetName<V>() + ">";
    } else {
        return "list<" + TargetName<typename T::value_type>() + ">";
    }
}

// Converts one tree node and recurses into its children. An exception from a nested value passes
// straight through, so the caller never receives a partly filled result. A null child fails as
// well: only a null at the top becomes nullopt, in Deserialize.
template <class T>
T JSONHelper::Convert(const eng::JsonValue& tree) {
    if constexpr (std::is_same_v<T, float>) {
        return ToFloat(tree, "float");
    } else if constexpr (std::is_same_v<T, double>) {
        return ToDouble(tree, "double");
    } else if constexpr (json_detail::IsOrderedMap<T>::value) {
        using K = typename T::value_type::first_type;
        using V = typename T::value_type::second_type;
        // A map with other keys still compiles, but reading it throws whatever the tree holds.
        if constexpr (!std::is_same_v<K, std::string>) {
            Fail(tree, TargetName<T>());
        } else {
            T out;
            // MapSize is called first because it throws on a wrong shape, before the pairs are
            // reached by index.
            const std::size_t n = MapSize(tree, TargetName<T>());
            // Set appends new keys, so the result keeps the tree's order.
            for (std::size_t i = 0; i < n; ++i) out.Set(MapKey(tree, i), Convert<V>(MapValue(tree, i)));
            return out;
        }
    } else {
        static_assert(std::is_same_v<T, std::vector<typename T::value_type>>,
                      "JSONHelper reads float, double, std::vector and OrderedMap");
        T out;
        const std::size_t n = ListSize(tree, TargetName<T>());
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(Convert<typename T::value_type>(ListElement(tree, i)));
        return out;
    }
}

template <class T>
std::optional<T> JSONHelper::Deserialize(const eng::JsonValue& tree) {
    // Null means "no value" for a list or map only. For float and double it goes on to Convert,
    // which throws.
    if constexpr (!std::is_floating_point_v<T>) {
        if (IsNull(tree)) return std::nullopt;
    }
    return Convert<T>(tree);
}

// The parsed tree is a temporary that lasts until the conversion is done; the result holds its own
// copies and doesn't refer to it.
template <class T>
std::optional<T> JSONHelper::Deserialize(std::string_view text) {
    return Deserialize<T>(Parse(text));
}

}  // namespace Common::Model
