#pragma once
// Reading the cross-promotion server's reply to "view". A reply that is not a JSON object, reports an
// error, lacks a field, has a field of the wrong type or a duration that is not a positive number, or
// is larger than MAX_REPLY_BYTES gives no campaign and a reason for the log; a campaign that the
// server switched off ("enabled": "false") gives none and no reason.
#include <optional>
#include <string>

#include "game/crosspromo/CrosspromoDefinition.h"

namespace KorCommon::Crosspromo {

struct CrosspromoReply {
    static constexpr std::size_t MAX_REPLY_BYTES = 64 * 1024;

    std::optional<CrosspromoDefinition> definition;  // without the picture
    std::string failure;                             // empty for a campaign or a switched-off one

    static CrosspromoReply Parse(const std::string& text);
};

}  // namespace KorCommon::Crosspromo
