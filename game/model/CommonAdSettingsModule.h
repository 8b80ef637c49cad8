/*
 * A stateless facade over the shared ad and cross-promotion settings: it adds no fields to
 * ModelModule, names its settings keys as static functions and takes no action when the model is
 * ready.
 */
#pragma once
// The framework's ad and cross-promotion switches; every model manager adds it last.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class CommonAdSettingsModule : public ModelModule {
public:
    // A function, not a static string object: nothing depends on static initialisation order, and
    // a call returns its own copy.
    static std::string keyAdMobBannerFormat() { return "common.ad.settings.admob.smart.banner.size"; }
    static std::string keyCrosspromoHeadersCount() { return "common.crosspromo.headers.count"; }
    static std::string keyCrosspromoXButtonEnabled() { return "common.crosspromo.xbutton.enabled"; }
    static std::string keySimplifiedTapjoyTags() { return "common.ad.settings.simplified.tapjoy"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    // The base declares this pure virtual, so the empty body is needed for the class to be
    // instantiable.
    void OnModelDownloaded() override {}

    bool CanAdMobShowSmartBanners() const;
    std::int32_t GetCrosspromoHeadersCountLimit() const;
    bool IsCrosspromoXButtonEnabled() const;
    bool UsesSimplifiedTapjoyTags() const;
};

}  // namespace Common::Managers
