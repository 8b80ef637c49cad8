/*
 * Checks when coroutine tasks on a Behaviour resume, in which order, and how they end. Tests step
 * the Runtime by hand with Iterate and compare frame counts, journals or tick counters with what a
 * fixed frame length predicts. Tasks report back through references and pointers to locals of the
 * test, so those locals have to outlive the task. Stopping is checked from two sides: the counter
 * no longer moves, and a destructor inside the task's frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {
// Records when a task's frame is torn down, which is how a stopped task releases what it holds.
struct Sentinel {
    // Points into the test, so the flag must still exist when the frame is destroyed.
    bool* released;
    ~Sentinel() { *released = true; }
};

// Engine callbacks and task bodies write through the same Note, so one list shows how they
// interleave.
class Host : public Behaviour {
public:
    // While null, Note drops the entry, so frames run before a test sets it leave no trace.
    std::vector<std::string>* journal = nullptr;

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }

public:
    void Note(const std::string& what) {
        if (journal) journal->push_back(what);
    }
};

class TaskTest : public ::testing::Test {
protected:
    // Runs one whole frame before returning, so a journal or frame count begun afterwards does not
    // include the start-up frame.
    Host* MakeHost(const char* name = "Host") {
        auto* host = GameObject::Create(name)->AddComponent<Host>();
        runtime.Iterate();  // past Start
        return host;
    }
    // Advances until the flag is set or the frame budget is spent; returns the frames it took.
    int FramesUntil(const bool& flag, int budget) {
        for (int i = 1; i <= budget; ++i) {
            runtime.Iterate();
            if (flag) return i;
        }
        // A spent budget gives -1, which also fails the lower bounds the callers check.
        return -1;
    }

    // With the virtual clock each Iterate counts as 0.02 s however long it really takes, which
    // makes the frame counts below predictable.
    Runtime runtime{RuntimeConfig{.virtualClock = true, .frameTime = 0.02}};
};

// The coroutine frame keeps only a reference to done, so the flag must live until the task has
// ended.
Task WaitGame(float seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}
Task WaitReal(float seconds, bool& done) {
    co_await WaitRealSeconds{seconds};
    done = true;
}
}  // namespace

TEST_F(TaskTest, PausedGameTimeHoldsGameWaitsButNotRealTimeWaits) {
    Host* host = MakeHost();
    Time::SetTimeScale(0);
    bool gameDone = false, realDone = false;
    host->StartCoroutine(WaitGame(0.5f, gameDone));
    host->StartCoroutine(WaitReal(0.5f, realDone));
    // Taken after the scale became 0. Adding a zero delta changes nothing, so the later comparison
    // can be exact.
    const double gameTimeAtPause = Time::timeAsDouble();

    int realFrames = FramesUntil(realDone, 100);
    // 0.5 s of 0.02 s frames; allow one frame for rounding of the summed frame times.
    EXPECT_GE(realFrames, 25);
    EXPECT_LE(realFrames, 26);
    // 100 frames are 2 s of real time, four times the wait, so a game wait counting the wrong
    // clock would show up here.
    for (int i = 0; i < 100; ++i) runtime.Iterate();
    EXPECT_FALSE(gameDone) << "a game-time wait must not finish while the time scale is 0";
    EXPECT_EQ(Time::timeAsDouble(), gameTimeAtPause);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);

    // Game time goes on from where it stopped: the whole wait is still ahead.
    Time::SetTimeScale(1);
    // Had any paused time counted towards the wait, fewer than 25 frames would be enough here.
    int gameFrames = FramesUntil(gameDone, 100);
    EXPECT_GE(gameFrames, 25);
    EXPECT_LE(gameFrames, 26);
}

TEST_F(TaskTest, ScaledGameTimeShortensGameWaits) {
    Host* host = MakeHost();
    Time::SetTimeScale(2);
    bool gameDone = false;
    host->StartCoroutine(WaitGame(0.5f, gameDone));
    // 0.5 / 0.04 = 12.5, so frame 13 (0.52 s) is the first one past the wait; 14 leaves room for
    // rounding.
    int frames = FramesUntil(gameDone, 100);  // 0.04 s of game time a frame
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 14);
}

TEST_F(TaskTest, TasksResumeAtTheirPlaceInTheFrame) {
    std::vector<std::string> journal;
    Host* host = MakeHost();
    host->journal = &journal;
    // The host comes in as a parameter because parameters are copied into the coroutine frame,
    // while a lambda's captures stay in the closure object.
    auto task = [](Host* h) -> Task {
        h->Note("started");
        co_await NextFrame{};
        h->Note("next frame");
        co_await EndOfFrame{};
        h->Note("end of frame");
        co_await WaitUntil([] { return true; });  // already true: no wait at all
        h->Note("until");
    };
    host->StartCoroutine(task(host));
    runtime.Iterate();
    // NextFrame resumes between Update and LateUpdate, and EndOfFrame after OnGUI. All seven
    // entries come from a single Iterate, so the condition that is already true must not cost a
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "Update", "next frame", "LateUpdate", "OnGUI",
                                                 "end of frame", "until"}));
}

TEST_F(TaskTest, SubTasksRunInPlaceAndTheirErrorsReachTheCaller) {
    Host* host = MakeHost();
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>& s, bool fail) -> Task {
        s.push_back("inner");
        co_await NextFrame{};
        if (fail) throw std::runtime_error("inner failed");
        s.push_back("inner done");
    };
    // Captures by reference, so this closure and steps must outlive the tasks made from it; both
    // are locals that last to the end of the test.
    auto outer = [&](bool fail) -> Task {
        co_await inner(steps, fail);
        steps.push_back("outer done");
    };
    host->StartCoroutine(outer(false));
    // One frame is enough: inner resumes from NextFrame and finishes, and outer goes on in that
    // same frame.
    runtime.Iterate();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));

    steps.clear();
    testsupport::LogCapture log;
    host->StartCoroutine(outer(true));
    runtime.Iterate();
    // The exception comes out of outer's co_await, so neither "inner done" nor "outer done" is
    // reached. Nothing in outer catches it, and it ends up in the error log.
    EXPECT_EQ(steps, (std::vector<std::string>{"inner"}));
    EXPECT_NE(log.Find(LogLevel::Error, "inner failed"), "");
    EXPECT_EQ(runtime.tasks().RunningCount(), 0u);
}

namespace {
// The loop has no exit, so the Sentinel's destructor can run only when the frame is destroyed from
// outside. ticks counts the resumes.
Task Forever(bool& released, int& ticks) {
    Sentinel s{&released};
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}
// The Sentinel sits in the inner frame here, so stopping the outer task must tear down the nested
// one as well.
Task ForeverInSubTask(bool& released, int& ticks) {
    co_await Forever(released, ticks);
}
}  // namespace

// What ends a running task: each case sets up one host and stops it in its own way.
TEST_F(TaskTest, TaskStopsWithItsObject) {
    struct Case {
        const char* name;
        void (*stop)(Host*);
        bool subTask;
    };
    const Case cases[] = {
        {"deferred destroy", [](Host* h) { Object::Destroy(h->gameObject()); }, false},
        {"immediate destroy", [](Host* h) { Object::DestroyImmediate(h->gameObject()); }, false},
        {"deferred destroy of a parent",
         [](Host* h) { Object::Destroy(h->transform()->parent()->gameObject()); }, true},
        {"destroy the behaviour", [](Host* h) { Object::Destroy(h); }, false},
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, false},
        {"deactivate a parent", [](Host* h) { h->transform()->parent()->gameObject()->SetActive(false); },
         true},
        {"stop all", [](Host* h) { h->StopAllCoroutines(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("Parent");
        // Some cases destroy the parent, which leaves the raw pointer dangling; the handle tells
        // afterwards whether the object still exists.
        Handle<GameObject> parentHandle(parent);
        auto* host = GameObject::Create("Host", parent->transform())->AddComponent<Host>();
        runtime.Iterate();
        bool released = false;
        int ticks = 0;
        host->StartCoroutine(c.subTask ? ForeverInSubTask(released, ticks) : Forever(released, ticks));
        runtime.Iterate();
        // Proves the task was really running, so a count that stays at 1 later means it was
        // stopped.
        ASSERT_EQ(ticks, 1);
        c.stop(host);
        // Leaves time for deferred destruction; a task still alive would bring the count to 4.
        for (int i = 0; i < 3; ++i) runtime.Iterate();
        EXPECT_EQ(ticks, 1) << "the task resumed after its object went away";
        EXPECT_TRUE(released) << "the task's frame was not released";
        if (parentHandle) Object::DestroyImmediate(parent);
    }
    EXPECT_EQ(runtime.tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, ReactivationDoesNotRestartAStoppedTaskAndInactiveObjectsRefuseNewOnes) {
    Host* host = MakeHost();
    bool released = false;
    int ticks = 0;
    host->StartCoroutine(Forever(released, ticks));
    // Off and on again within one frame: the task is gone all the same.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    // No frame ran between start and deactivation, so the task never got past its first wait. That
    // released is true also shows the body had begun inside StartCoroutine, since the Sentinel had
    // to be constructed first.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(released);

    host->gameObject()->SetActive(false);
    testsupport::LogCapture log;
    bool again = false;
    int more = 0;
    // An id of 0 means that no task was started.
    EXPECT_EQ(host->StartCoroutine(Forever(again, more)), 0u);
    EXPECT_NE(log.Find(LogLevel::Warning, "inactive"), "");
}

TEST_F(TaskTest, DestroyInUpdateStopsATaskDueLaterInTheSameFrame) {
    struct Destroyer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            // Clears victim while handing it over, so Destroy is asked for once and later frames
            // do not touch the old pointer.
            if (victim) Object::Destroy(std::exchange(victim, nullptr));
        }
    };
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    Host* host = MakeHost();
    bool released = false;
    int ticks = 0;
    host->StartCoroutine(Forever(released, ticks));
    runtime.Iterate();
    ASSERT_EQ(ticks, 1);
    destroyer->victim = host->gameObject();
    runtime.Iterate();  // the task's wait is over in this frame, but its object is on the way out
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(released);
}
