// Touch phases frame by frame, for injected fingers, platform fingers and the mouse as a finger.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

using namespace eng;

namespace {
using P = TouchPhase;
using K = PlatformEvent::Kind;

PlatformEvent Mouse(K kind, vec2 at, int button = 0, unsigned modifiers = MOD_NONE) {
    PlatformEvent e;
    e.kind = kind;
    e.position = at;
    e.button = button;
    e.modifiers = modifiers;
    return e;
}

PlatformEvent Finger(K kind, std::int64_t id, vec2 at) {
    PlatformEvent e;
    e.kind = kind;
    e.pointer = id;
    e.position = at;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One input step with these platform events.
    void Step(std::vector<PlatformEvent> events = {}) {
        now += 1.0f / 60.0f;
        Input::ProcessEvents(events, now);
    }
    static const Touch* Find(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    float now = 0;
};
}  // namespace

// Each row is one frame: what is injected before it, then the phase and movement seen in it.
TEST_F(InputTest, OneFingerGoesThroughItsPhasesWithDeltasPerFrame) {
    struct Row {
        std::vector<std::pair<P, vec2>> inject;
        int count;
        P phase;
        vec2 position, delta;
    };
    const std::vector<Row> rows = {
        {{{P::Began, {100, 50}}}, 1, P::Began, {100, 50}, {0, 0}},
        {{}, 1, P::Stationary, {100, 50}, {0, 0}},
        {{{P::Moved, {104, 53}}}, 1, P::Moved, {104, 53}, {4, 3}},
        // Two moves in one frame add up to one delta.
        {{{P::Moved, {110, 53}}, {P::Moved, {120, 60}}}, 1, P::Moved, {120, 60}, {16, 7}},
        // A move to where it already is stays stationary.
        {{{P::Moved, {120, 60}}}, 1, P::Stationary, {120, 60}, {0, 0}},
        {{{P::Ended, {125, 60}}}, 1, P::Ended, {125, 60}, {5, 0}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (auto& [phase, at] : rows[i].inject) Input::InjectTouch(3, phase, at);
        Step();
        ASSERT_EQ(Input::touchCount(), rows[i].count);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, rows[i].phase);
        EXPECT_EQ(t.position, rows[i].position);
        EXPECT_EQ(t.deltaPosition, rows[i].delta);
    }
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// A tap that goes down and up before the game's next frame is still seen down for one frame.
TEST_F(InputTest, DownAndUpBeforeOneFrameAreSeenInTwoFrames) {
    Input::InjectTouch(0, P::Began, {10, 10});
    Input::InjectTouch(0, P::Moved, {12, 10});
    Input::InjectTouch(0, P::Ended, {12, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(12, 10));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // Up without a down, or a move without a touch, does nothing.
    Input::InjectTouch(5, P::Ended, {1, 1});
    Input::InjectTouch(6, P::Moved, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhasesAndTheirGapChanges) {
    Input::InjectTouch(0, P::Began, {100, 100});
    Step();
    Input::InjectTouch(1, P::Began, {200, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Find(0)->phase, P::Stationary);
    EXPECT_EQ(Find(1)->phase, P::Began);
    // Spreading: the pinch reads the gap before (position - delta) and after.
    Input::InjectTouch(0, P::Moved, {90, 100});
    Input::InjectTouch(1, P::Moved, {215, 100});
    Step();
    const Touch *a = Find(0), *b = Find(1);
    EXPECT_EQ(a->phase, P::Moved);
    EXPECT_EQ(b->phase, P::Moved);
    float before = glm::distance(a->position - a->deltaPosition, b->position - b->deltaPosition);
    float after = glm::distance(a->position, b->position);
    EXPECT_FLOAT_EQ(before, 100);
    EXPECT_FLOAT_EQ(after, 125);
    // One lifts, the other stays down and keeps its id.
    Input::InjectTouch(0, P::Canceled, {90, 100});
    Step();
    EXPECT_EQ(Find(0)->phase, P::Canceled);
    EXPECT_EQ(Find(1)->phase, P::Stationary);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // A second down for a finger that is down moves it instead of making a new touch.
    Input::InjectTouch(1, P::Began, {220, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
}

TEST_F(InputTest, PlatformFingersTakeTheLowestFreeIds) {
    Step({Finger(K::FingerDown, 987654321, {1, 1}), Finger(K::FingerDown, 42, {2, 2})});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Step({Finger(K::FingerUp, 987654321, {1, 1})});
    Step({Finger(K::FingerDown, 7, {3, 3})});
    EXPECT_NE(Find(0), nullptr);  // the freed id is reused
    EXPECT_EQ(Find(0)->position, vec2(3, 3));
    EXPECT_EQ(Find(1)->position, vec2(2, 2));
    // Losing the window cancels every platform finger.
    Step({PlatformEvent{.kind = K::FocusLost}});
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, P::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheMouseIsFingerZeroAndItsButtonsReadAsButtons) {
    Step({Mouse(K::MouseMove, {5, 5})});
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is not touching
    EXPECT_EQ(Input::mousePosition(), vec2(5, 5));
    Step({Mouse(K::MouseDown, {10, 20})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step({Mouse(K::MouseMove, {30, 25})});
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(20, 5));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step({Mouse(K::MouseUp, {30, 25})});
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The right button (or the left with Ctrl) makes a pinching pair mirrored about the press point, so
// that moving the mouse away from it spreads two fingers.
TEST_F(InputTest, TheSecondMouseFingerPinches) {
    for (auto [button, modifiers] :
         {std::pair<int, unsigned>{1, MOD_NONE}, std::pair<int, unsigned>{0, MOD_CONTROL}}) {
        SCOPED_TRACE("button " + std::to_string(button));
        Step({Mouse(K::MouseDown, {400, 300}, button, modifiers)});
        ASSERT_EQ(Input::touchCount(), 2);
        Step({Mouse(K::MouseMove, {430, 340})});
        const Touch *a = Find(0), *b = Find(1);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->position, vec2(430, 340));
        EXPECT_EQ(b->position, vec2(370, 260));
        EXPECT_FLOAT_EQ(glm::distance(a->position, b->position), 100);
        EXPECT_EQ(b->deltaPosition, vec2(-30, -40));
        Step({Mouse(K::MouseUp, {430, 340}, button)});
        EXPECT_EQ(Find(0)->phase, P::Ended);
        EXPECT_EQ(Find(1)->phase, P::Ended);
        Step();
        EXPECT_EQ(Input::touchCount(), 0);
    }
    // Left held, then the right button: the second finger joins and leaves; the first stays.
    Step({Mouse(K::MouseDown, {100, 100}, 0)});
    Step({Mouse(K::MouseDown, {100, 100}, 1)});
    EXPECT_EQ(Input::touchCount(), 2);
    Step({Mouse(K::MouseUp, {100, 100}, 1)});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    PlatformEvent down{.kind = K::KeyDown, .key = KeyCode::Backspace};
    PlatformEvent text{.kind = K::TextInput, .text = "修"};
    PlatformEvent editing{.kind = K::TextEditing, .text = "xiu", .start = 3, .length = 0};
    Step({down, editing, text});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    ASSERT_EQ(Input::textEvents().size(), 2u);
    EXPECT_EQ(Input::textEvents()[0].kind, TextInputEvent::Kind::Composition);
    EXPECT_EQ(Input::textEvents()[0].cursor, 3);
    EXPECT_EQ(Input::textEvents()[1].text, "修");
    ASSERT_EQ(Input::keyEvents().size(), 1u);
    // Held: no longer "down", still held; a repeat shows as an event only.
    PlatformEvent repeat{.kind = K::KeyDown, .key = KeyCode::Backspace, .repeat = true};
    Step({repeat});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    EXPECT_EQ(Input::keyEvents().size(), 1u);
    EXPECT_TRUE(Input::textEvents().empty());
    Input::InjectKey(KeyCode::Backspace, false);
    Input::InjectText("a");
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
    ASSERT_EQ(Input::textEvents().size(), 1u);
    EXPECT_EQ(Input::textEvents()[0].text, "a");
}

namespace {
class FakeWindow : public PlatformEventSource {
public:
    std::vector<PlatformEvent> next;
    int textInputStarts = 0, textInputStops = 0;
    void PollEvents(std::vector<PlatformEvent>& out) override {
        for (auto& e : next) out.push_back(e);
        next.clear();
    }
    void StartTextInput() override { ++textInputStarts; }
    void StopTextInput() override { ++textInputStops; }
    float dpi() const override { return 320; }
};
}  // namespace

// The frame's input step: window events before Update, resizes reach Screen, closing asks to quit,
// and each input event earns a GUI pass.
TEST_F(InputTest, InputSystemFeedsTheFrame) {
    Runtime runtime{RuntimeConfig{}};
    FakeWindow window;
    InputSystem system(&window);
    runtime.AddSubsystem(&system);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320);
    window.next = {Mouse(K::MouseDown, {1, 2}),
                   PlatformEvent{.kind = K::Resized, .width = 800, .height = 600}};
    runtime.Iterate();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Input::StartTextInput();
    EXPECT_TRUE(Input::textInputActive());
    Input::StopTextInput();
    EXPECT_EQ(window.textInputStarts, 1);
    EXPECT_EQ(window.textInputStops, 1);
    EXPECT_FALSE(runtime.quitRequestedFlag());
    window.next = {PlatformEvent{.kind = K::Quit}};
    runtime.Iterate();
    EXPECT_TRUE(runtime.quitRequestedFlag());
    EXPECT_TRUE(system.closeRequested());
    runtime.RemoveSubsystem(&system);
    Screen::SetResolution(0, 0);
    EXPECT_EQ(Screen::width(), 1);  // never zero: screen maths divides by it
    Screen::SetDpi(Screen::DEFAULT_DPI);
}
