#pragma once
// The ad networks' order per ad type: the lists of the new waterfall with their weights and the
// priorities of the old one. Each time the model is ready it builds the step lists from the model (the
// new weighted lists when "waterfall.uses.new" is on, else one priority-ordered list per type) and
// switches off a network whose priority is negative.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/ModelModule.h"
#include "game/waterfall/AdWaterfallStepInfo.h"
#include "game/waterfall/WaterfallStepIdentifier.h"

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
    void OnModelDownloaded() override;

    void ConstructNewWaterfallSteps();
    Common::Waterfall::StepInfoList ConstructStepInfosFromOrderString(Common::Waterfall::AdWaterfallType type,
                                                                      const std::string& orderString) const;
    void ConstructOldWaterfallSteps();
    // Switches the identifier's network manager off, when it has one and the tree holds it.
    static void DisableManagerIfNeeded(WaterfallStepIdentifier identifier);

    // What the last model-ready built: the weighted lists per type (new form) or the single list per
    // type (old form). No ad service takes them in this game.
    std::map<Common::Waterfall::AdWaterfallType,
             std::vector<std::shared_ptr<Common::Waterfall::AdWaterfallStepList>>>
        newWaterfallLists;
    std::map<Common::Waterfall::AdWaterfallType, Common::Waterfall::AdWaterfallStepList> oldWaterfallLists;
};

}  // namespace Common::Managers
