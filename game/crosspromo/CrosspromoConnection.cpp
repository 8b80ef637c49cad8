/*
 * Runs the two exchanges with the cross-promotion server as coroutines. A download fetches the
 * campaign reply and then its picture, and calls onDownloaded only when both are usable. The
 * controller reads running to avoid overlapping requests, so each return from Run has to clear it
 * first.
 */
#include "game/crosspromo/CrosspromoConnection.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Json.h"
#include "engine/render/Texture2D.h"
#include "game/crosspromo/CrosspromoReply.h"

namespace KorCommon::Crosspromo {

// For the method "view", a game named abc and player 42, params reads { "app" : "abc", "platform"
// : "android", "playerId" : "42" }.
std::string CrosspromoConnection::RequestBody(const std::string& method, const std::string& gamename,
                                              const std::string& playerId) {
    return "{ \"method\": " + eng::Json::Quote(method) +
           ", \"id\": \"foo\", \"params\": { \"app\" : " + eng::Json::Quote(gamename) +
           ", \"platform\" : \"android\", \"playerId\" : " + eng::Json::Quote(playerId) + " } }";
}

eng::Task CrosspromoConnectionDownload::Run(std::function<void(CrosspromoDefinition)> onDownloaded) {
    auto self = shared_from_this();  // the connection lives as long as its request
    running = true;
    const std::string body = Body("view");
    eng::Log::Info("Crosspromo request: " + body);
    auto request = eng::Http::Instance().PostRaw(homeURL, body, "application/json");
    co_await eng::WaitFor(request);
    if (!request->error.empty()) {
        eng::Log::Warning("Crosspromo: downloading definition WWW Error: " + request->error);
        running = false;
        co_return;
    }
    if (request->body.empty()) {
        eng::Log::Warning("Crosspromo: server sent empty response!");
        running = false;
        co_return;
    }
    eng::Log::Info("Crosspromo response: " + request->body.substr(0, 2048));
    CrosspromoReply reply = CrosspromoReply::Parse(request->body);
    // A reply with neither a campaign nor a failure text ends quietly, without a warning.
    if (!reply.definition) {
        if (!reply.failure.empty()) eng::Log::Warning("Crosspromo parse exception: " + reply.failure);
        running = false;
        co_return;
    }
    CrosspromoDefinition definition = std::move(*reply.definition);
    auto picture = eng::Http::Instance().GetPicture(definition.textureUrl);
    co_await eng::WaitFor(picture);
    // A missing picture does not return here: texture stays null, so IsValid fails below and the
    // campaign is dropped.
    if (!picture->error.empty() || picture->picture.empty()) {
        eng::Log::Warning("Crosspromo: downloading texture WWW Error: " +
                          (picture->error.empty() ? std::string("no picture") : picture->error));
    } else {
        auto texture = eng::Texture2D::Create(picture->picture.width, picture->picture.height);
        texture->SetPixels(picture->picture.pixels.data(), picture->picture.pixels.size());
        texture->Apply();
        definition.texture = std::move(texture);
    }
    // Cleared before the callback, because the callback leads back into the controller, which
    // starts no new download while running is true.
    running = false;
    if (definition.IsValid())
        onDownloaded(std::move(definition));
    else
        eng::Log::Warning("Crosspromo: non-valid texture downloaded!");
}

// The result is not looked at, so a report that fails is not sent again.
eng::Task CrosspromoConnectionClick::Run() {
    auto self = shared_from_this();
    running = true;
    const std::string body = Body("click");
    eng::Log::Info("Crosspromo request: " + body);
    auto request = eng::Http::Instance().PostRaw(homeURL, body, "application/json");
    co_await eng::WaitFor(request);
    running = false;
}

}  // namespace KorCommon::Crosspromo
