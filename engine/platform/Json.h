#pragma once
// A parsed JSON document as an ordered tree: maps keep their key order, numbers written without a
// point or exponent are 64-bit integers, the others 64-bit floats. Invalid text parses to null.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class JsonValue {
public:
    enum class Type { Null, Bool, Int, Float, String, List, Map };
    using List = std::vector<JsonValue>;
    using Map = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    explicit JsonValue(bool b) : data(b) {}
    explicit JsonValue(std::int64_t i) : data(i) {}
    explicit JsonValue(double d) : data(d) {}
    explicit JsonValue(std::string s) : data(std::move(s)) {}
    explicit JsonValue(List l) : data(std::move(l)) {}
    explicit JsonValue(Map m) : data(std::move(m)) {}

    Type type() const { return static_cast<Type>(data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }

    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;  // floats are truncated, saturating
    double asFloat(double fallback = 0) const;            // integers are converted
    const std::string& asString() const;                  // empty unless a string
    const List& asList() const;                           // empty unless a list
    const Map& asMap() const;                             // empty unless a map

    // Map member by key (the first with that key), or null.
    const JsonValue& operator[](std::string_view key) const;
    // List element, or null.
    const JsonValue& operator[](std::size_t index) const;
    bool Has(std::string_view key) const;
    std::size_t size() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> data;
};

class Json {
public:
    static JsonValue Parse(std::string_view text);
    // Standard JSON escaping of a text, quotes included.
    static std::string Quote(std::string_view text);
};

}  // namespace eng
