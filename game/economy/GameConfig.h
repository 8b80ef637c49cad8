#pragma once
// The live configuration of the main scene: the catalogue components among its children, the cars
// customers bring, the garages and the templates of the workshop camera and the test-drive world.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/economy/CarModel.h"
#include "game/economy/GarageDetails.h"

namespace Gameplay {

class PartsConfig;
class JobsConfig;
class UpgradesConfig;

class GameConfig final : public eng::Behaviour {
public:
    static constexpr float PART_NEEDS_FIXING_THRESHOLD = 80.0f;     // above: sound; at or below: needs work
    static constexpr float PART_NEEDS_REPLACING_THRESHOLD = 50.0f;  // below: only a replacement helps

    static eng::Handle<GameConfig> instance;
    static eng::Handle<PartsConfig> partsConfig;
    static eng::Handle<JobsConfig> jobsConfig;
    static eng::Handle<UpgradesConfig> upgradesConfig;

    eng::TemplatePtr testWorldTemplate;
    std::vector<std::shared_ptr<const CarModel>> cars;
    std::vector<GarageDetails> garageDetails;
    eng::TemplatePtr cameraTemplate;

    // Makes this the live configuration and finds the catalogue components among its children.
    void MakeCurrent();

protected:
    void Awake() override { MakeCurrent(); }
};

}  // namespace Gameplay
