/*
 * Declares the waterfall settings with their defaults and, when the model arrives, turns them into
 * step lists by one of two paths. The new path parses order strings, where position in the text is
 * the order; the old path sorts by integer priority, and it alone switches network managers off.
 * Each path clears and refills only its own container, so the other keeps what it held before.
 * Declaring and reading both go through the key helpers, which keeps the names in step.
 */
#include "game/waterfall/AdWaterfallOrdersModule.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "game/core/Manager.h"
#include "game/core/OptionalManager.h"

namespace Common::Managers {

const std::vector<std::string>& AdWaterfallOrdersModule::typeNames() {
    static const std::vector<std::string> names = {"interstitial", "rewarded", "banner"};
    return names;
}

const std::vector<std::string>& AdWaterfallOrdersModule::stepIdentifiers() {
    // These spellings become part of the priority keys, while the reading side builds its keys
    // with ToStepSettingsIdentifier. An entry that differs from that function's result would
    // declare a default that is not the one looked up.
    static const std::vector<std::string> ids = {
        "tapjoy_with_floor", "tapjoy_floor_1",       "tapjoy_floor_2", "tapjoy_floor_3",
        "tapjoy_floor_4",    "tapjoy_without_floor", "heyzap",         "admob"};
    return ids;
}

void AdWaterfallOrdersModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyUsesNewWaterfall(), false);
    for (int n = 1; n <= LIST_COUNT; ++n) {
        for (const auto& type : typeNames()) {
            d.AddDescription(keyWaterfallListOrder(type, n), n == 1 ? "heyzap, tapjoy_without_floor" : "");
            d.AddDescription(keyWaterfallListWeight(type, n), 1.0f);
        }
    }
    for (const auto& type : typeNames()) {
        for (const auto& id : stepIdentifiers()) {
            // Lower comes first, so by default the Tapjoy steps lead at 0, then heyzap, then
            // admob. No default is negative, so a network is switched off only by a downloaded
            // value.
            const std::int32_t priority = id == "heyzap" ? 1 : id == "admob" ? 2 : 0;
            d.AddDescription(keyWaterfallPriority(type, id), priority);
        }
    }
}

using Common::Waterfall::AdWaterfallStepInfo;
using Common::Waterfall::AdWaterfallStepList;
using Common::Waterfall::AdWaterfallType;
using Common::Waterfall::StepInfoList;
using Ext = WaterfallStepIdentifiersExtensions;

void AdWaterfallOrdersModule::OnModelDownloaded() {
    if (settings().GetBool(keyUsesNewWaterfall()))
        ConstructNewWaterfallSteps();
    else
        ConstructOldWaterfallSteps();
}

void AdWaterfallOrdersModule::ConstructNewWaterfallSteps() {
    newWaterfallLists.clear();
    for (int n = 1; n <= LIST_COUNT; ++n) {
        for (auto type : Common::Waterfall::ALL_AD_WATERFALL_TYPES) {
            const std::string lower = Common::Waterfall::LowerTypeName(type);
            const std::string order = settings().GetString(keyWaterfallListOrder(lower, n), std::string());
            // Unset slots are skipped, so a list's position in the vector need not match its
            // number: if only 1 and 4 are set, list 4 sits at index 1.
            if (order.empty()) continue;
            auto list = std::make_shared<AdWaterfallStepList>();
            list->steps = ConstructStepInfosFromOrderString(type, order);
            list->weight = settings().GetFloat(keyWaterfallListWeight(lower, n), 1.0f);
            newWaterfallLists[type].push_back(std::move(list));
        }
    }
}

// Splits the text at commas and white space and matches each name exactly, case included. In
// "heyzap, foo,admob", heyzap gets order 0 and admob order 1, while foo only reaches the warning.
// A name given twice yields two steps.
StepInfoList AdWaterfallOrdersModule::ConstructStepInfosFromOrderString(
    AdWaterfallType type, const std::string& orderString) const {
    StepInfoList steps;
    std::string accepted, unrecognised, piece;
    auto take = [&] {
        // Neighbouring separators, such as a comma followed by a space, leave nothing between them
        // to look up.
        if (piece.empty()) return;
        auto found =
            std::find_if(ALL_WATERFALL_STEP_IDENTIFIERS.begin(), ALL_WATERFALL_STEP_IDENTIFIERS.end(),
                         [&](auto id) { return Ext::ToStepSettingsIdentifier(id) == piece; });
        if (found == ALL_WATERFALL_STEP_IDENTIFIERS.end()) {
            unrecognised += piece + ", ";
        } else {
            auto info = std::make_shared<AdWaterfallStepInfo>();
            info->stepId = Ext::ToStepServerSideID(*found);
            info->type = type;
            // Counts accepted steps only, so unknown names leave no gaps in the order.
            info->order = static_cast<std::int32_t>(steps.size());
            info->instance = Ext::ToAdWaterfallStep(*found);
            accepted += info->stepId + ", ";
            steps.push_back(std::move(info));
        }
        piece.clear();
    };
    for (char c : orderString) {
        if (c == ',' || c == ' ' || c == '\n' || c == '\t')
            take();
        else
            piece += c;
    }
    // The last name usually has no separator after it and would otherwise be lost.
    take();
    const std::string typeName = Common::Waterfall::TypeName(type);
    eng::Log::Info("Enabled new waterfall type: " + typeName + " steps: " + accepted);
    if (!unrecognised.empty())
        eng::Log::Warning(
            "Couldn't find some steps (defined serverside), waterfall type: " + typeName +
            " steps: " + unrecognised +
            ". This could mean GD thinks he can use Ad Network that is not included in the build!");
    return steps;
}

void AdWaterfallOrdersModule::ConstructOldWaterfallSteps() {
    oldWaterfallLists.clear();
    auto priority = [&](AdWaterfallType type, WaterfallStepIdentifier id) {
        return settings().GetInt(
            keyWaterfallPriority(Common::Waterfall::LowerTypeName(type), Ext::ToStepSettingsIdentifier(id)),
            0);
    };
    // A negative priority under any type switches the network off, so no type lists it; a Tapjoy floor
    // has no manager of its own and is dropped from that type only.
    std::set<WaterfallStepIdentifier> switchedOff;
    // This pass must finish before any list is built, since a negative value under a later type
    // also removes the network from earlier ones. With admob at 2 for one type and -1 for another,
    // it appears in neither list if it has a manager.
    for (auto type : Common::Waterfall::ALL_AD_WATERFALL_TYPES) {
        for (auto id : ALL_WATERFALL_STEP_IDENTIFIERS) {
            if (priority(type, id) >= 0) continue;
            DisableManagerIfNeeded(id);
            if (Ext::ToAppropriateManagerType(id)) switchedOff.insert(id);
        }
    }
    for (auto type : Common::Waterfall::ALL_AD_WATERFALL_TYPES) {
        // Indexing creates the entry, so each type has a list in the old form even when no step
        // qualifies.
        AdWaterfallStepList& list = oldWaterfallLists[type];
        for (auto id : ALL_WATERFALL_STEP_IDENTIFIERS) {
            const std::int32_t order = priority(type, id);
            if (order < 0 || switchedOff.contains(id)) continue;
            auto adapter = Ext::ToAdWaterfallStep(id);
            // Identifiers that yield no adapter are left out, so the steps stored here have an
            // instance to call.
            if (!adapter) continue;
            auto info = std::make_shared<AdWaterfallStepInfo>();
            info->stepId = Ext::ToStepServerSideID(id);
            info->type = type;
            info->order = order;
            info->instance = std::move(adapter);
            list.steps.push_back(std::move(info));
        }
        // Stable, so equal priorities keep declaration order (any order would do).
        std::stable_sort(list.steps.begin(), list.steps.end(),
                         [](const auto& a, const auto& b) { return a->order < b->order; });
        std::string ids;
        for (const auto& step : list.steps) ids += step->stepId + ", ";
        eng::Log::Info("Enabled old waterfall type: " + Common::Waterfall::TypeName(type) + " steps: " + ids);
    }
}

// Can run several times for one network, once for each type with a negative priority. A null
// manager and the undefined-manager exception are both treated as nothing to switch off.
void AdWaterfallOrdersModule::DisableManagerIfNeeded(WaterfallStepIdentifier identifier) {
    auto type = Ext::ToAppropriateManagerType(identifier);
    if (!type) return;
    try {
        if (Manager* manager = Manager::Get(*type)) manager->SetEnabled(false);
    } catch (const UndefinedManagerException&) {
        // A network this build leaves out: nothing to switch off.
    }
}

}  // namespace Common::Managers
