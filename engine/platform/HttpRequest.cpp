/*
 * Settles a request: stores the failure, decodes a picture's body if there was none, and sets done
 * last.
 */
#include "engine/platform/HttpRequest.h"

namespace eng {

void HttpRequest::Finish(std::string failure) {
    error = std::move(failure);
    if (error.empty() && kind == Kind::Picture) {
        std::string decodeError;
        picture = Bitmap::Decode(body, decodeError);
        if (picture.empty()) error = decodeError;
    }
    done = true;
}

}  // namespace eng
