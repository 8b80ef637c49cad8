/*
 * Serves two independent links whose addresses are returned whatever their switches say, so a
 * caller has to test the matching switch before it shows a link.
 */
#pragma once
// The fan page links.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class FBFanpageModule : public ModelModule {
public:
    // Default of both address keys; a different value in the settings takes precedence, since the
    // getters read only from there.
    static constexpr const char* FAN_PAGE_URL = "https://fanpage.repairshop.invalid/";
    static std::string keyFBURL() { return "fb.link.url"; }
    static std::string keyFBLinkEnabled() { return "fb.link.enabled"; }
    static std::string keyFBTitleURL() { return "fb.link.title.url"; }
    static std::string keyFBLinkTitleEnabled() { return "fb.link.title.enabled"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::string GetFBURL() const;
    bool IsFBLinkEnabled() const;
    std::string GetFBTitleURL() const;
    bool IsFBLinkTitleEnabled() const;
};

}  // namespace Common::Managers
