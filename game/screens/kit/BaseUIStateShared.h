#pragma once
// What every screen base does that does not depend on its connector type, compiled once: the opening
// sound, the ad questions, settling deliveries, announcing a newly owned tool and the job clock.
#include <optional>
#include <string>

class State;

class BaseUIStateShared {
public:
    static void PlayGUISound(int gameSound);
    // Announces the first tool of the list not yet announced, once the player owns it.
    static void UpdateGarageUpgrades();
    static void ShowUpgradeAppearedPopup(const std::string& toolName);

protected:
    // The global banner rule, asked and not acted on: banners are not shown by the screens themselves.
    static void AskGlobalBanner();
    static bool HasToShowAdForContext(const std::string& contextId);
    static std::string AdContextId(const State* state);
    static void ReportAdShown();
    static void SettleDeliveries();
    // The running job's time left in seconds of game time; none when no job runs.
    static std::optional<float> JobTimeLeft();
    // The job ran out of time: the failure screen replaces the job's screens.
    static void FailJob();
};
