#pragma once
// The requests to the cross-promotion server: a JSON POST with the method, the game's name and the
// player's id. The download connection asks for a campaign ("view") and then its picture; the click
// connection reports a tap ("click") and ignores the reply. `running` is true while a request is out.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "game/crosspromo/CrosspromoDefinition.h"

namespace KorCommon::Crosspromo {

class CrosspromoConnection {
public:
    CrosspromoConnection(std::string gamename, std::string homeURL, std::string playerId)
        : gamename(std::move(gamename)), homeURL(std::move(homeURL)), playerId(std::move(playerId)) {}
    virtual ~CrosspromoConnection() = default;

    // One line of JSON; the game name and the player id are JSON-escaped (plain values stay as they are).
    static std::string RequestBody(const std::string& method, const std::string& gamename,
                                   const std::string& playerId);

    std::string gamename;
    std::string homeURL;
    std::string playerId;
    bool running = false;

protected:
    std::string Body(const std::string& method) const { return RequestBody(method, gamename, playerId); }
};

class CrosspromoConnectionDownload final : public CrosspromoConnection,
                                           public std::enable_shared_from_this<CrosspromoConnectionDownload> {
public:
    using CrosspromoConnection::CrosspromoConnection;
    // Sends "view", reads the reply, downloads the picture and hands a valid campaign to onDownloaded.
    eng::Task Run(std::function<void(CrosspromoDefinition)> onDownloaded);
};

class CrosspromoConnectionClick final : public CrosspromoConnection,
                                        public std::enable_shared_from_this<CrosspromoConnectionClick> {
public:
    using CrosspromoConnection::CrosspromoConnection;
    eng::Task Run();
};

}  // namespace KorCommon::Crosspromo
