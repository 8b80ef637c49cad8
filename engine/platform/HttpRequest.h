#pragma once
// One web request of the Http client. A frame task waits for it with `co_await WaitFor(request)`;
// once done it holds the status, the body and, on any failure (no connection, time-out, refused
// certificate, an answer outside 2xx, a body over the size cap, a picture that does not decode),
// a non-empty `error`.
#include <string>

#include "engine/core/Task.h"
#include "engine/platform/Bitmap.h"

namespace eng {

class HttpRequest final : public Awaitable {
public:
    enum class Kind { Text, Picture };

    HttpRequest(std::string url, Kind kind) : requestUrl(std::move(url)), kind(kind) {}

    bool IsDone() const override { return done; }
    bool isDone() const { return done; }
    // Done without an error.
    bool succeeded() const { return done && error.empty(); }

    const std::string& url() const { return requestUrl; }
    Kind resultKind() const { return kind; }

    long status = 0;  // the HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;
    std::string contentType;  // of the answer
    Bitmap picture;           // picture downloads only

private:
    friend class Http;
    void Finish(std::string failure);

    std::string requestUrl;
    Kind kind;
    bool done = false;
};

}  // namespace eng
