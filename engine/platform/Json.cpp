/*
 * Turns JSON text into a JsonValue tree and answers lookups on it. Json::Parse leaves the syntax
 * to nlohmann::ordered_json, then Convert copies its nodes one by one, so the header needs nothing
 * from that library. The accessors and index operators meet a missing member or an unexpected type
 * with a fallback or a shared empty object, so lookups can be chained on incomplete documents.
 */
#include "engine/platform/Json.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
// One shared null that lives as long as the program, so the index operators can return a reference
// even when nothing was found.
const JsonValue& NullValue() {
    static const JsonValue null;
    return null;
}

struct TooDeep {};
constexpr int MAX_DEPTH = 256;

// Recurses once per nesting level. The root has depth 0, so a value at depth 256 is still
// converted and one at 257 throws, which makes Parse give null for the whole document.
JsonValue Convert(const nlohmann::ordered_json& j, int depth) {
    if (depth > MAX_DEPTH) throw TooDeep{};
    using T = nlohmann::ordered_json::value_t;
    switch (j.type()) {
        case T::null:
            return JsonValue();
        case T::boolean:
            return JsonValue(j.get<bool>());
        case T::number_integer:
            return JsonValue(j.get<std::int64_t>());
        // The parser gives integers without a minus sign this type. 9223372036854775807 still fits
        // a signed integer; 9223372036854775808 does not and becomes a float.
        case T::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return JsonValue(static_cast<double>(u));
            return JsonValue(static_cast<std::int64_t>(u));
        }
        case T::number_float:
            return JsonValue(j.get<double>());
        case T::string:
            return JsonValue(j.get<std::string>());
        case T::array: {
            JsonValue::List list;
            list.reserve(j.size());
            for (auto& e : j) list.push_back(Convert(e, depth + 1));
            return JsonValue(std::move(list));
        }
        case T::object: {
            JsonValue::Map map;
            map.reserve(j.size());
            for (auto& [k, v] : j.items()) map.emplace_back(k, Convert(v, depth + 1));
            return JsonValue(std::move(map));
        }
        default:
            return JsonValue();
    }
}
}  // namespace

bool JsonValue::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data)) return *b;
    return fallback;
}
std::int64_t JsonValue::asInt(std::int64_t fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&data)) return *i;
    if (auto* d = std::get_if<double>(&data)) {
        // Converting a double outside the 64-bit range is undefined; saturate instead.
        constexpr double LIMIT = 9223372036854775808.0;  // 2^63
        if (*d >= LIMIT) return INT64_MAX;
        if (*d < -LIMIT) return INT64_MIN;
        // True for NaN alone, which fails both range tests above and must not reach the cast.
        if (*d != *d) return fallback;
        return static_cast<std::int64_t>(*d);
    }
    return fallback;
}
double JsonValue::asFloat(double fallback) const {
    if (auto* d = std::get_if<double>(&data)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&data)) return static_cast<double>(*i);
    return fallback;
}
const std::string& JsonValue::asString() const {
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&data)) return *s;
    return empty;
}
const JsonValue::List& JsonValue::asList() const {
    static const List empty;
    if (auto* l = std::get_if<List>(&data)) return *l;
    return empty;
}
const JsonValue::Map& JsonValue::asMap() const {
    static const Map empty;
    if (auto* m = std::get_if<Map>(&data)) return *m;
    return empty;
}
const JsonValue& JsonValue::operator[](std::string_view key) const {
    for (auto& [k, v] : asMap())
        if (k == key) return v;
    return NullValue();
}
const JsonValue& JsonValue::operator[](std::size_t index) const {
    auto& list = asList();
    return index < list.size() ? list[index] : NullValue();
}
// Tells a member that is present with the value null from an absent one; operator[] gives null for
// both.
bool JsonValue::Has(std::string_view key) const {
    for (auto& [k, v] : asMap())
        if (k == key) return true;
    return false;
}
std::size_t JsonValue::size() const {
    if (isList()) return asList().size();
    if (isMap()) return asMap().size();
    return 0;
}

JsonValue Json::Parse(std::string_view text) {
    auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return JsonValue();
    // Nesting deeper than any document of ours is refused rather than walked recursively.
    try {
        return Convert(j, 0);
    } catch (const TooDeep&) {
        return JsonValue();
    }
}

// The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
// throw.
std::string Json::Quote(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
