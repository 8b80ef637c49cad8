/*
 * Tests the registry that finds managers in an object tree, initializes them in tree order and
 * answers lookups by type. Small fake managers write their names to a shared log from Init, so the
 * log shows the order and the point where a start stopped. A failed start is reported as a logged
 * error, which the fixture collects through a listener. BuildTree assembles a tree inside a
 * construction scope, and the managers initialize when that scope closes. The store outlives the
 * runtimes, so the session count carries over from one start to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/core/Manager.h"
#include "game/core/PlayerSession.h"

using Common::Managers::Manager;
using Common::Managers::ManagersContainer;
using Common::Managers::ManagerType;
using Common::Managers::UndefinedManagerException;

// Stand-ins for the real managers (which live in the game library under these shown names).
namespace fake {
using Common::Managers::Manager;
using Common::Managers::ManagerType;
// The fakes write through this pointer without a check, so it must point to a test's log before a
// tree initializes.
std::vector<std::string>* initLog = nullptr;

// Gives AdMobManager a base type to depend on, so that the dependency has to be met by a derived
// manager.
class AbstractModelManager : public Manager {};
class ModelManager : public AbstractModelManager {
public:
    void Init() override { initLog->push_back("ModelManager"); }
};
class AdMobManager : public Manager {
public:
    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector{ManagerType::Of<AbstractModelManager>()};
    }
    void Init() override { initLog->push_back("AdMobManager"); }
};
class StatsManager : public Manager {
public:
    void Init() override { initLog->push_back("StatsManager"); }
};
class LocalNotificationsManager : public Manager {
public:
    void Init() override { initLog->push_back("LocalNotificationsManager"); }
};
class RetentionNotificationsManager : public Manager {
public:
    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        // The order of this list shows in the error text: when both managers are unmet, the first
        // entry is the one named.
        return std::vector{ManagerType::Of<StatsManager>(), ManagerType::Of<LocalNotificationsManager>()};
    }
    void Init() override { initLog->push_back("RetentionNotificationsManager"); }
};
// Looks up an earlier manager from its own Init, as real managers do.
class LookupManager : public Manager {
public:
    void Init() override {
        // The lookup comes while the container is still working through the tree, so it must
        // already answer at that point. The tree needs a StatsManager, because Get throws for a
        // type that is not registered.
        initLog->push_back(Manager::Get<StatsManager>() != nullptr ? "Lookup found Stats" : "Lookup failed");
    }
};
// Messages show the managers' namespace-qualified names.
void RegisterShownNames() {
    // The expected error texts further down contain these exact strings, so the two have to change
    // together.
    eng::RegisterTypeName(typeid(AbstractModelManager), "Common.Managers.AbstractModelManager");
    eng::RegisterTypeName(typeid(ModelManager), "Common.Managers.ModelManager");
    eng::RegisterTypeName(typeid(AdMobManager), "Common.Managers.AdMobManager");
    eng::RegisterTypeName(typeid(StatsManager), "Common.Managers.StatsManager");
    eng::RegisterTypeName(typeid(LocalNotificationsManager), "Common.Managers.LocalNotificationsManager");
    eng::RegisterTypeName(typeid(RetentionNotificationsManager),
                          "Common.Managers.RetentionNotificationsManager");
}
}  // namespace fake

namespace {
using namespace fake;

class ManagersContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterShownNames();
        initLog = &log;
        // The listener captures this fixture, so the token is kept to remove it in TearDown before
        // the fixture is gone.
        errorToken = eng::Log::AddListener([this](eng::LogLevel level, const std::string& message) {
            if (level == eng::LogLevel::Error) errors.push_back(message);
        });
        Restart();
    }
    void TearDown() override {
        eng::Log::RemoveListener(errorToken);
        initLog = nullptr;
    }
    // A fresh start of the application: a new runtime over the same store.
    void Restart() {
        // The old runtime is destroyed first; assigning the new one directly would construct it
        // while the old one still exists.
        runtime.reset();
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
        // Cleared last, so that anything logged while the old runtime was torn down does not count
        // toward the new start.
        log.clear();
        errors.clear();
    }

    template <class M>
    static M* AddChild(eng::GameObject* root, bool active = true) {
        auto* child = eng::GameObject::Create(eng::ShortTypeName(typeid(M)), root->transform());
        // The state is set before the manager is added, so a manager meant to be inactive never
        // sits on an active object.
        child->SetActive(active);
        return child->AddComponent<M>();
    }
    // Builds an authored managers tree by the managers' short names; the container binds when the tree
    // is complete, as it does when a scene loads.
    void BuildTree(const std::vector<std::string>& names) {
        // The scope lasts to the end of the function. The check on the empty log therefore still
        // runs before the container binds, and the managers have initialized by the time BuildTree
        // returns.
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<ManagersContainer>();
        // The order of the names becomes the order of the children. A repeated name adds a second
        // manager of the same type, and an unknown name adds nothing.
        for (const auto& name : names) {
            if (name == "Model") AddChild<ModelManager>(root);
            if (name == "AdMob") AddChild<AdMobManager>(root);
            if (name == "Stats") AddChild<StatsManager>(root);
            if (name == "Lookup") AddChild<LookupManager>(root);
            if (name == "Local") AddChild<LocalNotificationsManager>(root);
            if (name == "Retention") AddChild<RetentionNotificationsManager>(root);
            if (name == "InactiveStats") AddChild<StatsManager>(root, false);
        }
        EXPECT_TRUE(log.empty()) << "nothing initializes before the tree is complete";
    }

    std::vector<std::string> log;
    std::vector<std::string> errors;
    std::uint64_t errorToken = 0;
    // Declared before the runtime, so it is destroyed after it and the runtime's pointer to the
    // store stays valid to the end. Restart leaves it alone.
    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
};

// The shared ending of the dependency errors; the test joins it to the manager and the missing
// type of each case.
constexpr const char* kChange =
    " to be initialized first!\nChange gameObjects tree order to fulfill the dependencies.";

TEST_F(ManagersContainerTest, InitializesInTreeOrderAndAnswersLookups) {
    BuildTree({"Model", "AdMob", "Stats", "Lookup", "Local", "Retention"});
    EXPECT_EQ(log,
              (std::vector<std::string>{"ModelManager", "AdMobManager", "StatsManager", "Lookup found Stats",
                                        "LocalNotificationsManager", "RetentionNotificationsManager"}));
    EXPECT_TRUE(errors.empty());
    // The dependency on the abstract base was satisfied by the derived manager, and lookups by it work.
    EXPECT_EQ(Manager::Get<AbstractModelManager>(), Manager::Get<ModelManager>());
    // A lookup by a runtime type value must find the same object as the template form.
    EXPECT_EQ(Manager::Get(ManagerType::Of<StatsManager>()), Manager::Get<StatsManager>());
    EXPECT_TRUE(Manager::Contains<AdMobManager>());
    // Six children give six entries: the model manager is listed once although it answers to two
    // types.
    EXPECT_EQ(ManagersContainer::get()->managers().size(), 6u);
}

TEST_F(ManagersContainerTest, TheSessionNumberCountsCompletedStarts) {
    for (int start = 1; start <= 3; ++start) {
        Restart();
        BuildTree({"Stats"});
        EXPECT_EQ(Common::PlayerSession::GetSessionNo(), start);
    }
    Restart();
    // Retention stands before the managers it needs, so this start stops and the stored number
    // stays at 3 instead of going to 4.
    BuildTree({"Retention", "Stats", "Local"});
    EXPECT_EQ(Common::PlayerSession::GetSessionNo(), 3) << "a failed start is not counted";
}

TEST_F(ManagersContainerTest, UnsatisfiedDependencyNamesTheFirstMissingTypeAndStopsThere) {
    struct Case {
        std::vector<std::string> tree;
        std::string missing;
        std::vector<std::string> initialized;
    };
    // In the first two trees the dependent manager comes first, so nothing is initialized. In the
    // third, Stats has already run when Retention fails on its second dependency, and Local behind
    // it is not reached.
    const Case cases[] = {
        {{"AdMob", "Model"},
         "Common.Managers.AdMobManager needs manager Common.Managers.AbstractModelManager",
         {}},
        {{"Retention", "Stats", "Local"},
         "Common.Managers.RetentionNotificationsManager needs manager Common.Managers.StatsManager",
         {}},
        {{"Stats", "Retention", "Local"},
         "Common.Managers.RetentionNotificationsManager needs manager "
         "Common.Managers.LocalNotificationsManager",
         {"StatsManager"}},
    };
    for (const auto& c : cases) {
        Restart();
        BuildTree(c.tree);
        EXPECT_EQ(log, c.initialized) << c.missing;
        // Exactly one error shows that the start stops at the first unmet dependency; the
        // assertion also guards the read of errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.missing;
        EXPECT_NE(errors[0].find("Manager type " + c.missing + kChange), std::string::npos) << errors[0];
        // The container stays bound and answers for registered managers, initialized or not.
        EXPECT_EQ(ManagersContainer::get()->managers().size(), c.tree.size());
    }
}

TEST_F(ManagersContainerTest, DuplicateTypesStopBeforeAnyInit) {
    // The second Stats is last in the tree, yet not even Model at the front is initialized, so
    // duplicates are found across the whole tree before the first Init.
    BuildTree({"Model", "Stats", "Local", "Stats"});
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Duplicated manager type in managers tree! --> Common.Managers.StatsManager"),
              std::string::npos);
    EXPECT_EQ(Common::PlayerSession::GetSessionNo(), 0);
}

TEST_F(ManagersContainerTest, InactiveManagersAreNotRegistered) {
    BuildTree({"Model", "InactiveStats"});
    EXPECT_EQ(log, (std::vector<std::string>{"ModelManager"}));
    try {
        // Get throws for an unregistered type, while Contains simply answers false. Code that is
        // unsure whether a manager exists has to ask Contains first.
        Manager::Get<StatsManager>();
        FAIL() << "expected UndefinedManagerException";
    } catch (const UndefinedManagerException& e) {
        EXPECT_STREQ(e.what(), "There's no defined ManagerBehaviour such as Common.Managers.StatsManager!");
    }
    EXPECT_FALSE(Manager::Contains<StatsManager>());
}

TEST_F(ManagersContainerTest, BaseLookupWithTwoDerivedManagersReturnsTheFirstRegistered) {
    BuildTree({"Local", "Stats"});
    // Both managers match the base type, so registration order decides, and Local comes first in
    // the tree.
    EXPECT_EQ(Manager::Get<Manager>(), Manager::Get<LocalNotificationsManager>());
}

TEST_F(ManagersContainerTest, FirstLookupBindsAContainerThatIsNotAwakeYet) {
    // A manager's creation hook can run before the container's: the lookup binds and initializes it.
    eng::Runtime::ConstructionScope scope(*runtime);
    auto* root = eng::GameObject::Create("Managers");
    root->AddComponent<ManagersContainer>();
    AddChild<StatsManager>(root);
    // Unlike in BuildTree, the scope is still open here, so the Init seen in the log can only come
    // from this lookup.
    EXPECT_NE(Manager::Get<StatsManager>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"StatsManager"}));
}

TEST_F(ManagersContainerTest, AfterQuitNothingIsBoundAndNothingNewIsMade) {
    BuildTree({"Stats"});
    runtime->Quit();
    EXPECT_TRUE(ManagersContainer::IsShuttingDown());
    EXPECT_EQ(ManagersContainer::get(), nullptr);
    // During shutdown the lookup gives null instead of throwing, so code that runs that late has
    // to check the result.
    EXPECT_EQ(Manager::Get<StatsManager>(), nullptr);
}

TEST_F(ManagersContainerTest, AMissingContainerIsMadeOnFirstUse) {
    std::vector<std::string> infos;
    // The fixture's listener keeps errors only, so this one collects the Info messages. It
    // captures a local vector and is removed as soon as the container has been made.
    auto token = eng::Log::AddListener([&](eng::LogLevel level, const std::string& m) {
        if (level == eng::LogLevel::Info) infos.push_back(m);
    });
    ManagersContainer* made = ManagersContainer::get();
    eng::Log::RemoveListener(token);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->GetName(), "Temp Instance of Common.Managers.ManagersContainer");
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "No instance of Common.Managers.ManagersContainer, a temporary one is created."),
              infos.end());
    // A second call returns the same temporary container instead of making another.
    EXPECT_EQ(ManagersContainer::get(), made);
}
}  // namespace
