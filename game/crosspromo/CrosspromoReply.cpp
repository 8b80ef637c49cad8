/*
 * Turns the server's text into a campaign through a chain of checks that each return early: size,
 * JSON shape, "error", "result", the off switch, four text fields and last the duration. A check
 * that fails fills the failure text and leaves the definition empty. The campaign is built in a
 * local object and moved into the reply only after the last check, so a half-read campaign is not
 * handed out.
 */
#include "game/crosspromo/CrosspromoReply.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/Json.h"

namespace KorCommon::Crosspromo {

namespace {
// Flattens a value for the failure text only. A nested object or list becomes "..." instead of
// being walked, so an error map is reported one level deep.
std::string ValueText(const eng::JsonValue& v) {
    switch (v.type()) {
        case eng::JsonValue::Type::String:
            return v.asString();
        case eng::JsonValue::Type::Int:
            return std::to_string(v.asInt());
        case eng::JsonValue::Type::Float:
            return std::to_string(v.asFloat());
        case eng::JsonValue::Type::Bool:
            return v.asBool() ? "true" : "false";
        case eng::JsonValue::Type::Null:
            return "null";
        default:
            return "...";
    }
}

// Whole seconds when the text is an integer, else a decimal number; nothing for anything else.
std::optional<double> ParseDuration(const eng::JsonValue& v) {
    // A JSON number needs no parsing; only text goes through the two attempts below.
    if (v.isNumber()) return v.asFloat();
    if (!v.isString()) return std::nullopt;
    const std::string& text = v.asString();
    long long whole = 0;
    // The end pointer must reach the end of the text, so trailing characters are refused: "30"
    // gives 30, while "30s" fails here and again in the decimal attempt. For "2.5" this parse
    // stops at the point and the second one yields 2.5. An integer too big for long long also
    // falls through to the decimal parse.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) return static_cast<double>(whole);
    double decimal = 0;
    auto [end2, ec2] = std::from_chars(text.data(), text.data() + text.size(), decimal);
    if (ec2 == std::errc() && end2 == text.data() + text.size()) return decimal;
    return std::nullopt;
}
}  // namespace

CrosspromoReply CrosspromoReply::Parse(const std::string& text) {
    CrosspromoReply reply;
    // The size is tested before parsing, so an oversized reply costs no JSON work.
    if (text.size() > MAX_REPLY_BYTES) {
        reply.failure = "reply of " + std::to_string(text.size()) + " bytes is too large";
        return reply;
    }
    const eng::JsonValue root = eng::Json::Parse(text);
    if (!root.isMap()) {
        reply.failure = "reply is not a JSON object";
        return reply;
    }
    // An "error" key wins even when a usable "result" stands beside it.
    if (root.Has("error")) {
        std::string message = "Crosspromo response error:";
        const auto& error = root["error"];
        if (error.isMap())
            for (const auto& [key, value] : error.asMap()) message += "\n" + key + " --> " + ValueText(value);
        else
            message += "\n" + ValueText(error);
        reply.failure = message;
        return reply;
    }
    const auto& result = root["result"];
    if (!result.isMap()) {
        reply.failure = "missing key: result";
        return reply;
    }
    // Only the text "false" switches a campaign off; anything else, a JSON false included, lets it run.
    if (result["enabled"].isString() && result["enabled"].asString() == "false") return reply;

    CrosspromoDefinition definition;
    struct Field {
        const char* key;
        std::string* target;
    };
    // The targets point into the local definition, so the loop fills it directly. The list order
    // decides which key is named when several are missing.
    for (Field field :
         {Field{"imageUrl", &definition.textureUrl}, Field{"hrefUrl", &definition.clickUrl},
          Field{"campaignId", &definition.campaignId}, Field{"bannerId", &definition.bannerId}}) {
        if (!result.Has(field.key)) {
            reply.failure = std::string("missing key: ") + field.key;
            return reply;
        }
        if (!result[field.key].isString()) {
            reply.failure = std::string("not a text: ") + field.key;
            return reply;
        }
        *field.target = result[field.key].asString();
    }
    if (!result.Has("duration")) {
        reply.failure = "missing key: duration";
        return reply;
    }
    // A duration of no time or less would end the icon at once and ask again at once, without end.
    const auto duration = ParseDuration(result["duration"]);
    // The finite test is needed because the decimal parse accepts texts such as "inf" and "nan",
    // and a comparison with zero alone would let infinity through.
    if (!duration || !std::isfinite(*duration) || *duration <= 0) {
        reply.failure = "duration is not a positive number: " + ValueText(result["duration"]);
        return reply;
    }
    // The cap keeps the conversion within float's range; a duration of 1e300 becomes 1e9 seconds.
    definition.duration = static_cast<float>(std::min(*duration, 1.0e9));
    reply.definition = std::move(definition);
    return reply;
}

}  // namespace KorCommon::Crosspromo
