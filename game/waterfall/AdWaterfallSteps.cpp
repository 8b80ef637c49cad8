/*
 * Keeps one list of step infos per ad type, so that a step is found by type and position. Register
 * slots each info in by order when it arrives, so nothing is sorted later.
 */
#include "game/waterfall/AdWaterfallSteps.h"

#include <algorithm>

namespace Common::Waterfall {

AdWaterfallSteps::AdWaterfallSteps() {
    // Creates the empty lists up front, because the later lookups use at(), which throws for a
    // missing key.
    for (auto type : ALL_AD_WATERFALL_TYPES) lists[type];
}

void AdWaterfallSteps::Register(StepInfoPtr info) {
    auto& list = lists.at(info->type);
    const auto at = FindInsertIndexForOrder(list, info->order);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(info));
}

// For orders 1, 2, 2, 5 a new 2 gets index 3, behind its equals.
std::size_t AdWaterfallSteps::FindInsertIndexForOrder(const StepInfoList& list, std::int32_t order) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->order > order) return i;
    return list.size();
}

void AdWaterfallSteps::UnRegister(const StepInfoPtr& info) {
    for (auto& [type, list] : lists) std::erase(list, info);
}

void AdWaterfallSteps::UnRegister(const IAdWaterfallStep* stepInstance) {
    for (auto& [type, list] : lists)
        std::erase_if(list, [&](const StepInfoPtr& s) { return s->instance.get() == stepInstance; });
}

void AdWaterfallSteps::Clear() {
    // Empties the lists but keeps the keys, so at() still works.
    for (auto& [type, list] : lists) list.clear();
}

StepInfoPtr AdWaterfallSteps::GetStep(AdWaterfallType type, int index) const {
    const auto& list = lists.at(type);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Common::Waterfall
