/*
 * Gives a test its own runtime, preference store and config tree. SetUp wires them together and
 * makes the config current; a test then describes slots and tools through SetCatalogue and
 * SetTools, and writes the player's progress into the store through Own and SetJobsDone. Warnings
 * and errors from the log are gathered in two lists a test can check. The default tool count is
 * set by a static call and so outlives the fixture, which is why TearDown puts it back.
 */
#pragma once
// A small catalogue built in code: areas and slots described by one line each, tools that unlock
// named slots, a few photos and one car, all live in a fresh runtime with an in-memory store.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/economy/EconomyInputs.h"
#include "game/economy/GameConfig.h"
#include "game/economy/JobsConfig.h"
#include "game/economy/PartsConfig.h"
#include "game/economy/UpgradesConfig.h"

namespace economy_test {

using namespace Gameplay;

struct SlotSpec {
    std::string name;
    std::string dependency;
    std::vector<std::pair<std::string, int>> variants;  // name, price; the first is fitted
};

struct AreaSpec {
    std::string name;
    Part::PartType type;
    // The job tests expect this to be strictly above the depth of a job placed in the area.
    float depthSummarized;
    std::vector<SlotSpec> slots;
};

struct ToolSpec {
    std::string name;
    // Must match SlotSpec names. A slot that no tool lists, such as a bumper, needs no tool.
    std::vector<std::string> unlocks;
};

class EconomyFixture : public ::testing::Test {
protected:
    // The fixed seed keeps random draws repeatable from run to run.
    eng::Runtime runtime{eng::RuntimeConfig{.seed = 1234u}};
    eng::Prefs prefs{""};
    eng::GameObject* root = nullptr;
    eng::GameObject* previews = nullptr;
    GameConfig* config = nullptr;
    PartsConfig* parts = nullptr;
    UpgradesConfig* upgrades = nullptr;
    JobsConfig* jobs = nullptr;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::uint64_t logToken = 0;

    void SetUp() override {
        runtime.SetService<eng::Prefs>(&prefs);
        logToken = eng::Log::AddListener([this](eng::LogLevel level, const std::string& m) {
            if (level == eng::LogLevel::Warning) warnings.push_back(m);
            if (level == eng::LogLevel::Error) errors.push_back(m);
        });
        root = eng::GameObject::Create("GameConfig");
        config = root->AddComponent<GameConfig>();
        parts = eng::GameObject::Create("Parts", root->transform())->AddComponent<PartsConfig>();
        upgrades = eng::GameObject::Create("Upgrades", root->transform())->AddComponent<UpgradesConfig>();
        jobs = eng::GameObject::Create("Jobs", root->transform())->AddComponent<JobsConfig>();
        previews = eng::GameObject::Create("Previews", root->transform());
        config->MakeCurrent();
        // Five distinct names, photo0 to photo4, so that a repeated photo can be told by its name.
        for (int i = 0; i < 5; ++i) jobs->customerPhotos.push_back({"photo" + std::to_string(i), nullptr});
        auto car = std::make_shared<CarModel>();
        car->name = "TestCar";
        for (int i = 0; i < 4; ++i)
            car->colorVariations.push_back({{0.1f * i, 0, 0, 1}, "Paint", nullptr, {}});
        config->cars.push_back(car);
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture is destroyed.
        eng::Log::RemoveListener(logToken);
        EconomyInputs::SetDefaultToolCount(4);
    }

    void SetCatalogue(std::initializer_list<AreaSpec> areas) {
        // Replaces the whole catalogue: references into partGroups taken before this call are no
        // longer valid after it.
        parts->partGroups.clear();
        for (const AreaSpec& a : areas) {
            PartTypesGroup area;
            area.name = a.name;
            area.groupType = a.type;
            area.depthSummarized = a.depthSummarized;
            for (const SlotSpec& s : a.slots) {
                auto slot = std::make_shared<PartGroup>();
                slot->GroupName = s.name;
                slot->Dependency = s.dependency;
                slot->partType = a.type;
                bool first = true;
                for (auto& [name, price] : s.variants) {
                    auto part = std::make_shared<Part>();
                    part->Name = name;
                    part->Price = price;
                    part->partType = a.type;
                    // A plain back pointer; the shared pointer pushed into area.parts below is
                    // what keeps the slot alive.
                    part->partGroup = slot.get();
                    auto* go = eng::GameObject::Create(name, previews->transform());
                    // The active preview object marks the fitted variant. With a steel wheel at 90
                    // listed before an alloy one at 150, the steel one is active and its 90 is the
                    // price that counts.
                    go->SetActive(first);
                    first = false;
                    part->gameobject = go;
                    slot->Parts.push_back(part);
                }
                area.parts.push_back(slot);
            }
            parts->partGroups.push_back(std::move(area));
        }
        // Runs only after the last area is added, since a growing vector may move the areas
        // already in it.
        parts->BuildIndices();
    }

    void SetTools(std::initializer_list<ToolSpec> tools) {
        upgrades->toolsDetails.clear();
        for (const ToolSpec& t : tools) {
            auto* tool = eng::GameObject::Create(t.name, upgrades->transform())->AddComponent<Tool>();
            tool->toolName = t.name;
            tool->unlockedPartGroups = t.unlocks;
            upgrades->toolsDetails.emplace_back(tool);
        }
        // The count has to follow the list just built; two tools give 2, no tools give 0.
        EconomyInputs::SetDefaultToolCount(static_cast<int>(tools.size()));
    }

    void Own(std::initializer_list<std::string> tools) {
        // A tool is owned when the store holds 1 under the tool's own name.
        for (auto& t : tools) prefs.SetInt(t, 1);
    }
    void SetJobsDone(int n) { prefs.SetInt("jobs.done", n); }
};

}  // namespace economy_test
