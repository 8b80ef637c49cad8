/*
 * Gathers numbered translation texts into lists and hands out references to them. Each list
 * accessor first refills all the lists, so a reference to a list shows the new contents after the
 * next read, while a reference to a single string inside it no longer holds; copy a text that must
 * last. A built-in sentence fills a list that would otherwise be empty, so random picks from it
 * have something to take.
 */
#include "game/economy/JobsConfig.h"

#include <functional>

#include "game/economy/EconomyInputs.h"

namespace Gameplay {

namespace {
// Keys i = 0, 1, 2 ... up to the first without a text; a gap ends the list even if later keys exist.
void Collect(std::vector<std::string>& out, const std::function<std::string(int)>& key,
             const char* fallback) {
    out.clear();
    const ITextSource& texts = EconomyInputs::translations();
    for (int i = 0;; ++i) {
        std::string text = texts.GetText(key(i));
        // This is the loop's only exit, so the text source has to answer an absent key with an
        // empty string.
        if (text.empty()) break;
        out.push_back(std::move(text));
    }
    if (out.empty()) out.emplace_back(fallback);
}
}  // namespace

std::string JobsConfig::keyGoodJob(int i) {
    return "jobs.goodjob." + std::to_string(i);
}
std::string JobsConfig::keyBadJob(int i) {
    return "jobs.badjob." + std::to_string(i);
}
// The type's key name stands before the number, so each area has its own run of texts counted from
// 0.
std::string JobsConfig::keyDescription(int i, Part::PartType type) {
    return "jobs.description." + PartTypeKeyName(type) + "." + std::to_string(i);
}

// Only the wheels, the engine and the exhaust have their own sentence; every other type shares the
// bodywork one.
const char* JobsConfig::DefaultDescription(Part::PartType type) {
    switch (type) {
        case Part::PartType::WheelFL:
            return "我听到左前轮发出奇怪的声音";
        case Part::PartType::WheelFR:
            return "我的右前轮发出敲击声";
        case Part::PartType::WheelRL:
            return "我认为左后轮刹车坏了";
        case Part::PartType::WheelRR:
            return "我的右后轮某处有制动液泄漏";
        case Part::PartType::Engine:
            return "我的引擎不工作!";
        case Part::PartType::ExhaustSystem:
            return "我的车发出很大噪音，也许是我的消声器坏了";
        default:
            return "我的车需要车身维修";
    }
}

void JobsConfig::RebuildTexts() {
    Collect(successTexts, keyGoodJob, "我的车又能工作了!");
    Collect(failureTexts, keyBadJob, "我的车还坏了");
    for (int t = 0; t < Part::PART_TYPE_COUNT; ++t) {
        auto type = static_cast<Part::PartType>(t);
        Collect(
            descriptions[t], [type](int i) { return keyDescription(i, type); }, DefaultDescription(type));
    }
}

const std::vector<std::string>& JobsConfig::jobSuccessTexts() {
    RebuildTexts();
    return successTexts;
}
const std::vector<std::string>& JobsConfig::jobFailureTexts() {
    RebuildTexts();
    return failureTexts;
}
const std::array<std::vector<std::string>, Part::PART_TYPE_COUNT>& JobsConfig::partTypeToJobDescription() {
    RebuildTexts();
    return descriptions;
}
const std::vector<std::string>& JobsConfig::JobDescriptions(Part::PartType type) {
    auto t = static_cast<std::size_t>(type);
    // A type outside the array uses the list at index 0. The conversion to size_t makes a negative
    // value huge, so the single comparison covers both ends.
    return partTypeToJobDescription()[t < descriptions.size() ? t : 0];
}

}  // namespace Gameplay
