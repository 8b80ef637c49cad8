/*
 * Tests a stack of screens that changes through queued requests. Push, set, pop and pop-until are
 * stored until Pass(), which applies them in order and then updates the state on top, if there is
 * one. The test states write their callbacks to a shared journal, so a test queues requests, runs
 * a pass and compares the exact sequence. The fixture builds the machine as a manager, with the
 * objects of states A, B and C below it in the tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/core/StateMachineManager.h"

using Common::Managers::Manager;
using Common::Managers::StateMachineManager;

// The screens live outside an anonymous namespace so that messages show their plain names.
std::vector<std::string>* journal = nullptr;

// Writes each callback to the journal as a word and a letter, such as "Start A". The onStart hook
// lets a test send requests from inside StartState; it runs after the Start entry is written, so
// whatever it causes appears later in the journal.
class Journaled : public State {
public:
    std::function<void()> onStart;
    std::shared_ptr<StartParameter> lastParameter;
    int updates = 0;

    void StartState(StartParameterPtr p) override {
        lastParameter = p;
        Note("Start");
        if (onStart) onStart();
    }
    void UpdateState() override {
        ++updates;
        Note("Update");
    }
    void FreezeState() override { Note("Freeze"); }
    void UnfreezeState() override { Note("Unfreeze"); }
    void FinishState() override { Note("Finish"); }

protected:
    virtual std::string Tag() const = 0;
    void Note(const char* what) {
        // TearDown clears the pointer while the runtime and its states still exist, so a callback
        // that comes after that must find the null and write nothing.
        if (journal) journal->push_back(what + std::string(" ") + Tag());
    }
};
class AState : public Journaled {
    std::string Tag() const override { return "A"; }
};
class BState : public Journaled {
    std::string Tag() const override { return "B"; }
};
// Leaves Tag() without a body and so stays abstract: no object of this type can exist, and a push
// by it has to find a derived state.
class PopupBase : public Journaled {};
class CState : public PopupBase {
    std::string Tag() const override { return "C"; }
};
// Never added to the tree, so a push of this type finds no state to start.
class Unregistered : public Journaled {
    std::string Tag() const override { return "U"; }
};

namespace {
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &log;
        runtime.SetService<eng::Prefs>(&prefs);
        warningToken = eng::Log::AddListener([this](eng::LogLevel level, const std::string& m) {
            if (level == eng::LogLevel::Warning) warnings.push_back(m);
        });
        // The scope closes at the end of SetUp, when the machine and its three states are all in
        // place.
        eng::Runtime::ConstructionScope scope(runtime);
        auto* root = eng::GameObject::Create("Managers");
        root->AddComponent<Common::Managers::ManagersContainer>();
        auto* machineObject = eng::GameObject::Create("StateMachine", root->transform());
        machine = machineObject->AddComponent<StateMachineManager>();
        a = eng::GameObject::Create("A", machineObject->transform())->AddComponent<AState>();
        b = eng::GameObject::Create("B", machineObject->transform())->AddComponent<BState>();
        c = eng::GameObject::Create("C", machineObject->transform())->AddComponent<CState>();
    }
    void TearDown() override {
        eng::Log::RemoveListener(warningToken);
        journal = nullptr;
    }
    // Hands over the entries and leaves the journal empty, so the next check sees only what
    // happened since.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Lists the stack from the bottom up, so the last element is the current state.
    std::vector<const State*> Stack() const { return {machine->stack().begin(), machine->stack().end()}; }

    std::vector<std::string> log;
    std::vector<std::string> warnings;
    std::uint64_t warningToken = 0;
    eng::Runtime runtime;
    eng::Prefs prefs{""};
    StateMachineManager* machine = nullptr;
    AState* a = nullptr;
    BState* b = nullptr;
    CState* c = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(StateMachineTest, RequestsWaitForThePassAndApplyInOrder) {
    machine->PushState<AState>();
    machine->PushState<BState>();
    EXPECT_EQ(machine->current(), nullptr) << "nothing changes before the pass";
    machine->Pass();
    // A is frozen by B before it ever updates.
    EXPECT_EQ(Take(), (Log{"Start A", "Freeze A", "Start B", "Update B"}));
    EXPECT_EQ(Stack(), (std::vector<const State*>{a, b}));
}

TEST_F(StateMachineTest, SetStateOnAnEmptyStackOnlyPushes) {
    // There is nothing to replace, so no Finish comes before the Start.
    machine->SetState<AState>();
    machine->Pass();
    EXPECT_EQ(Take(), (Log{"Start A", "Update A"}));
}

TEST_F(StateMachineTest, SetStateReplacesTheTopAndBrieflyUnfreezesTheOneBelow) {
    machine->PushState<AState>();
    machine->PushState<BState>();
    machine->Pass();
    Take();
    machine->SetState<CState>();
    machine->Pass();
    // Setting a state works as a pop followed by a push. A is unfrozen by the pop and frozen again
    // by the push, and gets no Update in between because updating comes after all the requests.
    EXPECT_EQ(Take(), (Log{"Finish B", "Unfreeze A", "Freeze A", "Start C", "Update C"}));
    EXPECT_EQ(Stack(), (std::vector<const State*>{a, c}));
}

TEST_F(StateMachineTest, SetThenPushInOneHandlerLeavesTheSecondOnTop) {
    machine->SetState<AState>();
    machine->PushState<BState>();
    machine->Pass();
    EXPECT_EQ(Stack(), (std::vector<const State*>{a, b}));
    EXPECT_EQ(Take(), (Log{"Start A", "Freeze A", "Start B", "Update B"}));
}

TEST_F(StateMachineTest, PopUntilUnfreezesEachStateBeforeFinishingIt) {
    machine->PushState<AState>();
    machine->PushState<BState>();
    machine->PushState<CState>();
    machine->Pass();
    Take();
    // The type is compared before the first pop, so a matching state on top is left alone and the
    // pass merely updates it.
    machine->PopStatesUntil<CState>();
    machine->Pass();
    EXPECT_EQ(Take(), (Log{"Update C"})) << "the current state is already a C";
    machine->PopStatesUntil<AState>();
    machine->Pass();
    // Each pop finishes the top and unfreezes the one below, even when that one is next to go: B
    // is unfrozen just to be finished. Getting from C down to A takes two pops, and A then
    // receives the update.
    EXPECT_EQ(Take(), (Log{"Finish C", "Unfreeze B", "Finish B", "Unfreeze A", "Update A"}));
}

TEST_F(StateMachineTest, PopUntilAMissingTypeEmptiesTheMachineAndWarns) {
    machine->PushState<AState>();
    machine->PushState<BState>();
    machine->Pass();
    Take();
    // C exists in the tree but is not on the stack, so the popping goes on until the stack is
    // empty. With no state left on top, no Update follows.
    machine->PopStatesUntil<CState>();
    machine->Pass();
    EXPECT_EQ(Take(), (Log{"Finish B", "Unfreeze A", "Finish A"}));
    EXPECT_EQ(machine->current(), nullptr);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Popped, but couldn't get to CState!"}));
    machine->PopState();  // a plain pop on an empty machine does nothing
    EXPECT_NO_THROW(machine->Pass());
    EXPECT_TRUE(Take().empty());
}

TEST_F(StateMachineTest, RequestsFromStartStateApplyInTheSamePassAndIsCurrentAnswersAtOnce) {
    bool sawItself = false;
    // A is already on the stack when its StartState runs, so the query inside the handler is true.
    // The push is queued and picked up by the pass under way before it updates, so A is frozen
    // without an Update.
    a->onStart = [&] {
        sawItself = machine->IsCurrentStateA<AState>();
        machine->PushState<BState>();
    };
    machine->PushState<AState>();
    machine->Pass();
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(Take(), (Log{"Start A", "Freeze A", "Start B", "Update B"}));
    // The query also accepts base types: B on top counts as a Journaled but not as an AState.
    EXPECT_TRUE(machine->IsCurrentStateA<Journaled>());
    EXPECT_FALSE(machine->IsCurrentStateA<AState>());
}

TEST_F(StateMachineTest, PushingByABaseTypeStartsTheFirstDerivedState) {
    machine->PushState<PopupBase>();
    machine->Pass();
    EXPECT_EQ(machine->current(), c);
}

TEST_F(StateMachineTest, PushingTheSameTypeTwiceStacksOneInstanceTwice) {
    machine->PushState<AState>();
    machine->PushState<AState>();
    machine->Pass();
    EXPECT_EQ(Stack(), (std::vector<const State*>{a, a}));
    Take();
    // Both entries are the same object, so the pop finishes A and then unfreezes that same A,
    // which is updated as the new top.
    machine->PopState();
    machine->Pass();
    EXPECT_EQ(Take(), (Log{"Finish A", "Unfreeze A", "Update A"}));
}

TEST_F(StateMachineTest, AnUnknownPushFailsAfterFreezingAndKeepsTheRestQueued) {
    machine->PushState<AState>();
    machine->Pass();
    Take();
    machine->PushState<Unregistered>();
    machine->PushState<BState>();
    // EXPECT_THROW looks at the type alone, so the inner handler checks the text and throws the
    // exception on.
    EXPECT_THROW(
        {
            try {
                machine->Pass();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Requested use of nonexisting state: Unregistered");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(machine->current(), a);
    // The failing request has left the queue, while the push of B behind it remains. The next pass
    // can therefore go on with B instead of failing on the same request again.
    EXPECT_EQ(machine->pendingTransitions(), 1u);
    machine->Pass();
    EXPECT_EQ(Stack(), (std::vector<const State*>{a, b}));
}

TEST_F(StateMachineTest, TheGuiPassDrivesTheMachineEveryFrame) {
    machine->PushState<AState>();
    // Pass() is not called here; the frame loop has to do it.
    runtime.Iterate();
    runtime.Iterate();
    EXPECT_EQ(machine->current(), a);
    // A lower bound, so a frame that runs the pass more than once is accepted too.
    EXPECT_GE(a->updates, 2);
}
}  // namespace
