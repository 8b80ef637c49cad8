/*
 * Holds the parts of the JSON writer and reader that need no templates. The writer in the header
 * calls the two append helpers; its Convert calls the number, list and map accessors, which check
 * the tree's shape and end in Fail on a mismatch. The size functions make that check, so they must
 * run before the element functions.
 */
#include "game/model/JSONHelper.h"

#include <charconv>
#include <cstdio>

#include "engine/platform/Json.h"

namespace Common::Model {

namespace json_detail {

// The guard matters: a negative count cast to size_t would become a huge length.
void AppendTabs(std::string& out, int count) {
    if (count > 0) out.append(static_cast<std::size_t>(count), '\t');
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace json_detail

namespace {
const char* TreeTypeName(const eng::JsonValue& tree) {
    switch (tree.type()) {
        case eng::JsonValue::Type::Null:
            return "null";
        case eng::JsonValue::Type::Bool:
            return "bool";
        case eng::JsonValue::Type::Int:
            return "int64";
        case eng::JsonValue::Type::Float:
            return "double";
        case eng::JsonValue::Type::String:
            return "string";
        case eng::JsonValue::Type::List:
            return "list";
        case eng::JsonValue::Type::Map:
            return "map";
    }
    return "unknown";
}

// Accepts a whole number text with blanks around it: " +12.5 " gives 12.5. The blanks and the plus
// are removed by hand because from_chars takes neither.
double ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12abc"; the error check also refuses a number
    // out of range, such as "1e999".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) throw FormatException();
    return value;
}
}  // namespace

eng::JsonValue JSONHelper::Parse(std::string_view text) {
    return eng::Json::Parse(text);
}

bool JSONHelper::IsNull(const eng::JsonValue& tree) {
    return tree.isNull();
}

void JSONHelper::Fail(const eng::JsonValue& tree, const std::string& targetName) {
    throw DeserializationException(std::string("Cannot convert ") + TreeTypeName(tree) + " to " + targetName);
}

// A number held as text is accepted too. A tree of another kind, null included, ends in Fail,
// which does not return, so no return statement follows it.
double JSONHelper::ToDouble(const eng::JsonValue& tree, const char* targetName) {
    if (tree.isNumber()) return tree.asFloat();
    if (tree.isString()) return ParseNumber(tree.asString());
    Fail(tree, targetName);
}

float JSONHelper::ToFloat(const eng::JsonValue& tree, const char* targetName) {
    return static_cast<float>(ToDouble(tree, targetName));
}

// An empty map counts as zero elements, so the caller's loop never reaches ListElement, which
// needs a real list.
std::size_t JSONHelper::ListSize(const eng::JsonValue& tree, const std::string& targetName) {
    if (tree.isList()) return tree.asList().size();
    if (tree.isMap() && tree.asMap().empty()) return 0;
    Fail(tree, targetName);
}

// The index must be below ListSize. The result refers into the tree and lives no longer than it.
const eng::JsonValue& JSONHelper::ListElement(const eng::JsonValue& tree, std::size_t index) {
    return tree.asList()[index];
}

std::size_t JSONHelper::MapSize(const eng::JsonValue& tree, const std::string& targetName) {
    if (tree.isMap()) return tree.asMap().size();
    if (tree.isList() && tree.asList().empty()) return 0;
    Fail(tree, targetName);
}

// Pairs are reached by position, so MapKey and MapValue with the same index belong to one pair.
const std::string& JSONHelper::MapKey(const eng::JsonValue& tree, std::size_t index) {
    return tree.asMap()[index].first;
}

const eng::JsonValue& JSONHelper::MapValue(const eng::JsonValue& tree, std::size_t index) {
    return tree.asMap()[index].second;
}

}  // namespace Common::Model
