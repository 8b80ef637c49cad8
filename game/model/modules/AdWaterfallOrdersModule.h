#pragma once
// The ad networks' order per ad type: the lists of the new waterfall with their weights and the
// priorities of the old one. It declares the keys here; building the step lists comes with the ad layer.
#include <string>
#include <vector>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class AdWaterfallOrdersModule : public ModelModule {
public:
    static constexpr int LIST_COUNT = 25;
    // Model forms (lower case) of the ad types and step identifiers, in declaration order.
    static const std::vector<std::string>& typeNames();
    static const std::vector<std::string>& stepIdentifiers();

    static std::string keyUsesNewWaterfall() { return "waterfall.uses.new"; }
    static std::string keyWaterfallPriority(const std::string& type, const std::string& identifier) {
        return "waterfall." + type + "." + identifier;
    }
    static std::string keyWaterfallListOrder(const std::string& type, int index) {
        return "waterfall." + type + ".config" + std::to_string(index) + ".order";
    }
    static std::string keyWaterfallListWeight(const std::string& type, int index) {
        return "waterfall." + type + ".config" + std::to_string(index) + ".weight";
    }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}
};

}  // namespace Common::Managers
