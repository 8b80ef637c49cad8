#pragma once
// The statistics connection: announces the installation once, every start, and uploads the queue of
// StatsManager. Requests fire once and are not retried; their answers are not read.
#include <string>

#include "engine/core/Task.h"
#include "engine/platform/Http.h"

namespace Common::Connection {

class Stats {
public:
    // Present once the installation has announced itself; holds the Unix time of its first start.
    static constexpr const char* REGISTRATION_TS = "registrationTs";

    Stats(std::string gamename, std::string homeURL);

    // Registration on the first start of an installation, then the login of this start.
    eng::Task OnInit();
    eng::Task TrackRegistration();
    eng::Task TrackLogin();
    eng::Task TrackStatsQueue(std::string queueJson);

    // platform, gamename and playerId, in this order.
    eng::Http::Fields CreateCommonWWWForm() const;

    const std::string& gamename() const { return gameName; }
    const std::string& homeURL() const { return home; }

private:
    eng::Task Post(std::string path, eng::Http::Fields fields);

    std::string gameName;
    std::string home;
};

}  // namespace Common::Connection
