#pragma once
// Development builds only: points the game at other servers through the environment, so that tests
// and developers can run it against a local server.
//   REPAIRSHOP_GAME_NAME       the game name on the servers
//   REPAIRSHOP_HOME_URL        the home address (statistics, feedback), development and production alike
//   REPAIRSHOP_CROSSPROMO_URL  the cross-promotion address
//   REPAIRSHOP_CA_FILE         a PEM file of certificates the web client trusts instead of the system's
namespace Common::Managers {

class ConnectionInfoManager;

class ConnectionInfoOverrides {
public:
    // Does nothing outside a development build, so a shipped game keeps its authored servers.
    static void Apply(ConnectionInfoManager& info);
};

}  // namespace Common::Managers
