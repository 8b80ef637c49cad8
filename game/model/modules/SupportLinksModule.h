#pragma once
// The addresses of the privacy policy and of customer service that the settings popup opens; a link
// without an address is not shown.
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class SupportLinksModule : public ModelModule {
public:
    static std::string keyPrivacyPolicyURL() { return "support.privacy.url"; }
    static std::string keyContactURL() { return "support.contact.url"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::string GetPrivacyPolicyURL() const;
    std::string GetContactURL() const;
};

}  // namespace Common::Managers
