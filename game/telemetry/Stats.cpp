#include "game/telemetry/Stats.h"

#include <utility>

#include "engine/platform/Prefs.h"
#include "game/telemetry/PlayerId.h"
#include "game/telemetry/Util.h"

namespace Common::Connection {

Stats::Stats(std::string gamename, std::string homeURL)
    : gameName(std::move(gamename)), home(std::move(homeURL)) {}

eng::Task Stats::OnInit() {
    auto& prefs = eng::Prefs::Instance();
    if (!prefs.HasKey(REGISTRATION_TS)) {
        // Marked before the request goes out, so that a registration that fails is not sent again.
        prefs.SetInt(REGISTRATION_TS, Util::now());
        co_await TrackRegistration();
    }
    co_await TrackLogin();
}

eng::Task Stats::TrackRegistration() {
    return Post("stats/registration", CreateCommonWWWForm());
}

eng::Task Stats::TrackLogin() {
    return Post("stats/login", CreateCommonWWWForm());
}

eng::Task Stats::TrackStatsQueue(std::string queueJson) {
    auto fields = CreateCommonWWWForm();
    fields.emplace_back("stats", std::move(queueJson));
    return Post("stats/trackMultipleStats", std::move(fields));
}

eng::Http::Fields Stats::CreateCommonWWWForm() const {
    return {{"platform", "android"}, {"gamename", gameName}, {"playerId", PlayerId::GetId()}};
}

eng::Task Stats::Post(std::string path, eng::Http::Fields fields) {
    // The outcome is not looked at: a failed upload is simply lost.
    auto request = eng::Http::Instance().PostForm(home + path, fields);
    co_await eng::WaitFor(request);
}

}  // namespace Common::Connection
