/*
 * Reads the player's coins, deliveries and jobs out of GlobalData and its neighbours, and changes
 * them in two cases only: `job select` makes an offer the current job, and `jobs generate`
 * replaces the offers. Both job commands go through Describe, so a job has the same keys in either
 * answer. A precondition that fails throws AutomationError before the current job or the offers
 * are replaced.
 */
#include "game/automation/EconomyCommands.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Find.h"
#include "engine/platform/Prefs.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/JobsGenerator.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/utils/LocalTime.h"

namespace game {

namespace {
using Gameplay::GameConfig;
using Gameplay::GlobalData;

Common::Managers::ManagersContainer* Container() {
    return eng::FindObjectOfType<Common::Managers::ManagersContainer>();
}

// Only generating needs this check. Describing a job copes without a catalogue, so `job` and plain
// `jobs` can answer before it is loaded.
void NeedCatalogue() {
    if (!GameConfig::instance || !GameConfig::partsConfig || !GameConfig::upgradesConfig ||
        !GameConfig::jobsConfig)
        throw eng::AutomationError("the catalogue is not loaded yet");
}

// Gives -1 both without a catalogue and for a car that is not in its list, so a caller must test
// the result before using it as an index.
int CarIndex(const Gameplay::Job& job) {
    if (!GameConfig::instance) return -1;
    const auto& cars = GameConfig::instance->cars;
    auto it = std::find(cars.begin(), cars.end(), job.car);
    return it == cars.end() ? -1 : static_cast<int>(it - cars.begin());
}

nlohmann::ordered_json Describe(const Gameplay::Job& job) {
    nlohmann::ordered_json j;
    j["car"] = job.car ? job.car->name : "";
    j["carIndex"] = CarIndex(job);
    j["color"] = job.colorVariation.icon.name;
    j["customer"] = job.customerPhoto.name;
    std::string area;
    // The first group of the job's type gives the name. Without a parts config or a matching group
    // `area` stays empty, while `areaType` is still filled from the type itself.
    if (const auto* parts = GameConfig::partsConfig.Get())
        for (const auto& candidate : parts->partGroups)
            if (candidate.groupType == job.partGroupType) {
                area = candidate.name;
                break;
            }
    j["area"] = area;
    j["areaType"] = Gameplay::PartTypeName(job.partGroupType);
    j["description"] = job.description;
    j["depth"] = job.depthSummarized;
    j["difficulty"] = job.difficulty;
    j["reward"] = job.reward;
    j["timeLimit"] = job.timeLimitInSeconds;
    j["startTime"] = job.jobsStartTime;
    j["rarity"] = job.rarity;
    j["locked"] = job.locked;
    j["analysisDone"] = job.analysisDone;
    auto broken = nlohmann::ordered_json::array();
    for (const auto& b : job.brokenCarParts) broken.push_back({{"slot", b.groupName}, {"health", b.health}});
    j["broken"] = std::move(broken);
    return j;
}

// A job's position in this list is the index that `job select` takes, so the order must stay that
// of generatedJobs. Its entries are dereferenced untested and must not be null.
nlohmann::ordered_json DescribeOffers() {
    auto list = nlohmann::ordered_json::array();
    for (const auto& job : GlobalData::generatedJobs) list.push_back(Describe(*job));
    return list;
}
}  // namespace

void EconomyCommands::Coins(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 0, "coins");
    // Without a stored count the coins are the model's starting money; before the managers exist
    // there is no model, and asking must not make a container.
    if (!eng::Prefs::Instance().HasKey(Gameplay::GlobalData::COINS_KEY)) {
        auto* container = Container();
        if (container == nullptr || !container->ContainsManager<Common::Managers::ModelManager>())
            throw eng::AutomationError("the game model is not loaded yet");
    }
    a["coins"] = Gameplay::GlobalData::coins();
}

// What is on its way, as the stored due times give it: per key (a part or a tool) the stock and the
// whole seconds until each due time, truncated as the shops show them. Reading settles nothing.
void EconomyCommands::Deliveries(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 0, "deliveries");
    // The clock is read once for the whole answer, so equal due times give equal seconds across
    // all keys.
    const auto now = LocalTime::Now();
    auto list = nlohmann::ordered_json::array();
    for (const auto& [key, dates] : Gameplay::DeliveryData::GetPartsWithDeliveries()) {
        auto in = nlohmann::ordered_json::array();
        // Truncation goes toward zero: 59.9 seconds left gives 59, and a due time 2.5 seconds past
        // gives -2, so a negative number means overdue.
        for (auto due : dates) in.push_back(static_cast<long long>(std::trunc((due - now).count())));
        list.push_back({{"key", key}, {"stock", GlobalData::PartCount(key)}, {"in", std::move(in)}});
    }
    a["deliveries"] = std::move(list);
}

void EconomyCommands::Job(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 2, "job [select I]");
    if (c.args.empty()) {
        if (!GlobalData::currentJob) throw eng::AutomationError("there is no current job");
        a["job"] = Describe(*GlobalData::currentJob);
        return;
    }
    // The size test also stops a bare `job select`, which ExpectArgs lets through, before its
    // missing index is read.
    if (c.args[0] != "select" || c.args.size() != 2) throw eng::AutomationError("usage: job [select I]");
    int index = c.IntArg(1, "offer index");
    // The range is checked while the index is still signed, because the cast below would turn -1
    // into a huge position. With three offers 0 to 2 pass; with none even 0 is refused.
    if (index < 0 || index >= static_cast<int>(GlobalData::generatedJobs.size()))
        throw eng::AutomationError("no offer " + std::to_string(index) + " (there are " +
                                   std::to_string(GlobalData::generatedJobs.size()) + ")");
    // As reviewing an offer in the job list does: it becomes the current job, its car the current car.
    GlobalData::currentJob = GlobalData::generatedJobs[static_cast<std::size_t>(index)];
    int car = CarIndex(*GlobalData::currentJob);
    // A car outside the catalogue has no index to set, so the current car then stays what it was.
    if (car >= 0) GlobalData::SetCurrentCar(car);
    a["job"] = Describe(*GlobalData::currentJob);
}

// The offer list without opening the job list: generated as the job list does (photos reset, the
// model's count of offers, then the locked job) and kept as the shown offers.
void EconomyCommands::Jobs(const eng::AutomationCommand& c, nlohmann::ordered_json& a) {
    c.ExpectArgs(0, 2, "jobs [generate [N]]");
    if (c.args.empty()) {
        a["jobs"] = DescribeOffers();
        return;
    }
    if (c.args[0] != "generate") throw eng::AutomationError("usage: jobs [generate [N]]");
    NeedCatalogue();
    int count = 0;
    if (c.args.size() == 2) {
        count = c.IntArg(1, "job count");
        // The limit holds for a count given by the script; the model's own count, worked out from
        // the number of jobs done, is used as it comes.
        if (count < 1 || count > 100) throw eng::AutomationError("job count must be 1 ... 100");
    } else {
        auto* container = Container();
        if (container == nullptr || !container->ContainsManager<Common::Managers::ModelManager>())
            throw eng::AutomationError("the game model is not loaded yet; give a job count");
        count = container->GetManager<Common::Managers::ModelManager>()->jobsBalance->JobsToChooseCount(
            Gameplay::GlobalData::jobsDone());
    }
    // The new offers are gathered in a local list and moved into GlobalData only once all are
    // made, so a failed generation leaves the earlier offers in place.
    std::vector<std::shared_ptr<Gameplay::Job>> offers;
    try {
        for (auto& job : Gameplay::JobsGenerator::GenerateOffers(count))
            offers.push_back(std::make_shared<Gameplay::Job>(std::move(job)));
    } catch (const Gameplay::JobGenerationError& e) {
        // Passed on as the error type the other failures here use, with the generator's own
        // message kept.
        throw eng::AutomationError(e.what());
    }
    // Replaces the whole list, so offer indexes read earlier no longer apply. The current job is
    // not touched until `job select` picks a new one.
    GlobalData::generatedJobs = std::move(offers);
    a["jobs"] = DescribeOffers();
}

}  // namespace game
