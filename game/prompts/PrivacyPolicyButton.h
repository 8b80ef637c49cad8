#pragma once
// On a button: opens the privacy policy page with the game's name, its title and the platform in the
// query, every value URL-escaped.
#include <string>

#include "engine/core/Behaviour.h"

namespace Common::Managers {

class PrivacyPolicyButton : public eng::Behaviour {
public:
    static constexpr const char* PRIVACY_POLICY_URL_KEY = "privacy.policy.url";
    std::string defaultUrl = "https://privacy.repairshop.invalid/policy";

    // The stored address when there is one, else defaultUrl.
    std::string downloadedUrl() const;
    std::string ConstructURL() const;
    void OnClick() const;

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Task WaitOneFrame();
};

}  // namespace Common::Managers
